#!/usr/bin/env bash
# On-screen digitizing with real clicks on an empty layout:
#   0-start.png     the empty layout
#   1-tool.png      the toolbox's on-screen digitizing button clicked
#   2-band.png      the triangle's third corner being dragged: the line's
#                   rubber band from the second corner to the pointer
#   3-triangle.png  a Shift-click beside the first corner closes the
#                   triangle (the tool shows its bands and markers)
#   4-outline.png   the layout tool picked: the closed triangle as the
#                   layout draws it
#   5-undone.png    Ctrl+Z: the closing side goes, the rest stays
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

digitize_tool="21 215"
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

# The tool's Vector bar shows above the view in the place of the LED Tools
# bar (the view stays where it is).
xdotool mousemove $digitize_tool click 1
bar_shown() {
  d="$(differing "$out/0-start.png" "$out/1-tool.png" 600 40 200 60)"
  [ "${d%%.*}" -gt 200 ]
}
shot_until 1-tool.png bar_shown
bar_shown || fail "the tool's bar did not show"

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

# The layout tool (the toolbox's first button, below the bar): the new
# outline as the layout draws it.
xdotool mousemove 21 125 click 1
sleep 1
xdotool mousemove 1400 900
shot 4-outline.png
expect_drawn "$out/1-tool.png" "$out/4-outline.png" 200 60 $((ax + 100)) $((ay - 30)) "the triangle's base" 100
expect_drawn "$out/1-tool.png" "$out/4-outline.png" 60 100 $((ax + 40)) $((ay - 160)) "the triangle's closing side" 50

# Ctrl+Z takes back the closing side only.
xdotool key --window "$window" ctrl+z
gone() {
  d="$(differing "$out/1-tool.png" "$out/5-undone.png" 60 100 $((ax + 40)) $((ay - 160)))"
  [ "${d%%.*}" -lt 30 ]
}
shot_until 5-undone.png gone
echo "after Ctrl+Z $d pixels differ on the closing side from the empty page"
[ "${d%%.*}" -lt 30 ] || fail "Ctrl+Z did not take the closing side away"
kept="$(differing "$out/1-tool.png" "$out/5-undone.png" 200 60 $((ax + 100)) $((ay - 30)))"
echo "the triangle's base after Ctrl+Z: $kept pixels"
[ "${kept%%.*}" -gt 100 ] || fail "Ctrl+Z took more than the last element"

exit_without_saving
echo "screenshots in $out"
