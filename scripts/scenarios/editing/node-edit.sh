#!/usr/bin/env bash
# Editing a letter node by node with the vector edit tool (the shipped
# "Sample.lm", a copy):
#   0-start.png    the sample as it opens
#   1-tool.png     the toolbox's node-editing button clicked: the tool runs
#   2-letter.png   a click on the L's left edge: the L's node markers show
#                  and the edge is highlighted
#   3-node.png     a click on the L's upper-left node: the node is picked
#   4-moved.png    the right arrow: the node one pixel to the right
#   5-back.png     Ctrl+Z: the node back where it was
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
pick_upper_left_node_of_l

xdotool key --window "$window" Right
moved() {
  d="$(differing "$out/3-node.png" "$out/4-moved.png" 60 60 $((nodex - 30)) $((nodey - 30)))"
  [ "$d" -gt 0 ]
}
shot_until 4-moved.png moved
echo "the nudge changed $d pixels round the node"
[ "$d" -gt 0 ] || fail "the right arrow did not move the node"
far="$(differing "$out/3-node.png" "$out/4-moved.png" 400 300 900 600)"
[ "$far" -eq 0 ] || fail "the nudge changed the view far from the node ($far pixels)"

xdotool key --window "$window" ctrl+z
back() {
  d="$(differing "$out/3-node.png" "$out/5-back.png" 60 60 $((nodex - 30)) $((nodey - 30)))"
  [ "$d" -lt 8 ]
}
shot_until 5-back.png back
echo "after the undo $d pixels round the node differ from before the nudge"
[ "$d" -lt 8 ] || fail "Ctrl+Z did not put the node back"
b="$(differing "$out/4-moved.png" "$out/5-back.png" 60 60 $((nodex - 30)) $((nodey - 30)))"
[ "$b" -gt 0 ] || fail "Ctrl+Z changed nothing round the node"

exit_without_saving
echo "screenshots in $out"
