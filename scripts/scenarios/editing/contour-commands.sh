#!/usr/bin/env bash
# Tools | Remove All Contour Cut Paths on the letter "O" of
# "tests/fixtures/editor/letter-o.lm" (a copy) with a contour cut round it:
#   1-selected.png  the O selected
#   2-contour.png   Tools | Dynamic Contour, the O's left edge dragged 30
#                   pixels out and Done: the contour round the letter
#   3-menu.png      the O selected again and the Tools menu open: Remove
#                   All Contour Cut Paths below Contour Cut Path, enabled
#   4-removed.png   Remove All Contour Cut Paths clicked: the contour's
#                   pixels are gone, the letter stays
#   5-undone.png    Ctrl+Z: the contour is back
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_letter_o_selected 1-selected.png

contour_round_o 1-selected.png
# The band left of the letter where only the contour is drawn.
band="12 $((h / 2)) $((kx + 2)) $((ly + h / 4))"
# shellcheck disable=SC2086
contour_pixels() { differing "$out/2-bar.png" "$out/$1" $band; }
# The letter with its contour, the selection taken off, for the undo check.
xdotool mousemove 1200 900 click 1
shot 2-bar.png
# shellcheck disable=SC2086
base="$(differing "$out/0-bar.png" "$out/2-bar.png" $band)"
echo "contour pixels in the band left of the letter: $base"
[ "${base%% *}" -gt 20 ] || fail "the band left of the letter shows no contour"

# Remove All Contour Cut Paths: two rows above De-multiply Alpha, the first
# greyed row of the Tools menu with the O selected (the O holds no bitmap).
select_ring
wait_idle
at="$(menu_rows t 3-menu.png | awk '
  { top[NR] = $1; bottom[NR] = $2; left[NR] = $3; grey[NR] = $5 }
  $5 > 100 && !g { g = NR }
  END { if (g > 2) print left[g - 2] + 10, int((top[g - 2] + bottom[g - 2]) / 2), grey[g - 2] }')"
[ -n "$at" ] || fail "no greyed De-multiply Alpha row in the Tools menu"
read -r ix iy grey <<<"$at"
echo "Remove All Contour Cut Paths at $ix,$iy (darkest grey $grey)"
[ "$grey" -lt 100 ] || fail "Remove All Contour Cut Paths is greyed with the O selected"
xdotool mousemove "$ix" "$iy" click 1
wait_idle
xdotool mousemove 1200 900 click 1
gone() { [ "$(differing "$out/0-bar.png" "$out/$1" $band | cut -d' ' -f1)" -lt 10 ]; }
shot_until 4-removed.png gone 4-removed.png
# shellcheck disable=SC2086
left="$(differing "$out/0-bar.png" "$out/4-removed.png" $band)"
echo "pixels left of the letter differing from the letter alone: $left"
gone 4-removed.png || fail "the contour stayed after Remove All Contour Cut Paths"
find_o "$out/4-removed.png"

xdotool key --window "$window" ctrl+z
back() { [ "$(differing "$out/2-bar.png" "$out/$1" $band | cut -d' ' -f1)" -lt 10 ]; }
shot_until 5-undone.png back 5-undone.png
# shellcheck disable=SC2086
echo "pixels left of the letter differing from the contour: $(differing "$out/2-bar.png" "$out/5-undone.png" $band)"
back 5-undone.png || fail "Ctrl+Z did not bring the contour back"

exit_without_saving
echo "screenshots in $out"
