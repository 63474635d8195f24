#!/usr/bin/env bash
# A letter with the outline made from it ("tests/fixtures/editor/
# letter-outline.lm", a copy: a red "O", RGB 192 64 32, in a blue outline
# ring, RGB 32 64 192, whose source is the O):
#   1-start.png    the layout as opened
#   2-dragged.png  the O dragged 200 pixels to the right with the mouse: the
#                  outline is round the letter at its new place, and gone
#                  from the old one
#   3-deleted.png  Delete: the letter and its outline are gone
#   4-undone.png   Ctrl+Z: both are back, the outline round the letter
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/letter-outline.lm"
cp "$here/tests/fixtures/editor/letter-outline.lm" "$layout"
red="rgb(192,64,32)"
blue="rgb(32,64,192)"

# The boxes of the letter and of its outline inside the view, in screen
# pixels: "W H X Y" each.
boxes() {
  convert "$1" -crop 1300x850+70+70 +repage "$work/view.png"
  read -r lw lh lx ly < <(box_of "$work/view.png" "$red")
  read -r ow oh ox oy < <(box_of "$work/view.png" "$blue")
  lx=$((lx + 70)) ly=$((ly + 70)) ox=$((ox + 70)) oy=$((oy + 70))
  echo "letter ${lw}x${lh} at $lx,$ly; outline ${ow}x${oh} at $ox,$oy"
}
# The outline's box holds the letter's.
round_letter() {
  [ "$lw" -gt 20 ] && [ "$ow" -gt "$lw" ] || fail "$1: the letter or its outline is missing"
  [ "$ox" -lt "$lx" ] && [ "$oy" -lt "$ly" ] &&
    [ $((ox + ow)) -gt $((lx + lw)) ] && [ $((oy + oh)) -gt $((ly + lh)) ] ||
    fail "$1: the outline is not round the letter"
}

start "$layout"
shot 1-start.png
boxes "$out/1-start.png"
round_letter "as opened"
start_x="$lx"
# A press on the left side of the O's ring, a drag in steps, a release.
px=$((lx + 4))
py=$((ly + lh / 2))
drag_right_200 "$px" "$py"
# A click on empty paper drops the selection marks from the picture.
xdotool mousemove 1200 900 click 1
shot 2-dragged.png
boxes "$out/2-dragged.png"
round_letter "after the drag"
moved=$((lx - start_x))
echo "the letter moved $moved pixels"
[ "$moved" -gt 150 ] && [ "$moved" -lt 250 ] || fail "the drag moved the letter $moved pixels"

# Select the letter again and delete it.
xdotool mousemove $((lx + 4)) $((ly + lh / 2)) click 1
wait_idle
press_in "$window" Delete
shot 3-deleted.png
convert "$out/3-deleted.png" -crop 1300x850+70+70 +repage "$work/view.png"
[ "$(count_of "$work/view.png" "$red")" -lt 20 ] || fail "Delete left the letter"
[ "$(count_of "$work/view.png" "$blue")" -lt 20 ] || fail "Delete left the outline"

xdotool key --window "$window" ctrl+z
xdotool mousemove 1200 900 click 1
shot 4-undone.png
boxes "$out/4-undone.png"
round_letter "after Ctrl+Z"

exit_without_saving
echo "screenshots in $out"
