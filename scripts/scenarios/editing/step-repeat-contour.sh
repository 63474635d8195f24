#!/usr/bin/env bash
# Step and repeat of the letter "O" of "tests/fixtures/editor/letter-o.lm"
# (a copy) that carries a dynamic contour:
#   1-selected.png the O selected
#   1-zoomed.png   two wheel steps out: the letter smaller, further left
#   2-contour.png  Tools | Dynamic Contour, the O's left edge dragged 30
#                  pixels out and Done: the contour round the letter
#   3-tool.png     the O selected again and Arrange | Step and Repeat: the
#                  Step and Repeat bar above the view
#   4-preview.png  the letter "c" typed over the layout focuses the bar's
#                  Columns box; 3 typed there: the outlines of two copies
#                  to the right of the letter
#   5-copies.png   Done and a click on empty paper: two real copies of the
#                  O stand to its right, each with the contour round it
#                  (the copies' contours are plain cut paths)
#   6-undone.png .. 10-redone.png  Ctrl+Z and Ctrl+Y of that run, and of
#                  one with "Dynamic" checked (described below)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_letter_o_selected 1-selected.png
# Two steps out with the wheel, so that the letter moves left and its
# copies fit.
wheel_out_beside_o 1-zoomed.png

contour_round_o 1-zoomed.png
reach=$((lx - kx))

wait_idle
select_ring
wait_idle
menu a s
shot 3-tool.png
find_o "$out/3-tool.png"

# 3 typed into the bar's Columns box (the bar's first row, measured on
# 3-tool.png): 3 columns of 1 row.
three_columns 38 24 350 46
total="38 24 36 46"
wait_idle
shot 4-preview.png
read -r pw ph px py < <(view_changed "$out/3-tool.png" "$out/4-preview.png")
echo "the preview: ${pw}x${ph} at $px,$py"
[ "$px" -ge $((lx + w - 4)) ] && [ $((px + pw)) -gt $((lx + 3 * w)) ] ||
  fail "no outlines of two copies right of the letter"

click_bar_done "$out/4-preview.png"
wait_idle
# A click on empty paper drops the selection (and the group's bar, which
# moves the view): the view as in 2-contour.png but for the copies.
xdotool mousemove 1200 900 click 1
wait_idle
xdotool key Escape
wait_idle
xdotool mousemove 1200 900 click 1
wait_idle
shot 5-copies.png

# The group's selection and its bar stay, and move the view down: the
# letters are looked for anew. The copies stand where the preview showed
# them (the letters' colour ends where the last outline ended, shifted as
# the view is), and each carries the contour: grey dashes beyond the
# source's contour, where before there was only the page's edge.
l0=$lx
find_o "$out/5-copies.png"
shift_y=$((ly - 507))
[ "$lx" -eq "$l0" ] || fail "the letter moved"
echo "the letters end at $((lx + w)), the preview at $((px + pw))"
# (The outlines frame each copy's box, a few pixels outside its colour.)
[ $((lx + w - px - pw)) -gt -15 ] && [ $((lx + w - px - pw)) -lt 15 ] ||
  fail "the copies are not where the preview showed them"
# Grey pixels in the band right of the source's contour.
grey() {
  convert "$1" -crop "$((lx + w + reach + 10 - kx - kw))x${kh}+$((kx + kw + 2))+$2" +repage \
    -fuzz 25% -fill black +opaque "rgb(128,128,128)" -fill white -opaque "rgb(128,128,128)" \
    -format "%[fx:round(mean*w*h)]" info:
}
before="$(grey "$out/2-contour.png" "$ky")"
after="$(grey "$out/5-copies.png" $((ky + shift_y)))"
echo "grey pixels right of the source's contour: $before before, $after after"
[ "$after" -gt $((before + 150)) ] || fail "the copies carry no contour"

# Grey (contour) pixels in the band just right of the letters found last,
# as far out as the contour reaches, in the screenshot given.
grey_right() {
  convert "$1" -crop "$((reach + 8))x$((h + 2 * reach))+$((lx + w + 2))+$((ly - reach))" +repage \
    -fuzz 25% -fill black +opaque "rgb(128,128,128)" -fill white -opaque "rgb(128,128,128)" \
    -format "%[fx:round(mean*w*h)]" info:
}
copies_w=$w
undo_redo() {
  xdotool key ctrl+z
  wait_idle
  shot "$1"
  find_o "$out/$1"
  [ "$w" -lt $((copies_w / 2)) ] || fail "Ctrl+Z left the copies"
  xdotool key ctrl+y
  wait_idle
  # The group contour of dynamic copies is rebuilt on a timer: shot until
  # the last copy shows its contour.
  shot_within 20 "$2" eval "find_o \"\$out/$2\" && [ \"\$(grey_right \"\$out/$2\")\" -gt 40 ]"
  find_o "$out/$2"
  [ "$w" -gt $((copies_w - 10)) ] && [ "$w" -lt $((copies_w + 10)) ] ||
    fail "Ctrl+Y did not bring the copies back"
  echo "grey pixels right of the last copy: $(grey_right "$out/$2")"
  [ "$(grey_right "$out/$2")" -gt 40 ] || fail "the last copy has no contour after Ctrl+Y"
}
#   6-undone.png   Ctrl+Z: the O alone with its contour
#   7-redone.png   Ctrl+Y: the three O's again, the last with its contour
undo_redo 6-undone.png 7-redone.png

# The same with "Dynamic": the run taken back, the O selected again, the
# bar's Dynamic box checked and 3 typed in its Columns box (both measured
# on 3-tool.png).
#   8-dynamic.png  Done: the O's and one dynamic contour round all three
#   9-undone.png   Ctrl+Z: the O alone with its own contour
#   10-redone.png  Ctrl+Y: the copies and the contour round all three
xdotool key ctrl+z
wait_idle
shot 7b-undone.png
find_o "$out/7b-undone.png"
select_ring
wait_idle
menu a s
wait_idle
xdotool mousemove 688 57 click 1
wait_idle
xdotool mousemove 370 57 click --repeat 2 1
sleep 0.3
before="$(screen_hash $total)"
xdotool type --delay 100 "3"
await_box_change "$before" "the 3 typed into the Columns box did not reach the Total box" $total
wait_idle
shot 8-preview.png
click_bar_done "$out/8-preview.png"
wait_idle
xdotool mousemove 1200 900 click 1
wait_idle
shot 8-dynamic.png
find_o "$out/8-dynamic.png"
copies_w=$w
echo "the dynamic copies: ${w} wide; grey right of the last: $(grey_right "$out/8-dynamic.png")"
[ "$(grey_right "$out/8-dynamic.png")" -gt 40 ] || fail "the contour does not go round the last copy"
undo_redo 9-undone.png 10-redone.png

exit_without_saving
echo "screenshots in $out"
