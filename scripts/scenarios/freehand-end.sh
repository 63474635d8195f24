#!/usr/bin/env bash
# The freehand LED tool ended with the layout tool's button leaves the
# layout as it was, on the shipped "sample.lyt" (a copy):
#   0-start.png    the sample as opened
#   1-letter.png   the L clicked (selected)
#   2-tool.png     F2: the tool runs on the L, its bar above the view
#   3-ended.png    the toolbox's layout tool button: the tool ends
# Fails when the tool did not start (nothing changed with F2) or when the
# window after the tool's end differs from 1-letter.png.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start "$layout"
shot 0-start.png
find_l "$out/0-start.png"
xdotool mousemove $((70 + x + hit + 2)) $((70 + row)) click 1
sleep 1
shot 1-letter.png
xdotool key --window "$window" F2
sleep 3
shot 2-tool.png
started="$(differing "$out/1-letter.png" "$out/2-tool.png" 1600 1000 0 0)"
echo "pixels that changed with F2: $started"
[ "$started" -gt 2000 ] || fail "the freehand tool did not start ($started pixels changed)"
# The layout tool: the toolbox's first button, above the node-editing one.
xdotool mousemove 21 70 click 1
sleep 3
# The pointer off the toolbox, where it was for 1-letter.png.
xdotool mousemove $((70 + x + hit + 2)) $((70 + row))
sleep 1
shot 3-ended.png
left="$(differing "$out/1-letter.png" "$out/3-ended.png" 1600 1000 0 0)"
echo "pixels that differ from before F2: $left"
[ "$left" -eq 0 ] || fail "the layout after the tool's end differs from before F2 ($left pixels)"
exit_without_saving
echo "screenshots in $out"
