#!/usr/bin/env bash
# The Object bar's angle boxes turn and slant the letter "O"
# ("tests/fixtures/editor/letter-o.lm", a copy, whose outline lies far
# from its origin) where it stands, with real mouse and keys:
#   1-selected.png  the letter opened and selected: the Object bar above
#   2-rotated.png   30 typed into the Rotate box and Return: the letter
#                   turned about its middle, on the page where it was
#   3-upright.png   0 typed into the Slant box and Return: the letter
#                   upright, its middle where it was
#   4-sheared.png   10 typed into the Shear box and Return: the same
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The bar's boxes (one row above the view).
slant_box="600 57"
shear_box="678 57"
rotate_box="760 57"

open_letter_o_selected 1-selected.png
find_o "$out/1-selected.png"
cx=$((lx + w / 2))
cy=$((ly + h / 2))
w1=$w

# Types the figure into the box, presses Return and checks that the
# letter's middle stayed within 3 pixels of where it was.
type_into() {
  # shellcheck disable=SC2086
  xdotool mousemove $1 click --repeat 3 --delay 80 1
  sleep 0.3
  # shellcheck disable=SC2086
  xdotool key --delay 100 ctrl+a $2 Return
  wait_idle
  xdotool mousemove 200 900
  wait_idle
  shot "$3"
  find_o "$out/$3"
  local mx=$((lx + w / 2)) my=$((ly + h / 2))
  echo "$3: the letter's middle at $mx,$my (was $cx,$cy)"
  [ "${mx#-}" -ge 0 ] && [ $((mx > cx ? mx - cx : cx - mx)) -le 3 ] &&
    [ $((my > cy ? my - cy : cy - my)) -le 3 ] || fail "$4 moved the letter off its place"
}

type_into "$rotate_box" "3 0" 2-rotated.png "Rotate 30"
# The turned letter's box is wider than the upright one's.
[ "$w" -ne "$w1" ] || fail "Rotate 30 did not turn the letter"
type_into "$slant_box" "0" 3-upright.png "Slant 0"
type_into "$shear_box" "1 0" 4-sheared.png "Shear 10"
n="$(differing "$out/3-upright.png" "$out/4-sheared.png" 400 400 $((cx - 200)) $((cy - 200)))"
[ "${n%%.*}" -gt 300 ] || fail "Shear 10 did not change the letter"
exit_without_saving
echo "screenshots in $out"
