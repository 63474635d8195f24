#!/usr/bin/env bash
# The quick copies tool on the letter "O" of "tests/fixtures/editor/
# letter-o.lm" (a copy):
#   1-selected.png the O selected
#   1-zoomed.png   two wheel steps out: the letter smaller, further left
#   2-tool.png     Arrange | Quick Copies: the Quick Copies bar above the
#                  view
#   3-copies.png   the letter "c" typed over the layout focuses the bar's
#                  Columns box; 3 typed there: copies of the O stand to its
#                  right, 10% of its width apart, see-through: the copies'
#                  transparency (0.4 unless set) mixes the letter's colour
#                  with the white page
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# What changed between two screenshots inside the layout view only (the
# bars above it change with the tool): "W H X Y" in screen pixels.
view_changed() {
  convert "$1" -crop 1290x820+75+135 +repage "$work/view-a.png"
  convert "$2" -crop 1290x820+75+135 +repage "$work/view-b.png"
  local bw bh bx by
  read -r bw bh bx by < <(changed_box "$work/view-a.png" "$work/view-b.png")
  if [ "$bw" = 0 ]; then echo "0 0 0 0"; else echo "$bw $bh $((bx + 75)) $((by + 135))"; fi
}

open_letter_o_selected 1-selected.png
# Two steps out with the wheel, so that the letter moves left and its
# copies fit.
wheel_out_beside_o 1-zoomed.png
menu a q
shot 2-tool.png
find_o "$out/2-tool.png"

# 3 typed into the bar's Columns box (the bar's first row, measured on
# 2-tool.png): 3 columns of 1 row.
three_columns 38 24 320 46

# The copies stand to the right of the letter once drawn.
copies_drawn() {
  read -r cw ch cx cy < <(view_changed "$out/2-tool.png" "$out/3-copies.png")
  [ "$cx" -ge $((lx + w - 4)) ] && [ $((cx + cw)) -gt $((lx + 3 * w)) ]
}
shot_until 3-copies.png copies_drawn

read -r cw ch cx cy < <(view_changed "$out/2-tool.png" "$out/3-copies.png")
echo "changed by the copies: ${cw}x${ch} at $cx,$cy; the letter ${w}x${h} at $lx,$ly"
# The copies: to the right of the letter, 3.2 letter widths from its left.
[ "$cx" -ge $((lx + w - 4)) ] && [ $((cx + cw)) -gt $((lx + 3 * w)) ] &&
  [ "$ch" -lt $((h + h / 5)) ] || fail "no two copies of the letter stand to its right"
# The letter's rgb(192,64,32) at 60% over white.
mixed="rgb(217,141,122)"
right="$(count_of "$out/3-copies.png" "$mixed" $((cw + 4)) $((ch + 4)) $((cx - 2)) $((cy - 2)))"
solid="$(count_of "$out/3-copies.png" "$fill" $((cw + 4)) $((ch + 4)) $((cx - 2)) $((cy - 2)))"
own="$(count_of "$out/3-copies.png" "$fill" $((w + 4)) $((h + 4)) $((lx - 2)) $((ly - 2)))"
echo "letter colour pixels: $own in the letter, $solid right of it; see-through: $right"
[ "$right" -gt $((own * 3 / 2)) ] && [ "$solid" -lt $((own / 10)) ] ||
  fail "the copies are not drawn see-through in the letter's colour"

exit_without_saving
echo "screenshots in $out"
