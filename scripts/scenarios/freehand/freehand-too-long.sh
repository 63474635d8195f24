#!/usr/bin/env bash
# The freehand LED tool's round fill of a letter whose strokes the module
# is too long for: an "8" typed six inches high (Tools | Enter Text),
# selected, F2 with the bar's default module (2.8 by 0.7 inches), then
# Shift+Q:
#   0-density-menu.png  the LED menu, its density labels switched off (they
#                 are drawn like the modules, over the letter)
#   1-typed.png   the 8 on the page, selected
#   2-tool.png    F2: the freehand LED tool on the 8
#   3-round.png   Shift+Q: the module is too long for the 8's tight bowls
#                 and short strokes, and the 8 stays dark: no module stands
#                 across its waist with its body over the notches either
#                 side; the status line says how few modules fit where its
#                 guide paths hold room for more, and that a smaller module
#                 may fit (read by OCR)
#   3-box.png     the message box that says no module fits inside the 8,
#                 closed with OK
#   4-small.png   the bar's smallest module picked, Shift+Q again: modules
#                 all along the 8
#   face.png      the 8's face (what its outline encloses) on 0-placed.png
#   outside-3.png, outside-4.png  what Shift+Q drew outside the face
# Fails when the status line does not tell why the 8 stays dark, when the
# smaller module leaves it dark too, or when either fill draws outside the
# 8 (a module of 2.8 inches across the waist or a bowl, its centre line's
# ends on the ink and its body over the edge).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.DefTextHeight: 6\nDefTextHeight: 6\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\nGlobals.Metric: 0\nMetric: 0\n" \
  >"$LUMAFORM_DATA/Options.dat"
blue="rgb(0,80,255)"
# The status line at the window's foot, read by OCR.
status_text() {
  convert "$out/$1" -crop 1200x30+0+975 +repage -resize 200% "$work/status.png"
  tesseract "$work/status.png" - 2>/dev/null | tr '\n' ' '
}
told() { [[ "$(status_text "$1")" == *"modules fit where"*"smaller module may fit"* ]]; }

start
click_led_item 37 0-density-menu.png
typed_line_selected "8" 6
# The 8's box with 20 pixels round it, and its face: the outside is what a
# flood from the box's corner reaches of the typed outline's white; the
# face grows by two pixels for the anti-aliased edge.
crop="$((w + 40))x$((h + 40))+$((222 + x - 20))+$((165 + y - 20))"
convert "$out/0-placed.png" -crop "$crop" +repage -fuzz 10% -fill black +opaque white \
  -bordercolor white -border 2 -fill red -draw "color 0,0 floodfill" -shave 2x2 \
  -fx "r>0.8&&g<0.25&&b<0.25?0:1" -morphology Dilate Disk:2 "$out/face.png"
count() { convert "$1" -format "%[fx:round(mean*w*h)]" info:; }
face="$(count "$out/face.png")"
echo "the 8's face: $face pixels"
[ "$face" -gt 5000 ] || fail "no letter face found ($face pixels)"
# The pixels Shift+Q drew (dark on the shot given, light on 2-tool.png)
# outside the face, into outside-N.png: their count.
drawn_outside() {
  new_dark_pixels "$out/2-tool.png" "$out/$1" "$crop" 70 "$work/drawn.png"
  convert "$work/drawn.png" \( "$out/face.png" -negate \) -compose Multiply -composite \
    "$out/outside-$2.png"
  count "$out/outside-$2.png"
}
xdotool key --window "$window" F2
wait_idle 30
# The keyboard back in the view (the bar's Done button), the pointer away.
xdotool mousemove 911 80 click 1
wait_idle
park_shot 2-tool.png
xdotool key --window "$window" shift+q
wait_idle 60
shot_until 3-round.png told 3-round.png
echo "the status line says: $(status_text 3-round.png)"
told 3-round.png || fail "the status line does not say why the 8 stays dark"
# With no module on the letter a message box says so too; OK closes it.
read_message 3-box.png "Shift+Q left the 8 without a module and said nothing in a box"
expect_words "$(tr -s ' ' <<<"$said")" "No module fits inside the letter" "the message"
press_in "$message" Return
await_closed "Lumaform" "the message did not close"
wait_idle
n="$(drawn_outside 3-round.png 3)"
echo "pixels the default module's fill drew outside the 8: $n"
[ "$n" -lt 10 ] || fail "the default module's fill drew $n pixels outside the 8"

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
n="$(drawn_outside 4-small.png 4)"
echo "pixels the smallest module's fill drew outside the 8: $n"
[ "$n" -lt 10 ] || fail "the smallest module's fill drew $n pixels outside the 8"
exit_without_saving
echo "screenshots in $out"
