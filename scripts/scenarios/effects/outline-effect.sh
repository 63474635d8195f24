#!/usr/bin/env bash
# The outline effect tool on the letter "O" of "tests/fixtures/editor/
# letter-o.lm" (a copy):
#   1-selected.png the O selected
#   2-tool.png     Tools | Outline Effect: the "Outline Effect" bar above
#                  the view
#   2-replace.png  the bar's Leave Original cleared
#   3-preview.png  a drag of 40 pixels from the O's left edge: the preview
#                  of the outline at the dragged distance, in the effect's
#                  outline colour (black)
#   4-done.png     Done: the O is replaced by its outline
#   5-undo.png     Ctrl+Z: the O is as at the start
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_letter_o_selected 1-selected.png
start_w=$w
# Outline Effect is the twelfth entry from the end of the Tools menu (the
# separators are passed over).
menu t Up Up Up Up Up Up Up Up Up Up Up Up Return
shot 2-tool.png
# The bar moves the view down: the letter is looked for again.
find_o "$out/2-tool.png"
# "Leave Original" off: the outline replaces the letter's own outline.
xdotool mousemove 479 57 click 1
sleep 1
wait_idle
shot 2-replace.png

px=$((lx + 1))
py=$((ly + h / 2))
xdotool mousemove "$px" "$py" mousedown 1
for step in 10 20 30 40; do
  xdotool mousemove $((px - step)) "$py"
  sleep 0.2
done
xdotool mouseup 1
sleep 1
wait_idle
shot 3-preview.png
read -r cw ch cx cy < <(view_changed "$out/2-replace.png" "$out/3-preview.png")
echo "the preview changed ${cw}x${ch} at $cx,$cy; the letter ${w}x${h} at $lx,$ly"
[ "$cw" -gt 20 ] || fail "the drag showed no preview"

# Done, the last button of the bar (the only bar shown, under the
# toolbar): the rightmost dark pixel of its text row.
bar_y=57
done_x="$(convert "$out/2-tool.png" -crop "1600x1+0+$bar_y" +repage txt:- |
  awk -F'[,: ]+' '/#[0-4][0-9A-F][0-4][0-9A-F][0-4][0-9A-F] / {if ($1 > x) x = $1} END {print x}')"
[ -n "$done_x" ] || fail "no buttons on the Outline Effect bar"
xdotool mousemove $((done_x - 8)) "$bar_y" click 1
sleep 1
wait_idle
xdotool mousemove 1200 900 click 1
shot 4-done.png
letter_before="$(count_of "$out/1-selected.png" "$fill" 1290 790 75 135)"
letter_done="$(count_of "$out/4-done.png" "$fill" 1290 790 75 135)"
echo "letter-coloured pixels: $letter_before at the start, $letter_done after Done"
[ "$letter_done" -lt $((letter_before / 2)) ] || fail "Done did not replace the letter by its outline"

xdotool key --window "$window" ctrl+z
sleep 1
wait_idle
xdotool mousemove 1200 900 click 1
shot 5-undo.png
find_o "$out/5-undo.png"
[ "$w" -ge $((start_w - 3)) ] && [ "$w" -le $((start_w + 3)) ] ||
  fail "Undo did not bring the letter back"
exit_without_saving
echo "screenshots in $out"
