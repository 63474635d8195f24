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
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

start "$layout"
shot 0-start.png
find_l "$out/0-start.png"
stem=$((70 + x + hit))
mid=$((70 + row))
echo "the L's left edge at $stem,$mid"

# The node-editing button: the toolbox's second, under the layout tool.
xdotool mousemove 21 95 click 1
shot 1-tool.png
read -r tw th tx ty < <(changed_box "$out/0-start.png" "$out/1-tool.png")
echo "the tool's start changed ${tw}x${th} at $tx,$ty"

# The tool's Vector bar shows above the view, whose top moves down to
# about y 130.
top=130
xdotool mousemove "$stem" "$mid" click 1
shot 2-letter.png
read -r lw lh lx ly < <(marks_box "$out/1-tool.png" "$out/2-letter.png" "$top")
echo "the L's node markers: ${lw}x${lh} at $lx,$ly"
[ "$lw" -gt 20 ] && [ "$lh" -gt 20 ] || fail "the click on the L showed no node markers"
[ "$lx" -le "$stem" ] && [ $((lx + lw)) -gt "$stem" ] ||
  fail "the node markers are not round the L's left edge"

# The L's upper-left node: the top marker of its left edge, found in the
# changed pixels of a narrow column round the edge.
marks_box "$out/1-tool.png" "$out/2-letter.png" "$top" >/dev/null
convert "$work/marks.png" -crop "13x880+$((stem - 6 - 70))+0" +repage "$work/column.png"
read -r nw nh nx ny < <(convert "$work/column.png" -format "%@\n" info: | sed 's/[x+]/ /g')
[ "$nw" -gt 0 ] || fail "no node markers on the L's left edge"
nodex="$stem"
nodey=$((top + ny + nh / 2))
echo "the upper-left node at $nodex,$nodey"
xdotool mousemove "$nodex" "$nodey" click 1
shot 3-node.png
d="$(differing "$out/2-letter.png" "$out/3-node.png" 160 160 $((nodex - 80)) $((nodey - 80)))"
echo "the pick changed $d pixels round the node"
[ "$d" -gt 0 ] || fail "the click on the node changed nothing round it"

xdotool key --window "$window" Right
shot 4-moved.png
d="$(differing "$out/3-node.png" "$out/4-moved.png" 60 60 $((nodex - 30)) $((nodey - 30)))"
echo "the nudge changed $d pixels round the node"
[ "$d" -gt 0 ] || fail "the right arrow did not move the node"
far="$(differing "$out/3-node.png" "$out/4-moved.png" 400 300 900 600)"
[ "$far" -eq 0 ] || fail "the nudge changed the view far from the node ($far pixels)"

xdotool key --window "$window" ctrl+z
shot 5-back.png
d="$(differing "$out/3-node.png" "$out/5-back.png" 60 60 $((nodex - 30)) $((nodey - 30)))"
echo "after the undo $d pixels round the node differ from before the nudge"
[ "$d" -lt 8 ] || fail "Ctrl+Z did not put the node back"
b="$(differing "$out/4-moved.png" "$out/5-back.png" 60 60 $((nodex - 30)) $((nodey - 30)))"
[ "$b" -gt 0 ] || fail "Ctrl+Z changed nothing round the node"

menu f x
question="$(other_window)"
[ -n "$question" ] && xdotool key --window "$question" alt+n
wait_end
echo "screenshots in $out"
