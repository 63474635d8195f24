#!/usr/bin/env bash
# Remove PS (Ctrl+Shift+P) in the freehand LED tool on the letter "O"
# (tests/fixtures/editor/letter-o.lm, a copy):
#   1-selected.png  the O opened and selected
#   2-filled.png    F2 with the bar's smallest module, Shift+Q: the ring
#                   filled with modules
#   3-picked.png    a supply picked in the "PS" pane's combo box
#   4-placed.png    Shift+P in the view, a click left of the letter: the
#                   supply with its label stands there, the pane lists it
#   5-removed.png   Ctrl+Shift+P: the supply is gone from the page and from
#                   the pane; the letter's modules stay
# Fails when Shift+P places nothing, when Ctrl+Shift+P leaves the supply on
# the page or in the pane, or when it takes the modules with it.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png
freehand_with_smallest_module
fill_letter_o_round 2-filled.png

# The "PS" pane's combo box (right bar, below its tabs): its first supply.
xdotool mousemove 1510 555 click 1
wait_idle
xdotool key Down Return
wait_idle
# The supply's place: left of the letter, clear of it (the supply's frame
# stands around the pointer).
px=350 py=500
xdotool mousemove "$px" "$py"
wait_idle
shot 3-picked.png
# The pane's list under its top row, and the supply's place on the page.
pane="170 120 1412 595"
place="200 120 $((px - 100)) $((py - 60))"

xdotool key --window "$window" shift+p
wait_idle
xdotool mousemove "$((px + 1))" "$py"
sleep 0.5
xdotool mousemove "$px" "$py"
sleep 0.5
xdotool click 1
wait_idle 30
xdotool mousemove $((lx - 300)) $((ly + h + 60))
shot 4-placed.png
expect_pixels "$(differing "$out/3-picked.png" "$out/4-placed.png" $place)" -gt 300 \
  "pixels of the supply's place that Shift+P and the click changed" "Shift+P and a click placed no supply"
expect_pixels "$(differing "$out/3-picked.png" "$out/4-placed.png" $pane)" -gt 50 \
  "pixels of the pane's list that changed" "the pane does not list the placed supply"

xdotool key --window "$window" ctrl+shift+p
wait_idle 30
xdotool mousemove $((lx - 300)) $((ly + h + 61))
shot 5-removed.png
expect_pixels "$(differing "$out/3-picked.png" "$out/5-removed.png" $place)" -lt 30 \
  "pixels of the supply's place that differ from before it was placed" "Ctrl+Shift+P left the supply on the page"
expect_pixels "$(differing "$out/3-picked.png" "$out/5-removed.png" $pane)" -lt 20 \
  "pixels of the pane's list that differ from before" "the pane still lists the removed supply"
expect_pixels "$(differing "$out/2-filled.png" "$out/5-removed.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)))" -lt 60 \
  "pixels of the letter that differ from the filled letter" "Ctrl+Shift+P took the letter's modules too"
escape_and_exit
echo "screenshots in $out"
