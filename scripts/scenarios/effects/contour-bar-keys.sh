#!/usr/bin/env bash
# The dynamic contour tool's bar reached from the keyboard, on the letter
# "O" of "tests/fixtures/editor/letter-o.lm" (a copy):
#   1-selected.png the O selected
#   2-tool.png     Tools | Dynamic Contour: the Dynamic Contour bar above
#                  the view, the contour on the letter's outline
#   3-typed.png    the letter "o" typed over the layout: the bar's Offset
#                  box takes the focus; its text replaced by 8 (mm)
#                  and left for the bar's preview delay: the contour lies
#                  round the letter, beyond its edge
# Fails when the key leaves the box without the focus (the typed offset
# then never reaches the bar and the contour stays on the outline).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_letter_o_selected 1-selected.png
menu t n
shot 2-tool.png
find_o "$out/2-tool.png"

# The pointer rests over the paper beside the letter; the letter goes to
# the tool, which hands the focus to the Offset box.
# The Offset box (measured on 2-tool.png).
offset="38 24 49 46"
focus_bar_box o Offset $offset
# The box's "0" cleared with the keys of the box itself (Ctrl+A is the
# layout's Select All), then 8 (millimetres) typed.
xdotool key End BackSpace BackSpace BackSpace BackSpace
view="1300 790 70 130"
old="$(screen_hash $view)"
xdotool type --delay 100 "8"
# The contour follows the typed figure on a timer of the box, which the
# program's rest does not show: waited for on the view.
await_box_settled "$old" "the typed offset left the view as it was" $view
shot 3-typed.png

read -r cw ch cx cy < <(view_changed "$out/2-tool.png" "$out/3-typed.png")
echo "changed after the typed offset: ${cw}x${ch} at $cx,$cy; the letter ${w}x${h} at $lx,$ly"
[ "$cx" -lt $((lx - 10)) ] && [ $((cx + cw)) -gt $((lx + w + 10)) ] &&
  [ "$cy" -lt $((ly - 10)) ] && [ $((cy + ch)) -gt $((ly + h + 10)) ] ||
  fail "the typed offset grew no contour round the letter"

exit_without_saving
echo "screenshots in $out"
