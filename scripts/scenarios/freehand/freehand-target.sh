#!/usr/bin/env bash
# The face materials and the target luminance search on the freehand LED
# bar, with the cd/m2 items of the luminance configuration, on the letter
# "O" (tests/fixtures/editor/letter-o-large.lm, a copy: 7 inches across):
#   1-selected.png   the O opened and selected
#   2-bar.png        F2: the tool's bar with the face combo
#   3-faces.png      the face combo dropped down: "Face" and the default
#                    plexiglass faces
#   4-populated.png  the smallest module and the first plexiglass face
#                    picked, then Shift+Q: a round population, the Summary
#                    tab lists its modules
#   5-target.png     a target typed into "Candelas / sq meter" and "Find
#                    Target" pressed: the search's trials repopulated the
#                    letter (the Spacing box shows the spacing it ended
#                    with, the Summary tab another module count)
#   6-undo.png       Ctrl+Z: the letter and the Summary tab as in 4
#   letter-*.png     the letter in 4 to 6
# Fails when the face list does not drop, when Find Target changes neither
# the letter nor the Summary tab, or when Ctrl+Z does not bring both back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "SolvaneConfiguration: 1\nGlobals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png letter-o-large.lm
xdotool key --window "$window" F2
shot 2-bar.png
# The smallest module of the brand (the last of the module combo), so
# that modules fit the O's strokes.
xdotool mousemove 180 57 click 1
wait_idle 30
xdotool key End Return
wait_idle 30
# The face combo: third of the bar's first row, right of the module combo.
xdotool mousemove 337 57 click 1
shot 3-faces.png
read -r dw dh dx dy < <(changed_box "$out/2-bar.png" "$out/3-faces.png")
echo "the dropped face list: ${dw}x${dh}+${dx}+${dy}"
[ "$dh" -gt 80 ] || fail "the face list did not drop down"
# The first plexiglass face picked; a click on the empty page gives the
# keyboard back to the view, and Shift+Q populates the letter.
xdotool key Down Return
wait_idle 30
xdotool mousemove 300 300 click 1
wait_idle
xdotool mousemove 1500 950
xdotool key shift+q
wait_idle 60
shot 4-populated.png
box="$((w + 120))x$((h + 160))+$((lx - 60))+$((ly - 80))"
summary="180 300 1410 125"
crop() { convert "$out/$1.png" -crop "$box" +repage "$out/letter-$1.png"; }
# The cells of 8 x 8 pixels of the letter that hold the modules' LED marks
# (their blue), compared between two of the letter's shots: the guide
# paths and handles drawn over the modules do not count, a module that
# moved does.
led_cells() {
  convert "$out/letter-$1.png" -fuzz 15% -fill black +opaque "rgb(0,80,255)" -fill white \
    -opaque "rgb(0,80,255)" -scale 12.5% -threshold 5% "$work/cells-$1.png"
}
leds_moved() {
  led_cells "$1"
  led_cells "$2"
  compare -metric AE "$work/cells-$1.png" "$work/cells-$2.png" null: 2>&1 || true
}
crop 4-populated
expect_pixels "$(differing "$out/2-bar.png" "$out/4-populated.png" $summary)" -gt 100 \
  "Summary pixels that Shift+Q changed" "the Summary tab lists no modules"

# A target in "Candelas / sq meter" (second row), then "Find Target"; an
# information box of the search is answered with Return.
xdotool mousemove 182 80 click --repeat 2 --delay 80 1
sleep 0.5
xdotool type --delay 120 "900"
wait_idle
windows="$(visible_windows)"
xdotool mousemove 352 80 click 1
wait_idle 120
for _ in 1 2 3; do
  [ "$(visible_windows)" -gt "$windows" ] || break
  import -window root "$out/5-message.png"
  xdotool key Return
  wait_idle 30
done
park_shot 5-target.png
crop 5-target
# The search's trials set the module spacing ("Spacing", second row).
n="$(differing "$out/4-populated.png" "$out/5-target.png" 50 18 52 71)"
echo "pixels of the Spacing box changed by Find Target: $n"
[ "$n" -gt 10 ] || fail "Find Target did not run the search"
n="$(leds_moved 4-populated 5-target)"
echo "LED cells of the letter that Find Target changed: $n"
[ "$n" -gt 8 ] || fail "Find Target did not repopulate the letter ($n cells)"
expect_pixels "$(differing "$out/4-populated.png" "$out/5-target.png" $summary)" -gt 20 \
  "Summary pixels that Find Target changed" "the Summary tab's module count stayed"

# Ctrl+Z takes the whole search back in one step.
xdotool mousemove 300 300 click 1
wait_idle
xdotool mousemove 1500 950
xdotool key ctrl+z
wait_idle 60
shot 6-undo.png
crop 6-undo
# The bar keeps the values the search found, so the guide paths drawn
# over the letter follow them; the modules are those of 4.
n="$(leds_moved 4-populated 6-undo)"
echo "LED cells that differ from before Find Target after Ctrl+Z: $n"
[ "$n" -lt 3 ] || fail "Ctrl+Z did not bring the modules back ($n cells)"
expect_pixels "$(differing "$out/4-populated.png" "$out/6-undo.png" $summary)" -lt 20 \
  "Summary pixels that differ from before Find Target after Ctrl+Z" "Ctrl+Z did not bring the Summary tab back"
escape_and_exit
echo "screenshots in $out"
