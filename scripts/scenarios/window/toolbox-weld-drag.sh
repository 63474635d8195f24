#!/usr/bin/env bash
# Weld dragged from the Options sheet's High Color Toolbox page onto the
# toolbox, and the new button used, on two overlapping squares
# ("tests/fixtures/editor/two-squares.lm", a copy), with real mouse and
# keys:
#   1-start.png     the squares as opened, the toolbox as a fresh
#                   installation has it (Weld in its second column)
#   2-removed.png   Alt + right click on the Weld button and Yes: the
#                   button gone
#   3-page.png      Tools > Options, High Color Toolbox, "weld" searched:
#                   Arrange > Weld, the only row
#   4-dropped.png   the row dragged onto the toolbox's second column and
#                   the sheet closed with OK: the Weld button back
#   5-selected.png  a click on the first square, Shift+click on the second
#   6-welded.png    the new Weld button: one outline, no edge inside it
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/two-squares.lm"
cp "$here/tests/fixtures/editor/two-squares.lm" "$layout"
blue="rgb(0,0,160)"
# The toolbox's Weld button: second column, second row (with the layout bar
# shown, before anything is selected).
weld_x=49
weld_y=155
toolbox="60 700 0 110"

start "$layout"
shot 1-start.png

xdotool mousemove "$weld_x" "$weld_y" keydown alt click 3 keyup alt
question="$(await_window)"
[ -n "$question" ] || fail "Alt + right click asked nothing"
press_in "$question" Return
wait_idle
shot 2-removed.png
removed="$(differing "$out/1-start.png" "$out/2-removed.png" $toolbox | cut -d' ' -f1)"
echo "the toolbox: $removed pixels changed"
[ "$removed" -gt 50 ] || fail "the Weld button stayed"

open_options_sheet
click_in() { click_in_window "$sx" "$sy" "$1" "$2"; }
in_page() { click_in $((10 + $1)) $((32 + $2)); }
# The last tab, "High Color Toolbox"; the search edit right of its label.
click_in 510 18
in_page 330 49
# The page's command list (452 x 274 from 12, 66 of the page, which starts
# at 10, 32 of the sheet).
list="452 274 $((sx + 22)) $((sy + 98))"
old="$(screen_hash $list)"
xdotool type --delay 80 "weld"
# The list follows on a timer of the program, half a second after the last
# key it handled, while the program rests: waited for on the list.
await_box_settled "$old" "the search left the list as it was" $list
shot 3-page.png

# The list's first row dragged onto the toolbox, over the button that took
# Weld's place.
row_x=$((sx + 10 + 150))
row_y=$((sy + 32 + 82))
xdotool mousemove "$row_x" "$row_y" mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((row_x + (weld_x - row_x) * step / 8)) $((row_y + (weld_y - row_y) * step / 8))
  sleep 0.2
done
xdotool mouseup 1
wait_idle
# OK, the first of the four 80-pixel buttons at the bottom right.
click_in $((sw - 304)) $((sh - 18))
wait_idle
shot 4-dropped.png
[ -z "$(other_window "Options")" ] || fail "OK left the sheet open"
back="$(differing "$out/1-start.png" "$out/4-dropped.png" 30 30 $((weld_x - 15)) $((weld_y - 15)) |
  cut -d' ' -f1)"
echo "the Weld button's place: $back pixels differ from the start"
[ "$back" -lt 20 ] || fail "no Weld button where it was dropped"

# The squares' fill in the view: their union's box.
read -r w h x y < <(view_box_of "$out/4-dropped.png" "rgb(192,64,32)")
[ "$w" -gt 100 ] && [ "$h" -gt 100 ] || fail "the squares are not drawn"
xdotool mousemove $((x + w / 6)) $((y + h * 7 / 8)) click 1
wait_idle
xdotool mousemove $((x + w * 5 / 6)) $((y + h / 8)) keydown shift click 1 keyup shift
shot 5-selected.png
inside_before="$(count_of "$out/5-selected.png" "$blue" 12 12 $((x + w / 3 - 6)) $((y + h / 2 - 6)))"
echo "outline pixels inside the first square: $inside_before"
[ "$inside_before" -gt 3 ] || fail "the second square's edge does not show inside the first"

# The selection shows the Object bar, which moves the toolbox down: the
# button is where it was plus the move of the Select button's arrow (the
# first black pixels of the toolbox's first column).
arrow_top() {
  convert "$1" -crop 30x120+5+90 +repage txt:- |
    awk -F'[,: ]+' '/#000000/ {if (y == "" || $2 < y) y = $2} END {print y + 90}'
}
shift_y=$(($(arrow_top "$out/5-selected.png") - $(arrow_top "$out/4-dropped.png")))
echo "the toolbox moved down $shift_y pixels"
xdotool mousemove "$weld_x" $((weld_y + shift_y)) click 1
wait_idle
shot 6-welded.png
read -r w2 h2 x2 y2 < <(view_box_of "$out/6-welded.png" "rgb(192,64,32)")
echo "the weld: ${w2}x${h2} at ${x2},${y2}"
[ "$w2" -gt 100 ] || fail "the weld left nothing"
# Neither square's edge is left inside the other: the second's left edge
# half-way up, the first's top edge half-way across.
for box in "$((x2 + w2 / 3 - 6)) $((y2 + h2 / 2 - 6))" "$((x2 + w2 / 2 - 6)) $((y2 + h2 / 4 - 6))"; do
  inside_after="$(count_of "$out/6-welded.png" "$blue" 12 12 $box)"
  echo "outline pixels at $box inside the weld: $inside_after"
  [ "$inside_after" -lt 2 ] || fail "the new Weld button did not weld the squares"
done
exit_without_saving
echo "screenshots in $out"
