#!/usr/bin/env bash
# View | Display | Highlight Small Vectors on a rough traced letter "O"
# ("tests/fixtures/editor/rough-o.lm", a copy) in the developer mode, with
# real mouse and keys:
#   0-start.png     the letter as opened
#   1-standard.png  View | Standard Drawing Mode: the letter drawn again,
#                   no red marks
#   2-marked.png    View | Display | Highlight Small Vectors: a red square
#                   on the end of each of the letter's short elements
#   3-unmarked.png  the same item again: the marks gone
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
layout="$work/rough-o.lm"
cp "$here/tests/fixtures/editor/rough-o.lm" "$layout"
start "$layout"
shot 0-start.png
# Pure red pixels in the view: the marks are the only such ink.
red() { count_of "$1" "rgb(255,0,0)" 1300 850 70 70; }

menu v m
shot 1-standard.png
before="$(red "$out/1-standard.png")"
echo "red pixels in the standard drawing: $before"

marked() {
  n="$(red "$out/2-marked.png")"
  [ "$n" -gt $((before + 100)) ]
}
menu v Up Right Down Down Down Down Down Return
shot_until 2-marked.png marked
echo "red pixels with the small vectors highlighted: $n"
[ "$n" -gt $((before + 100)) ] || fail "Highlight Small Vectors marked nothing"

menu v Up Right Down Down Down Down Down Return
shot 3-unmarked.png
after="$(red "$out/3-unmarked.png")"
echo "red pixels with the highlight off again: $after"
[ "$after" -le "$before" ] || fail "the marks stayed after the highlight was turned off"
exit_without_saving
echo "screenshots in $out"
