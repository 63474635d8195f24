#!/usr/bin/env bash
# A neon centre line and its glass ("tests/fixtures/neon/neon-u.lm", a copy:
# a U drawn as a centre line with a tube 15 mm wide; opening it makes the
# tube outline on the layer "Neon Tubes", RGB 0 192 0):
#   1-start.png    the layout as opened: the glass round the U
#   2-dragged.png  the U dragged 200 pixels to the right with the mouse: the
#                  glass is round the U at its new place, and gone from the
#                  old one
#   3-undone.png   Ctrl+Z: the U and its glass are back where they were
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/neon-u.lm"
cp "$here/tests/fixtures/neon/neon-u.lm" "$layout"
green="rgb(0,192,0)"

# The box of the glass inside the view, in screen pixels: "W H X Y".
glass() {
  convert "$1" -crop 1300x850+70+70 +repage "$work/view.png"
  read -r gw gh gx gy < <(box_of "$work/view.png" "$green")
  gx=$((gx + 70)) gy=$((gy + 70))
  echo "glass ${gw}x${gh} at $gx,$gy"
}
has_glass() {
  glass "$out/$1" >/dev/null
  [ "$gw" -gt 40 ] && [ "$gh" -gt 40 ]
}
moved_right() {
  has_glass "$1" && [ $((gx - start_x)) -gt 150 ]
}
back_home() {
  has_glass "$1" && [ $((gx - start_x)) -lt 10 ] && [ $((start_x - gx)) -lt 10 ]
}

start "$layout"
shot_until 1-start.png has_glass 1-start.png
has_glass 1-start.png || fail "no glass round the centre line as opened"
glass "$out/1-start.png"
start_x="$gx"
# A press on the U's left stroke, a drag in steps, a release.
px=$((gx + gw * 53 / 1000))
py=$((gy + gh / 2))
drag_right_200 "$px" "$py"
# A click on empty paper drops the selection marks from the picture.
xdotool mousemove 1200 900 click 1
shot_until 2-dragged.png moved_right 2-dragged.png
moved_right 2-dragged.png || fail "the glass did not follow the drag"
glass "$out/2-dragged.png"
# Nothing of the glass is left at the old place.
convert "$out/2-dragged.png" -crop "$((gw / 5))x${gh}+${start_x}+${gy}" +repage "$work/old.png"
[ "$(count_of "$work/old.png" "$green")" -lt 20 ] || fail "glass is left at the old place"

xdotool key --window "$window" ctrl+z
xdotool mousemove 1200 900 click 1
shot_until 3-undone.png back_home 3-undone.png
back_home 3-undone.png || fail "Ctrl+Z did not bring the glass back"

exit_without_saving
echo "screenshots in $out"
