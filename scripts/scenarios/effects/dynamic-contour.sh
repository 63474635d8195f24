#!/usr/bin/env bash
# The dynamic contour tool on the letter "O" of "tests/fixtures/editor/
# letter-o.lm" (a copy):
#   1-selected.png the O selected
#   2-tool.png     Tools | Dynamic Contour: the Dynamic Contour bar above
#                  the view, the contour on the letter's outline
#   2-dragging.png the button still held 40 pixels out: the rubber line
#                  from the letter's edge to the cursor
#   3-dragged.png  the O's left edge dragged 40 pixels outward with the
#                  mouse and Done pressed: the contour lies round the letter,
#                  beyond its edge
#   4-moved.png    the letter dragged 200 pixels to the right with the
#                  layout tool: the contour goes with it, round the letter
#                  at its new place
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_letter_o_selected 1-selected.png
menu t n
shot 2-tool.png
# The bar moves the view down: the letter is looked for again.
find_o "$out/2-tool.png"

# A press on the O's left edge at middle height, a drag outward in steps,
# a release: the bar shows the offset and previews it.
px=$((lx + 1))
py=$((ly + h / 2))
xdotool mousemove "$px" "$py" mousedown 1
for step in 10 20 30 40; do
  xdotool mousemove $((px - step)) "$py"
  sleep 0.2
done
shot 2-dragging.png
xdotool mouseup 1
wait_idle

# Done, the last button of the bar (the only bar shown, under the
# toolbar).
click_bar_done "$out/2-tool.png"
# A click on empty paper drops the selection marks from the picture.
xdotool mousemove 1200 900 click 1
shot 3-dragged.png

# The contour: what changed round the letter beyond its own box.
read -r cw ch cx cy < <(view_changed "$out/2-tool.png" "$out/3-dragged.png")
echo "changed after the drag: ${cw}x${ch} at $cx,$cy; the letter ${w}x${h} at $lx,$ly"
[ "$cx" -lt $((lx - 20)) ] && [ $((cx + cw)) -gt $((lx + w + 20)) ] &&
  [ "$cy" -lt $((ly - 20)) ] && [ $((cy + ch)) -gt $((ly + h + 20)) ] ||
  fail "no contour round the letter after the drag"
contour_left="$cx"

# The layout tool drags the letter by its ring 200 pixels to the right.
find_o "$out/3-dragged.png"
sx=$((lx + w / 12 + 2))
sy=$((ly + h / 2))
drag_right_200 "$sx" "$sy"
wait_idle
xdotool mousemove 1200 900 click 1
shot 4-moved.png
find_o "$out/4-moved.png"
echo "the letter moved $((lx - sx + w / 12 + 2)) pixels"
# The contour round the moved letter: the pixels beside the new letter
# that differ from the page before the move.
read -r mw mh mx my < <(view_changed "$out/3-dragged.png" "$out/4-moved.png")
echo "changed after the move: ${mw}x${mh} at $mx,$my"
[ $((mx + mw)) -gt $((lx + w + 20)) ] && [ "$mx" -le $((contour_left + 5)) ] ||
  fail "the contour did not follow the letter"

exit_without_saving
echo "screenshots in $out"
