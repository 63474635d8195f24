#!/usr/bin/env bash
# On-screen digitizing with real clicks on an empty layout:
#   0-start.png     the empty layout
#   1-tool.png      the toolbox's on-screen digitizing button clicked
#   2-band.png      the triangle's third corner being dragged: the line's
#                   rubber band from the second corner to the pointer
#   3-triangle.png  a Shift-click beside the first corner closes the
#                   triangle
#   4-circle.png    M (popup-menu mode), a press on the page and "Circle"
#                   from the popup menu, then a press one diameter to the
#                   right: the circle beside the triangle
#   5-undone.png    Ctrl+Z: the circle goes, the triangle stays
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

digitize_tool="21 155"
ax=500
ay=650
bx=850
by=650
cx=675
cy=380

# A press and release at the point, with the keys held when given.
click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1
  sleep 0.6
}
# Fails unless the two screenshots differ inside the box "W H X Y" by more
# than the number of pixels given.
expect_drawn() {
  local n
  n="$(differing "$1" "$2" "$3" "$4" "$5" "$6")"
  echo "$7: $n pixels changed"
  [ "${n%%.*}" -gt "$8" ] || fail "$7: nothing was drawn there"
}

start
shot 0-start.png

xdotool mousemove $digitize_tool click 1
sleep 1
shot 1-tool.png

# The first corner starts the loop in a new graphic; the tool's Vector bar
# then shows above the view, which moves 60 pixels down. W makes the next
# elements lines.
click_at $ax $ay
sleep 1
ay=$((ay + 60))
by=$((by + 60))
cy=$((cy + 60))
xdotool key --window "$window" w
sleep 0.5
click_at $bx $by
# The third corner: pressed short of it, dragged there, held for the shot.
xdotool mousemove $((cx + 60)) $((cy + 60))
sleep 0.3
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((cx + 60 - step * 10)) $((cy + 60 - step * 10))
  sleep 0.1
done
shot 2-band.png
expect_drawn "$out/1-tool.png" "$out/2-band.png" 200 300 $cx $cy "the rubber band" 100
xdotool mouseup 1
sleep 0.6

# Shift near the first corner closes the loop on it.
xdotool mousemove $((ax + 2)) $((ay + 1))
sleep 0.3
xdotool keydown shift
sleep 0.2
xdotool mousemove $((ax + 2)) $((ay + 2))
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
sleep 0.3
xdotool keyup shift
shot 3-triangle.png
expect_drawn "$out/1-tool.png" "$out/3-triangle.png" 200 60 $((ax + 100)) $((ay - 30)) "the triangle's base" 100
expect_drawn "$out/1-tool.png" "$out/3-triangle.png" 60 100 $((ax + 40)) $((ay - 160)) "the triangle's closing side" 50

# The circle through the popup menu: M switches to popup-menu mode, a
# press opens the menu at the anchor, Down twice reaches "Circle" (the
# items of an open loop are greyed), a press one diameter away ends it.
xdotool key --window "$window" m
sleep 0.5
click_at 1050 610
sleep 0.5
xdotool key Down Down Return
sleep 0.8
xdotool mousemove 1150 620
sleep 0.3
xdotool mousemove 1250 610
sleep 0.3
click_at 1250 610
xdotool key --window "$window" m
shot 4-circle.png
expect_drawn "$out/3-triangle.png" "$out/4-circle.png" 240 240 1030 490 "the circle" 100

xdotool key --window "$window" ctrl+z
gone() {
  d="$(differing "$out/3-triangle.png" "$out/5-undone.png" 240 240 1030 490)"
  [ "${d%%.*}" -lt 30 ]
}
shot_until 5-undone.png gone
echo "after Ctrl+Z $d pixels differ round the circle from before it"
[ "${d%%.*}" -lt 30 ] || fail "Ctrl+Z did not take the circle away"
kept="$(differing "$out/1-tool.png" "$out/5-undone.png" 200 60 $((ax + 100)) $((ay - 30)))"
[ "${kept%%.*}" -gt 100 ] || fail "Ctrl+Z took the triangle too"

exit_without_saving
echo "screenshots in $out"
