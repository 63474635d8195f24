#!/usr/bin/env bash
# The freehand LED tool's round fill of a letter whose strokes the module
# is too long for: an "8" typed 150 mm high (Tools | Enter Text),
# selected, F2 with the bar's default module, then Shift+Q:
#   1-typed.png   the 8 on the page, selected
#   2-tool.png    F2: the freehand LED tool on the 8
#   3-round.png   Shift+Q: the module is too long for the 8's tight bowls
#                 and short strokes, and the 8 stays dark; the status line
#                 says how few modules fit where its guide paths hold room for
#                 more, and that a smaller module may fit (read by OCR)
#   4-small.png   the bar's smallest module picked, Shift+Q again: modules
#                 all along the 8
# Fails when the status line does not tell why the 8 stays dark, or when the
# smaller module leaves it dark too.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.DefTextHeight: 5.906\nDefTextHeight: 5.906\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\nGlobals.Metric: 0\nMetric: 0\n" \
  >"$LUMAFORM_DATA/Options.dat"
blue="rgb(0,80,255)"
# The status line at the window's foot, read by OCR.
status_text() {
  convert "$out/$1" -crop 1200x30+0+975 +repage -resize 200% "$work/status.png"
  tesseract "$work/status.png" - 2>/dev/null | tr '\n' ' '
}
told() { [[ "$(status_text "$1")" == *"modules fit where"*"smaller module may fit"* ]]; }

start
typed_line_selected "8" 6
xdotool key --window "$window" F2
wait_idle 30
# The keyboard back in the view (the bar's Done button), the pointer away.
xdotool mousemove 911 80 click 1
wait_idle
xdotool mousemove 1500 950
shot 2-tool.png
xdotool key --window "$window" shift+q
wait_idle 60
shot_until 3-round.png told 3-round.png
echo "the status line says: $(status_text 3-round.png)"
told 3-round.png || fail "the status line does not say why the 8 stays dark"

freehand_with_smallest_module
xdotool mousemove 911 80 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle
xdotool key --window "$window" shift+q
wait_idle 60
shot 4-small.png
read -r marks _ _ < <(led_marks "$out/4-small.png" 1300 780 70 150)
echo "module marks with the smallest module: $marks"
[ "$marks" -ge 4 ] || fail "the smallest module leaves the 8 dark too ($marks marks)"
exit_without_saving
echo "screenshots in $out"
