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
green="rgb(0,192,0)"

# The box of the glass inside the view, in screen pixels: "W H X Y".
glass() {
  convert "$1" -crop 1300x775+70+150 +repage "$work/view.png"
  read -r gw gh gx gy < <(box_of "$work/view.png" "$green")
  gx=$((gx + 70)) gy=$((gy + 150))
  echo "glass ${gw}x${gh} at $gx,$gy"
}
# The bar's top row: the fields' word labels are black on the bar's face
# left of the size box, where the LED Tools bar showed other words before.
bar_shown() {
  convert "$out/$1" -crop 600x40+0+40 +repage "$work/bar.png"
  [ "$(count_of "$work/bar.png" "rgb(0,0,0)")" -gt 100 ] &&
    [ "$(differing "$out/1-start.png" "$out/$1" 600 40 0 40)" -gt 200 ]
}
wider() {
  glass "$out/$1" >/dev/null
  [ $((gw - start_w)) -gt 8 ]
}
as_before() {
  glass "$out/$1" >/dev/null
  [ $((gw - start_w)) -lt 3 ] && [ $((start_w - gw)) -lt 3 ]
}

start "$layout"
shot 1-start.png
glass "$out/1-start.png"
start_w="$gw"
[ "$gw" -gt 40 ] || fail "no glass round the centre line as opened"

# The node-editing button, then a click on the U's left stroke.
xdotool mousemove 21 155 click 1
sleep 1
xdotool mousemove $((gx + gw * 53 / 1000)) $((gy + gh / 2)) click 1
shot_until 2-bar.png bar_shown 2-bar.png
bar_shown 2-bar.png || fail "the Neon Tools bar did not show"

# The size box (right of "Size:") takes "22 mm"; the bar's Apply button
# (the first of its second row) applies it.
xdotool mousemove 318 57 click 1
xdotool key ctrl+a
xdotool type --delay 50 "22 mm"
sleep 0.5
xdotool mousemove 45 79 click 1
shot_until 3-wider.png wider 3-wider.png
glass "$out/3-wider.png"
wider 3-wider.png || fail "the glass did not get wider"

# A click on empty paper gives the keys back to the view.
xdotool mousemove 1100 850 click 1
xdotool key --window "$window" ctrl+z
shot_until 4-undone.png as_before 4-undone.png
glass "$out/4-undone.png"
as_before 4-undone.png || fail "Ctrl+Z did not bring the glass back to its width"

exit_without_saving
echo "screenshots in $out"
