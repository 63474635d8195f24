#!/usr/bin/env bash
# The dynamic shadow tool on the letter "O" of "tests/fixtures/editor/
# letter-o.lm" (a copy):
#   1-selected.png the O selected
#   2-tool.png     Tools | Dynamic Shadow (reached from the end of the
#                  menu): the Dynamic Shadow bar above the view, the shadow
#                  switched on below and to the right of the letter
#   3-moved.png    the shadow dragged 30 pixels further right and down with
#                  the mouse: it lies further out on that side
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_letter_o_selected 1-selected.png
# "Dynamic Shadow" has no letter of its own: up from the first entry, round
# to the end of the menu and back (Node Editing, Switches, Options, Digitize, Calculate Area, Hand
# Pan, Detect Letters, Spell Checker, Shadow, Text on Path, Text on Arc,
# Dynamic Shadow).
open_menu t || fail "no Tools menu"
sleep 0.3
xdotool key Up Up Up Up Up Up Up Up Up Up Up Up
shot 1-menu.png
xdotool key Return
wait_idle
shot 2-tool.png
find_o "$out/2-tool.png"
# The shadow: what changed beside the letter, on its lower right.
read -r sw sh sx sy < <(view_changed "$out/1-selected.png" "$out/2-tool.png")
echo "changed by the tool: ${sw}x${sh} at $sx,$sy; the letter ${w}x${h} at $lx,$ly"
[ $((sx + sw)) -gt $((lx + w + 2)) ] && [ $((sy + sh)) -gt $((ly + h + 2)) ] ||
  fail "no shadow below and right of the letter"
shadow_right=$((sx + sw))

# A drag from the middle of the letter's ring moves the shadow with it.
px=$((lx + w / 12 + 2))
py=$((ly + h / 2))
xdotool mousemove "$px" "$py" mousedown 1
for step in 10 20 30; do
  xdotool mousemove $((px + step)) $((py + step))
  sleep 0.2
done
xdotool mouseup 1
wait_idle
shot 3-moved.png
read -r mw mh mx my < <(view_changed "$out/2-tool.png" "$out/3-moved.png")
echo "changed by the drag: ${mw}x${mh} at $mx,$my"
[ $((mx + mw)) -gt $((shadow_right + 20)) ] || fail "the shadow did not move out"

exit_without_saving
echo "screenshots in $out"
