#!/usr/bin/env bash
# The face materials and the target luminance search on the freehand LED
# bar, with the cd/m2 items of the luminance configuration, on the letter
# "O" (tests/fixtures/editor/letter-o.lm, a copy):
#   1-selected.png   the O opened and selected
#   2-bar.png        F2: the tool's bar with the face combo
#   3-faces.png      the face combo dropped down: "Face" and the default
#                    plexiglass faces
#   4-populated.png  the smallest module and the first plexiglass face
#                    picked
#   5-target.png     a target typed into "Candelas / sq meter" and "Find
#                    Target" pressed: the search ran its trials (the
#                    Spacing box shows the spacing it ended with)
#   letter-*.png     the letter in 4 and 5
# Fails when the face list does not drop or when Find Target changes
# nothing.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "SolvaneConfiguration: 1\nGlobals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png
xdotool key --window "$window" F2
sleep 3
shot 2-bar.png
# The smallest module of the brand (the last of the module combo), so
# that modules fit the O's strokes.
xdotool mousemove 180 57 click 1
sleep 2
xdotool key End Return
sleep 3
# The face combo: third of the bar's first row, right of the module combo.
xdotool mousemove 337 57 click 1
sleep 2
shot 3-faces.png
read -r dw dh dx dy < <(changed_box "$out/2-bar.png" "$out/3-faces.png")
echo "the dropped face list: ${dw}x${dh}+${dx}+${dy}"
[ "$dh" -gt 80 ] || fail "the face list did not drop down"
# The first plexiglass face picked.
xdotool key Down Return
sleep 2
shot 4-populated.png
box="$((w + 40))x$((h + 40))+$((lx - 20))+$((ly - 20))"
convert "$out/4-populated.png" -crop "$box" +repage "$out/letter-populated.png"
# A target in "Candelas / sq meter" (second row), then "Find Target"; an
# information box of the search is answered with Return.
xdotool mousemove 182 80 click --repeat 2 --delay 80 1
sleep 0.5
xdotool type --delay 120 "900"
sleep 1
windows="$(visible_windows)"
xdotool mousemove 352 80 click 1
sleep 8
wait_idle 60
for _ in 1 2 3; do
  [ "$(visible_windows)" -gt "$windows" ] || break
  import -window root "$out/5-message.png"
  xdotool key Return
  sleep 2
done
shot 5-target.png
convert "$out/5-target.png" -crop "$box" +repage "$out/letter-target.png"
# The search's trials set the module spacing ("Spacing", second row).
n="$(differing "$out/4-populated.png" "$out/5-target.png" 50 18 52 71)"
echo "pixels of the Spacing box changed by Find Target: $n"
[ "$n" -gt 10 ] || fail "Find Target did not run the search"
xdotool key --window "$window" Escape
sleep 1
exit_without_saving
echo "screenshots in $out"
