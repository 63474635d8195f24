#!/usr/bin/env bash
# The curve fit of the node tool on the L of the shipped "Sample.lm" (a
# copy): two nodes picked, the run between them replaced by one Bezier,
# and Ctrl+Z giving the run back:
#   0-start.png ... 3-node.png  as node-drag.sh: the tool, the L's node
#                   markers, its upper-left node picked
#   4-fit.png       F: the curve fit runs from the picked node
#   5-proposed.png  a click on the L's lower-right node: the proposed curve
#                   with its two control points and handles
#   6-fitted.png    S: the run replaced by the curve
#   7-undone.png    Ctrl+Z: the run as it was
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
pick_upper_left_node_of_l
read -r lw lh lx ly < <(marks_box "$out/1-tool.png" "$out/2-letter.png" 130)
echo "the L's node markers: ${lw}x${lh} at $lx,$ly"

xdotool key --window "$window" f
shot 4-fit.png
# The lower-right node: the corner of the markers' box, a marker's half in.
endx=$((lx + lw - 4))
endy=$((ly + lh - 4))
echo "the lower-right node at $endx,$endy"
xdotool mousemove "$endx" "$endy" click 1
proposed() {
  d="$(differing "$out/4-fit.png" "$out/5-proposed.png" $((lw + 80)) $((lh + 80)) $((lx - 40)) $((ly - 40)))"
  [ "$d" -gt 40 ]
}
shot_until 5-proposed.png proposed
echo "the proposed curve changed $d pixels round the L"
[ "$d" -gt 40 ] || fail "no curve was proposed between the two nodes"

xdotool key --window "$window" s
fitted() {
  f="$(differing "$out/5-proposed.png" "$out/6-fitted.png" $((lw + 80)) $((lh + 80)) $((lx - 40)) $((ly - 40)))"
  [ "$f" -gt 40 ]
}
shot_until 6-fitted.png fitted
echo "S changed $f pixels round the L"
[ "$f" -gt 40 ] || fail "S did not replace the run"

xdotool key --window "$window" Escape
sleep 0.5
xdotool key --window "$window" ctrl+z
undone() {
  u="$(differing "$out/6-fitted.png" "$out/7-undone.png" $((lw + 80)) $((lh + 80)) $((lx - 40)) $((ly - 40)))"
  [ "$u" -gt 40 ]
}
shot_until 7-undone.png undone
echo "Ctrl+Z changed $u pixels round the L"
[ "$u" -gt 40 ] || fail "Ctrl+Z did not give the run back"
exit_without_saving
echo "screenshots in $out"
