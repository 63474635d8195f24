#!/usr/bin/env bash
# Density segments and thin strokes of the freehand LED tool with real keys
# on the L of the shipped "sample.lyt" (a copy):
#   1-populated.png  the L clicked, F2, a click on the page, Shift+Q: the L
#                    populated
#   2-slice.png      the pointer on the L's stem, L: a slice across the
#                    stem; the letter's density segments show, split at it,
#                    each outlined in the colour of its density with its
#                    figure
#   3-hidden.png     Shift+L: the density segments hidden
#   4-shown.png      Shift+L: shown again, as in 2
#   5-undone.png     Ctrl+Z: the slice undone, the segments one again
#   6-thin.png       Shift+U: thin strokes filled
#   zoom-*.png       the L in 1 to 6
# Fails when L shows no segments, when Shift+L does not hide them or
# Shift+L again does not bring them back, or when Ctrl+Z leaves the slice.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"
start_find_l
stem_x=$((70 + x + hit + 2))
xdotool mousemove "$stem_x" $((70 + row)) click 1
wait_idle
xdotool key --window "$window" F2
wait_idle 30
xdotool mousemove 300 930 click 1
wait_idle
xdotool mousemove 1500 950
xdotool key shift+q
wait_idle 60
shot 1-populated.png
# The L, with its bar below the toolbar: the view moved down by the bar.
box="$((w / 4 + 100)) $((h + 120)) $((70 + x - 50)) $((70 + y - 20))"
crop="$((w / 4 + 100))x$((h + 120))+$((70 + x - 50))+$((70 + y - 20))"
xdotool mousemove $((stem_x + 5)) $((70 + row))
wait_idle
xdotool mousemove $((stem_x + 6)) $((70 + row))
wait_idle
key_shot l 30 2-slice.png xdotool mousemove 1500 950
expect_pixels "$(differing "$out/1-populated.png" "$out/2-slice.png" $box)" -gt 300 \
  "pixels of the L that L changed" "L showed no density segments"
xdotool key --window "$window" shift+l
shot 3-hidden.png
expect_pixels "$(differing "$out/2-slice.png" "$out/3-hidden.png" $box)" -gt 300 \
  "pixels of the L that Shift+L changed" "Shift+L did not hide the density segments"
xdotool key --window "$window" shift+l
shot 4-shown.png
expect_pixels "$(differing "$out/2-slice.png" "$out/4-shown.png" $box)" -lt 60 \
  "pixels of the L that differ from 2 after Shift+L twice" "Shift+L did not show the segments again"
xdotool key --window "$window" ctrl+z
shot 5-undone.png
expect_pixels "$(differing "$out/4-shown.png" "$out/5-undone.png" $box)" -gt 50 \
  "pixels of the L that Ctrl+Z changed" "Ctrl+Z did not take the slice away"
xdotool key --window "$window" shift+u
wait_idle 60
shot 6-thin.png
echo "pixels of the L that Shift+U changed: $(differing "$out/5-undone.png" "$out/6-thin.png" $box)"
keep_zooms "$crop" 1-populated 2-slice 3-hidden 4-shown 5-undone 6-thin
exit_without_saving
echo "screenshots in $out"
