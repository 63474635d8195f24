#!/usr/bin/env bash
# Dragging a node of a letter with the vector edit tool and measuring across
# the letter (the shipped "Sample.lm", a copy):
#   0-start.png     the sample as it opens
#   1-tool.png      the toolbox's node-editing button: the tool and its
#                   Vector bar
#   2-letter.png    a click on the L's left edge: its node markers
#   3-node.png      a click on the L's upper-left node: the node picked, its
#                   numbers in the Vector bar
#   4-dragging.png  the node dragged 60 pixels right, the button still down:
#                   the rubber band of the two edges at the node
#   5-dropped.png   the release: the node moved, the Vector bar's X changed
#   5b-measure-tool.png  the toolbox's ruler: the measure tool and its bar
#   6-measure.png   a ruler dragged across the L, squared to the horizontal:
#                   the Measure bar and the info bar show its lengths
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
pick_upper_left_node_of_l
# The measure tool's button, under the node tool after the bar shows.
measurex=47
measurey=364

# The drag, with real button events.
xdotool mousemove "$nodex" "$nodey" mousedown 1
sleep 0.3
xdotool mousemove $((nodex + 20)) "$nodey"
sleep 0.3
xdotool mousemove $((nodex + 60)) "$nodey"
banded() {
  d="$(differing "$out/3-node.png" "$out/4-dragging.png" 120 120 $((nodex - 20)) $((nodey - 60)))"
  [ "$d" -gt 0 ]
}
shot_until 4-dragging.png banded
echo "mid-drag $d pixels changed round the new place"
[ "$d" -gt 0 ] || fail "no rubber band showed during the drag"
xdotool mouseup 1
dropped() {
  bar="$(differing "$out/3-node.png" "$out/5-dropped.png" 70 24 0 66)"
  [ "$bar" -gt 0 ]
}
shot_until 5-dropped.png dropped
echo "the Vector bar's X box: $bar pixels changed"
[ "$bar" -gt 0 ] || fail "the Vector bar's X did not follow the drag"

# The measure tool (the toolbox's ruler), a ruler dragged across the L.
xdotool mousemove "$measurex" "$measurey" click 1
shot 5b-measure-tool.png
xdotool mousemove $((stem - 10)) $((mid + 60)) mousedown 1
sleep 0.3
xdotool mousemove $((stem + 100)) $((mid + 61))
sleep 0.3
xdotool mousemove $((stem + 200)) $((mid + 62))
xdotool mouseup 1
shot 6-measure.png
# The Measure bar takes the first bar row, under the toolbar.
d="$(differing "$out/5b-measure-tool.png" "$out/6-measure.png" 700 24 0 46)"
echo "the Measure bar: $d pixels changed"
[ "$d" -gt 0 ] || fail "the Measure bar shows no length"

exit_without_saving
echo "screenshots in $out"
