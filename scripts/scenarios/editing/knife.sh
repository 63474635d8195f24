#!/usr/bin/env bash
# The knife on the letter "O" ("tests/fixtures/editor/letter-o.lm", a
# copy), started from Tools | Knife, a line dragged down through the ring's
# middle, Done on the Knife bar, and Ctrl+Z:
#   0-start.png ... 1-selected.png  the letter opened and selected
#   2-knife.png     Tools | Knife: the Knife bar above the view
#   3-dragging.png  the red knife line across the ring, the button held
#   4-cut.png       released: the ring cut in two along the line
#   5-done.png      Done on the bar: the layout tool again
#   6-apart.png     the left half dragged away: the letter is in two parts
#   7-undone.png    Ctrl+Z (the move, then the cut): the letter as it was
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_letter_o_selected 1-selected.png
find_o "$out/1-selected.png"
ox=$lx oy=$ly ow=$w oh=$h

# Tools, K: Knife, the one item of the menu with that letter.
menu t k
wait_idle
xdotool mousemove 700 960
shot 2-knife.png
find_o "$out/2-knife.png"

# Down through the ring's middle, from above the letter to below it.
cx=$((lx + w / 2))
xdotool mousemove "$cx" $((ly - 30)) mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove "$cx" $((ly - 30 + step * (h + 60) / 10))
  sleep 0.05
done
shot 3-dragging.png
red="$(count_of "$out/3-dragging.png" "rgb(255,0,0)" 20 $((h + 40)) $((cx - 10)) $((ly - 20)))"
echo "red knife line pixels: $red"
[ "$red" -gt 40 ] || fail "no knife line shows while dragging"
xdotool mouseup 1
shot 4-cut.png
# The release cut the ring: a thin gap runs down its middle.
cut_shows() {
  c="$(differing "$out/2-knife.png" "$out/4-cut.png" 12 $((h + 20)) $((cx - 6)) $((ly - 10)))"
  [ "${c%% *}" -gt 10 ] 2>/dev/null
}
shot_until 4-cut.png cut_shows
echo "pixels changed along the cut: $c"
[ "${c%% *}" -gt 10 ] 2>/dev/null || fail "the release cut nothing"

# Done, the last item of the Knife bar's row: the right end of what is
# drawn on that row, a little in.
convert "$out/4-cut.png" -crop 800x14+0+51 +repage -fuzz 10% -trim -format "%w %h %X %Y\n" info: \
  >"$work/row.txt"
read -r rw _ rx _ <"$work/row.txt"
done_x=$((rx + rw - 12))
echo "Done at $done_x,58"
xdotool mousemove "$done_x" 58 click 1
wait_idle
xdotool mousemove 700 960
shot 5-done.png

# The left half dragged away by its ring: the letter is two graphics.
xdotool mousemove $((lx + w / 12 + 2)) $((ly + h / 2)) click 1
wait_idle
xdotool mousemove $((lx + w / 12 + 2)) $((ly + h / 2)) mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((lx + w / 12 + 2 - step * 30)) $((ly + h / 2 + step * 20))
  sleep 0.1
done
xdotool mouseup 1
apart() {
  moved="$(count_of "$out/6-apart.png" "$fill" 60 60 $((lx + w / 12 - 240 - 30)) $((ly + h / 2 + 160 - 30)))"
  right="$(count_of "$out/6-apart.png" "$fill" 40 40 $((lx + w * 11 / 12 - 20)) $((ly + h / 2 - 20)))"
  [ "$moved" -gt 50 ] && [ "$right" -gt 50 ]
}
shot_until 6-apart.png apart
echo "letter colour: $moved where the left half went, $right on the right half"
[ "$moved" -gt 50 ] || fail "the left half did not move"
[ "$right" -gt 50 ] || fail "the right half went with the left one"

# Ctrl+Z until the letter's area looks as it did before the knife.
letter_back() {
  diff="$(differing "$out/2-knife.png" "$out/7-undone.png" $((w - 20)) $((h - 20)) $((lx + 10)) $((ly + 10)))"
  echo "pixels differing inside the letter's area: $diff"
  [ "${diff%% *}" -lt 20 ] 2>/dev/null
}
undo_until 7-undone.png 5 letter_back || fail "undo did not give the letter back"
exit_without_saving
echo "screenshots in $out"
