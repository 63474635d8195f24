#!/usr/bin/env bash
# Drawing with the freehand drawing tool, with real mouse events on an
# empty layout, started from its toolbox button (no key of its own):
#   0-start.png     the empty layout
#   1-tool.png      the toolbox's Freehand Drawing button (the pencil
#                   after the fill mode buttons): the freehand drawing tool
#                   with its Freehand Drawing bar (the fitting tolerance
#                   and Apply)
#   2-path.png      a wave dragged with the mouse: one smooth path, its
#                   start and end marked
#   3-line.png      a drag with Ctrl held: one straight line
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"


start
shot 0-start.png

# The Freehand Drawing button: the last of the fresh toolbox, in its second
# column.
xdotool mousemove 50 631 click 1
wait_idle
xdotool mousemove 700 500
sleep 0.5
shot 1-tool.png
expect_drawn "$out/0-start.png" "$out/1-tool.png" 1500 50 0 40 "the Freehand Drawing bar" 100

# A wave of 40 samples, 14 pixels apart.
xdotool mousemove 300 500
sleep 0.3
xdotool mousedown 1
sleep 0.3
for i in $(seq 0 40); do
  y="$(awk -v i="$i" 'BEGIN { printf "%d", 500 - 80 * sin(i / 6) }')"
  xdotool mousemove "$((300 + 14 * i))" "$y"
  sleep 0.15
done
sleep 0.3
xdotool mouseup 1
shot 2-path.png
expect_drawn "$out/1-tool.png" "$out/2-path.png" 640 220 280 400 "the path" 300

# Ctrl held: one straight line from the press to the release.
xdotool mousemove 300 800
sleep 0.3
xdotool keydown ctrl
xdotool mousedown 1
sleep 0.3
xdotool mousemove 500 805
sleep 0.2
xdotool mousemove 800 810
sleep 0.3
xdotool mouseup 1
xdotool keyup ctrl
shot 3-line.png
expect_drawn "$out/2-path.png" "$out/3-line.png" 560 40 270 780 "the line" 100

exit_without_saving
echo "screenshots in $out"
