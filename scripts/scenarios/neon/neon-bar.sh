#!/usr/bin/env bash
# The "Neon Tools" bar changes the tube size of a neon centre line
# ("tests/fixtures/neon/neon-u.lm", a copy: a U drawn as a centre line with
# a tube 15 mm wide, its glass on the layer "Neon Tubes", RGB 0 192 0):
#   1-start.png    the layout as opened: the glass round the U
#   2-bar.png      the node-editing button, then a click on the U's left
#                  stroke: the vector edit tool takes the U in neon mode and
#                  the "Neon Tools" bar shows its fields, boxes and buttons,
#                  the size box reading "15 mm"
#   3-wider.png    "22 mm" typed into the size box and the bar's Apply
#                  button clicked: the glass is wider all round
#   4-undone.png   Ctrl+Z: the glass is as wide as it was
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/neon-u.lm"
cp "$here/tests/fixtures/neon/neon-u.lm" "$layout"

wider() {
  neon_glass "$out/$1" >/dev/null
  [ $((gw - start_w)) -gt 8 ]
}
as_before() {
  neon_glass "$out/$1" >/dev/null
  [ $((gw - start_w)) -lt 3 ] && [ $((start_w - gw)) -lt 3 ]
}

start "$layout"
shot 1-start.png
neon_glass "$out/1-start.png"
start_w="$gw"
[ "$gw" -gt 40 ] || fail "no glass round the centre line as opened"

node_edit_neon_u 2-bar.png

# The size box (right of "Size:") takes "22 mm"; the bar's Apply button
# (the first of its second row) applies it.
xdotool mousemove 292 57 click 1
xdotool key ctrl+a
xdotool type --delay 50 "22 mm"
sleep 0.5
xdotool mousemove 45 79 click 1
shot_until 3-wider.png wider 3-wider.png
neon_glass "$out/3-wider.png"
wider 3-wider.png || fail "the glass did not get wider"

# A click on empty paper gives the keys back to the view.
xdotool mousemove 1100 850 click 1
xdotool key --window "$window" ctrl+z
shot_until 4-undone.png as_before 4-undone.png
neon_glass "$out/4-undone.png"
as_before 4-undone.png || fail "Ctrl+Z did not bring the glass back to its width"

exit_without_saving
echo "screenshots in $out"
