#!/usr/bin/env bash
# The start handle of a Bezier loop digitized on screen with real mouse
# events:
#   0-start.png    the empty layout
#   1-tool.png     the toolbox's on-screen digitizing button clicked, S
#                  chooses Beziers
#   2-handle.png   pressed at the loop's start and dragged up and right:
#                  the handle's band runs through the start, from the
#                  pointer's mirror image to the pointer, with its handles
#   3-moved.png    dragged on down and right: the band turned with the
#                  pointer, the first one gone without a trace
#   4-curve.png    released, a second node pressed and dragged: the
#                  Bezier's band from the start to the pointer
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

sx=700
sy=600

start_digitizing
xdotool mousemove $sx $sy
sleep 0.3
xdotool key --window "$window" s
sleep 0.5

# The press at the start and a drag up and right, held for the shot.
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((sx + step * 15)) $((sy - step * 10))
  sleep 0.1
done
shot 2-handle.png
# Both halves of the handle: towards the pointer and towards its mirror.
expect_drawn "$out/1-tool.png" "$out/2-handle.png" 110 70 $((sx + 10)) $((sy - 80)) "the handle towards the pointer" 40
expect_drawn "$out/1-tool.png" "$out/2-handle.png" 110 70 $((sx - 120)) $((sy + 10)) "the handle towards the mirror" 40

# On down and right: the band follows, the first one is erased.
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((sx + 120 - step * 5)) $((sy - 80 + step * 20))
  sleep 0.1
done
shot 3-moved.png
expect_drawn "$out/1-tool.png" "$out/3-moved.png" 70 110 $((sx + 10)) $((sy + 10)) "the turned handle" 40
expect_clean "$out/1-tool.png" "$out/3-moved.png" 90 50 $((sx + 30)) $((sy - 90)) "where the first handle ended" 3
xdotool mouseup 1
sleep 0.6

# A second node pressed and dragged: the Bezier's own band.
nx=1000
ny=450
xdotool mousemove $nx $ny
sleep 0.3
xdotool mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove $((nx + step * 12)) $((ny - step * 6))
  sleep 0.1
done
shot 4-curve.png
expect_drawn "$out/3-moved.png" "$out/4-curve.png" 200 120 $((sx + 80)) $((sy - 130)) "the Bezier's band" 40
xdotool mouseup 1
sleep 0.5
xdotool key --window "$window" Escape
sleep 0.5

exit_without_saving
echo "screenshots in $out"
