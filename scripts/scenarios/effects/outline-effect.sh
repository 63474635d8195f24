#!/usr/bin/env bash
# The outline effect tool on the letter "O" of the default font
# ("tests/fixtures/editor/letter-o-font.lm", a copy):
#   1-selected.png the O selected
#   2-tool.png     Tools | Outline Effect: the "Outline Effect" bar above
#                  the view
#   2-replace.png  the bar's Leave Original cleared
#   2-second.png   0 typed into its "2nd Outline" box: one outline only
#   3-preview.png  a drag of 40 pixels out from the O's left edge: the
#                  preview of the outline at the dragged distance, in the
#                  effect's outline colour (black)
#   4-done.png     Done: the O replaced by its outline, grown all round;
#                  the letter's area against a kept picture
#   5-undo.png     Ctrl+Z: the O is as at the start
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/outline-effect"
# The box "W H X Y" of the dark (outline-coloured) pixels around the letter.
dark_box() {
  convert "$1" -crop 600x400+$((lx - 150))+$((ly - 100)) +repage -colorspace gray -threshold 30% \
    -format "%@\n" info: | sed 's/[x+]/ /g' | {
    read -r bw bh bx by
    echo "$bw $bh $((bx + lx - 150)) $((by + ly - 100))"
  }
}

open_letter_o_selected 1-selected.png letter-o-font.lm
start_w=$w
# Outline Effect is the thirteenth entry from the end of the Tools menu (the
# separators are passed over).
menu t Up Up Up Up Up Up Up Up Up Up Up Up Up Up Return
shot 2-tool.png
# The bar moves the view down: the letter is looked for again.
find_o "$out/2-tool.png"
# "Leave Original" off: the outline replaces the letter's own outline.
xdotool mousemove 479 57 click 1
wait_idle
shot 2-replace.png

# No second outline: 0 typed into the bar's "2nd Outline" box.
xdotool mousemove 320 57 click --repeat 3 --delay 80 1
sleep 0.3
xdotool key --delay 100 ctrl+a 0
wait_idle
shot 2-second.png

px=$((lx + 1))
py=$((ly + h / 2))
xdotool mousemove "$px" "$py" mousedown 1
for step in 10 20 30 40; do
  xdotool mousemove $((px - step)) "$py"
  sleep 0.2
done
xdotool mouseup 1
wait_idle
shot 3-preview.png
read -r cw ch cx cy < <(view_changed "$out/2-replace.png" "$out/3-preview.png")
echo "the preview changed ${cw}x${ch} at $cx,$cy; the letter ${w}x${h} at $lx,$ly"
[ "$cw" -gt 20 ] || fail "the drag showed no preview"

# Done, the last button of the bar (the only bar shown, under the
# toolbar).
click_bar_done "$out/2-tool.png"
xdotool mousemove 1200 900 click 1
shot 4-done.png
read -r ow oh ox oy < <(dark_box "$out/4-done.png")
echo "the outline: ${ow}x${oh} at $ox,$oy; the letter ${w}x${h} at $lx,$ly"
# Grown all round by about the drag (40 pixels): well beyond the letter.
[ "$ox" -lt $((lx - 20)) ] && [ $((ox + ow)) -gt $((lx + w + 20)) ] &&
  [ "$oy" -lt $((ly - 20)) ] && [ $((oy + oh)) -gt $((ly + h + 20)) ] ||
  fail "Done did not replace the letter by an outline round it"
expect_pixels "$(differs_from_kept "$out/4-done.png" "$kept/outline.png" $((ow + 20)) $((oh + 20)) $((ox - 10)) $((oy - 10)))" -le 300 \
  "pixels of the outline that differ from the kept picture" "the outline differs from the kept picture"

xdotool key --window "$window" ctrl+z
wait_idle
xdotool mousemove 1200 900 click 1
shot 5-undo.png
find_o "$out/5-undo.png"
[ "$w" -ge $((start_w - 3)) ] && [ "$w" -le $((start_w + 3)) ] ||
  fail "Undo did not bring the letter back"
exit_without_saving
echo "screenshots in $out"
