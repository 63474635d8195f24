#!/usr/bin/env bash
# Duplicate and Mirror on a stretched, slanted letter "O"
# ("tests/fixtures/editor/letter-o.lm", a copy; break-loops.sh breaks the
# same letter into its loops):
#   1-selected.png   a click on its ring selects the letter
#   2-duplicate.png  Edit | Duplicate: a second "O" up
#                    and to the right of it, a third of its height (the
#                    shorter side) away
#   3-mirrored.png   Arrange | Mirror Horizontal: the copy turned about its
#                    own bounds (its slant leans the other way), the first
#                    letter as it was
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_letter_o_selected 1-selected.png

menu e d
shot 2-duplicate.png
convert "$out/2-duplicate.png" -crop 1300x850+70+70 +repage "$work/view.png"
read -r dw dh dx dy < <(box_of "$work/view.png" "$fill")
dx=$((dx + 70))
dy=$((dy + 70))
echo "both letters: ${dw}x${dh} at $dx,$dy (the one: ${w}x${h} at $lx,$ly)"
# The copy lies right (the box grows right) and up (it grows up); the first
# letter keeps its place (left and bottom stay).
[ $((dx - lx)) -le 3 ] && [ $((dx - lx)) -ge -3 ] || fail "the first letter moved"
[ $((dw - w)) -gt 10 ] || fail "no copy to the right"
[ $((ly - dy)) -gt 10 ] || fail "no copy above"
[ $(((dy + dh) - (ly + h))) -le 3 ] || fail "a copy below the letter"

menu a h
shot 3-mirrored.png
# The page below the bars and the info line: the bars show the copy's new
# slant, the selection marks follow its mirrored frame.
convert "$out/2-duplicate.png" -crop 1300x765+70+160 +repage "$work/before.png"
convert "$out/3-mirrored.png" -crop 1300x765+70+160 +repage "$work/after.png"
mirrored="$(differing "$work/before.png" "$work/after.png" 1300 780 0 0)"
echo "pixels of the page changed by the mirror: $mirrored"
[ "${mirrored%% *}" -gt 200 ] 2>/dev/null || fail "the mirror changed nothing"
# The first letter's left part, which the copy does not cover, stays.
kept="$(differing "$out/2-duplicate.png" "$out/3-mirrored.png" $(((dw - w) / 2)) $((h - 4)) $((lx + 2)) $((ly + 2)))"
echo "pixels changed left of the copy: $kept"
[ "${kept%% *}" -lt 20 ] 2>/dev/null || fail "the first letter changed too"
exit_without_saving
echo "screenshots in $out"
