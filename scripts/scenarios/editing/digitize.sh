#!/usr/bin/env bash
# On-screen digitizing with real clicks on an empty layout:
#   0-start.png     the empty layout
#   1-tool.png      the toolbox's on-screen digitizing button clicked
#   2-band.png      the triangle's third corner being dragged: the line's
#                   rubber band from the second corner to the pointer
#   3-triangle.png  a Shift-click beside the first corner closes the
#                   triangle (the tool shows its bands and markers)
#   4-menu.png      M switches to popup-menu mode; the press at the
#                   circle's anchor opens the digitizing menu
#   5-circle-band.png  Circle chosen: the circle's rubber band follows
#                   the pointer from the anchor
#   6-outline.png   M again, the layout tool picked: the closed triangle
#                   and the circle as the layout draws them
#   7-undone.png    Ctrl+Z: the circle goes, the triangle stays
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The menu's Circle item below the pointer (measured on 4-menu.png).
circle_item_dy=116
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

start_digitizing

# The first corner starts the loop in a new graphic; W makes the next
# elements lines.
click_at $ax $ay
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
xdotool mousemove $((cx + 1)) $((cy + 1))
sleep 0.2
xdotool mousemove $cx $cy
sleep 0.2
xdotool mouseup 1
sleep 0.6

# Shift a pixel beside the first corner (within the pick tolerance of
# three pixels, the grid's snap included) closes the loop on it.
xdotool mousemove $((ax + 2)) $((ay + 1))
sleep 0.3
xdotool keydown shift
sleep 0.2
xdotool mousemove $((ax + 1)) $((ay + 1))
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
sleep 0.3
xdotool keyup shift
shot 3-triangle.png

# The circle, chosen from the popup menu: M switches the tool to
# popup-menu mode, the press at the anchor opens the menu.
ox=1000
oy=500
px=1200
xdotool key --window "$window" m
sleep 0.5
xdotool mousemove $ox $oy
sleep 0.3
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
shot 4-menu.png
menu_shown() {
  d="$(differing "$out/3-triangle.png" "$out/4-menu.png" 200 240 $ox $((oy - 40)))"
  [ "${d%%.*}" -gt 500 ]
}
menu_shown || fail "the digitizing menu did not open"
# The Circle item lies below the pointer's item (Line), past Tangent Arc,
# Arc, Bezier and a separator.
xdotool mousemove $((ox + 40)) $((oy + circle_item_dy))
sleep 0.3
xdotool click 1
sleep 0.8
# The band follows the pointer to the other end of the diameter.
for step in 1 2 3 4 5; do
  xdotool mousemove $((ox + step * 40)) $((oy + 60 - step * 12))
  sleep 0.1
done
xdotool mousemove $px $oy
sleep 0.3
shot 5-circle-band.png
expect_drawn "$out/3-triangle.png" "$out/5-circle-band.png" 200 200 $ox $((oy - 100)) "the circle's band" 100
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
sleep 0.6
# Back to click mode, as the settings had it.
xdotool key --window "$window" m
sleep 0.5

# The layout tool (the toolbox's first button, below the bar): the new
# outlines as the layout draws them.
xdotool mousemove 21 125 click 1
wait_idle
xdotool mousemove 1400 900
shot 6-outline.png
expect_drawn "$out/1-tool.png" "$out/6-outline.png" 200 60 $((ax + 100)) $((ay - 30)) "the triangle's base" 100
expect_drawn "$out/1-tool.png" "$out/6-outline.png" 60 100 $((ax + 40)) $((ay - 160)) "the triangle's closing side" 50
expect_drawn "$out/1-tool.png" "$out/6-outline.png" 40 80 $((px - 20)) $((oy - 40)) "the circle's right side" 30

# Ctrl+Z takes back the circle only.
xdotool key --window "$window" ctrl+z
gone() {
  d="$(differing "$out/1-tool.png" "$out/7-undone.png" 40 80 $((px - 20)) $((oy - 40)))"
  [ "${d%%.*}" -lt 15 ]
}
shot_until 7-undone.png gone
echo "after Ctrl+Z $d pixels differ on the circle's right side from the empty page"
[ "${d%%.*}" -lt 15 ] || fail "Ctrl+Z did not take the circle away"
kept="$(differing "$out/1-tool.png" "$out/7-undone.png" 60 100 $((ax + 40)) $((ay - 160)))"
echo "the triangle's closing side after Ctrl+Z: $kept pixels"
[ "${kept%%.*}" -gt 50 ] || fail "Ctrl+Z took more than the circle"

exit_without_saving
echo "screenshots in $out"
