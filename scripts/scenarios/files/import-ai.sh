#!/usr/bin/env bash
# File > Import of an Illustrator logo ("tests/fixtures/eps/star.ai": a red
# filled star) on a system without Ghostscript, so that the program's own
# EPS reader reads it:
#   1-import.png     the Import dialog with the path
#   2-following.png  after Open: the hidden group's frame follows the mouse
#   3-placed.png     after a click at (700, 560): the red star lies on the
#                    page, its lower-left corner at the click
#   4-escaped.png    a second import ended with Escape: the layout is as it
#                    was
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
star="$work/star.ai"
cp "$here/tests/fixtures/eps/star.ai" "$star"
click_x=700
click_y=560

# Every program of the search path but Ghostscript.
mkdir -p "$work/bin"
IFS=: read -r -a folders <<<"$PATH"
for folder in "${folders[@]}"; do
  for program in "$folder"/*; do
    name="$(basename "$program")"
    [ "$name" = gs ] || [ -e "$work/bin/$name" ] || ln -s "$program" "$work/bin/$name" 2>/dev/null ||
      true
  done
done
export PATH="$work/bin"
! command -v gs >/dev/null || fail "Ghostscript is still on the search path"

import_star() {
  menu f i
  dialog="$(await_window Import)"
  [ -n "$dialog" ] || fail "File | Import opened no dialog"
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$star"
  [ -z "${1:-}" ] || shot "$1"
  xdotool key Return
  wait_idle 30
  [ -z "$(other_window Import)" ] || fail "the Import dialog stayed open"
  [ -z "$(other_window)" ] || fail "the import showed a message"
}

start
shot 0-empty.png
import_star 1-import.png
xdotool mousemove 600 400 sleep 0.3 mousemove "$click_x" "$click_y"
shot 2-following.png
red_following="$(count_of "$out/2-following.png" "rgb(255,0,0)" 1300 785 70 140)"
echo "red pixels while placing: $red_following"
[ "$red_following" -lt 20 ] || fail "the star shows before the click"
xdotool click 1
wait_idle
park_shot 3-placed.png

# The view alone is searched: the star starts at the clicked column and
# reaches down to the clicked row.
convert "$out/3-placed.png" -crop "1300x785+70+140" +repage "$work/view.png"
read -r w h x y <<<"$(box_of "$work/view.png" "rgb(255,0,0)")"
x=$((x + 70))
y=$((y + 140))
echo "red star: ${w}x${h} at $x,$y (click at $click_x,$click_y)"
[ "$w" -gt 20 ] && [ "$h" -gt 20 ] || fail "no red star at the click"
[ "$x" -ge $((click_x - 6)) ] && [ "$x" -le $((click_x + 6)) ] ||
  fail "the star does not start at the click"
[ $((y + h)) -ge $((click_y - 6)) ] && [ $((y + h)) -le $((click_y + 6)) ] ||
  fail "the star does not reach down to the click"

# Escape while the second import follows the mouse leaves the layout as it
# was.
escape_second_import import_star

exit_without_saving
echo "screenshots in $out"
