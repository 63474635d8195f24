#!/usr/bin/env bash
# The freehand LED tool started a second time on a letter that already
# holds modules, on the letter "O" (tests/fixtures/editor/letter-o.lm, a
# copy):
#   1-selected.png  the O opened and selected
#   2-populated.png F2, the bar's smallest module, Shift+Q: the ring is
#                   populated and drawn as the channel with its modules
#   3-left.png      the toolbox's layout tool button: the tool is left
#   4-again.png     a click on the letter and F2 again: the tool is back on
#                   the letter
#   zoom-*.png      the letter in 2 and 4
# Fails when the second F2 draws the letter otherwise than the first did
# (pale, or without its modules) or when it shows the Group bar.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png
freehand_with_smallest_module
fill_letter_o_round 2-populated.png

xdotool mousemove 20 124 click 1
wait_idle 30
xdotool mousemove $((lx - 300)) $((ly + h + 60)) click 1
shot 3-left.png

# The same letter clicked on its ring and F2 again.
select_ring
sleep 1
xdotool key --window "$window" F2
wait_idle 30
xdotool mousemove $((lx - 300)) $((ly + h + 60))
shot 4-again.png
keep_zooms "$box" 2-populated 4-again
expect_pixels "$(differing "$out/2-populated.png" "$out/4-again.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)))" -lt 60 \
  "pixels of the letter that differ between the first and the second F2" "the second F2 draws the letter otherwise than the first"
# The bars above the view are the freehand bar of the first F2: another bar
# there (the Group bar of a selected group) changes these rows.
expect_pixels "$(differing "$out/2-populated.png" "$out/4-again.png" 1300 60 0 40)" -lt 400 \
  "pixels of the bar rows that differ between the first and the second F2" "the second F2 shows other bars than the first"
exit_without_saving
echo "screenshots in $out"
