#!/usr/bin/env bash
# Editing a letter node by node with the vector edit tool (the shipped
# "Sample.lm", a copy):
#   0-start.png    the sample as it opens
#   1-tool.png     the toolbox's node-editing button clicked: the tool runs
#   2-letter.png   a click on the L's left edge: the L's node markers show
#                  and the edge is highlighted
#   3-node.png     a click on the L's upper-left node: the node is picked
#   4-moved.png    the right arrow: the node one pixel to the right, the
#                  info bar shows its new place
#   5-back.png     Ctrl+Z: the node back where it was
#   6-mirror.png   the Vector bar's X Axis Mirror button: the L is mirrored
#                  across a vertical axis, shown as a blue dotted guide from
#                  the top of the view to its bottom through the middle of
#                  the L's bounds
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
pick_upper_left_node_of_l

# The info bar (under the Vector bar, just above the view) of a shot:
# pixels that differ from 3-node.png there.
info_from_node() {
  differing "$out/3-node.png" "$out/$1" 1300 24 60 $((top - 24))
}
xdotool key --window "$window" Right
# The pick's figures in the info bar follow the node (a one-pixel step may
# fall under the halo of the picked edge in the view).
moved() {
  d="$(info_from_node 4-moved.png)"
  [ "$d" -gt 50 ]
}
shot_until 4-moved.png moved
echo "the nudge changed $d pixels of the info bar"
[ "$d" -gt 50 ] || fail "the right arrow did not move the node"
far="$(differing "$out/3-node.png" "$out/4-moved.png" 400 300 900 600)"
[ "$far" -eq 0 ] || fail "the nudge changed the view far from the node ($far pixels)"

xdotool key --window "$window" ctrl+z
# The view round the node as before the nudge, and the moved node's
# figures gone from the info bar.
back() {
  d="$(differing "$out/3-node.png" "$out/5-back.png" 60 60 $((nodex - 30)) $((nodey - 30)))"
  i="$(differing "$out/4-moved.png" "$out/5-back.png" 1300 24 60 $((top - 24)))"
  [ "$d" -lt 8 ] && [ "$i" -gt 50 ]
}
shot_until 5-back.png back
echo "after the undo $d pixels round the node differ from before the nudge"
[ "$d" -lt 8 ] || fail "Ctrl+Z did not put the node back"
[ "$i" -gt 50 ] || fail "Ctrl+Z left the moved node's figures in the info bar"


# The L's middle: the middle of its node markers' box.
read -r bw _ bx _ < <(marks_box "$out/1-tool.png" "$out/2-letter.png" "$top")
axis=$((bx + bw / 2))
# The X Axis Mirror button: the Vector bar's third icon after "Close".
xdotool mousemove 1006 79 click 1
guide_column() { differing "$out/5-back.png" "$out/$1" 9 700 $((axis - 4)) $((top + 60)); }
guide_shown() { [ "$(guide_column 6-mirror.png)" -gt 150 ]; }
shot_until 6-mirror.png guide_shown
column="$(guide_column 6-mirror.png)"
echo "the mirror guide's pixels in the column at x $axis: $column"
[ "$column" -gt 150 ] || fail "no mirror guide through the L's middle"
aside="$(differing "$out/5-back.png" "$out/6-mirror.png" 9 700 $((axis - 60)) $((top + 60)))"
echo "changed pixels in a column beside it: $aside"
[ "$aside" -lt 40 ] || fail "the mirror guide is not through the L's middle"
exit_without_saving
echo "screenshots in $out"
