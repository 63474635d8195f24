#!/usr/bin/env bash
# Ending the freehand LED tool with the layout tool's button leaves the
# layout clean, on the shipped "sample.lyt" (a copy):
#   0-start.png    the sample as opened
#   1-letter.png   the L clicked
#   2-tool.png     F2: the tool runs on the L (made an LED letter: no fill,
#                  a black outline), its bar above the view
#   3-ended.png    the toolbox's layout tool button: the tool ends, its bar
#                  goes, nothing stays selected or marked
#   4-clicked.png  a click on the empty page below the letters
# Fails when F2 starts no tool, when the bar stays after the end, or when
# that click changes the view: the tool's end left nothing selected, marked
# or drawn.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

# The layout tool: the toolbox's first button.
layout_tool() {
  xdotool mousemove 20 124 click 1
  wait_idle 30
  # The pointer back off the toolbox.
  xdotool mousemove 1500 900
}

start_find_l
lx=$((70 + x + hit + 2))
ly=$((70 + row))
xdotool mousemove "$lx" "$ly" click 1
shot 1-letter.png
xdotool key --window "$window" F2
shot 2-tool.png
started="$(differing "$out/1-letter.png" "$out/2-tool.png" 1600 1000 0 0)"
echo "pixels that changed with F2: $started"
[ "$started" -gt 2000 ] || fail "the freehand tool did not start ($started pixels changed)"
layout_tool
shot 3-ended.png
# The toolbox stands where it stood at the start, and the bar rows above
# the view show the LED Tools bar again as at the start.
expect_pixels "$(differing "$out/0-start.png" "$out/3-ended.png" 60 700 0 60)" -lt 200 \
  "toolbox pixels that differ from the start" "the tool's bar stayed after its end"
expect_pixels "$(differing "$out/0-start.png" "$out/3-ended.png" 1000 60 0 40)" -lt 200 \
  "bar pixels that differ from the start" "the tool's bar stayed after its end"

# A click on the empty page below the letters: nothing was left selected
# or drawn by the tool, so the view below the LED Tools bar stays as it is
# (the bar's buttons follow the selection); the rulers, which mark where the
# pointer was, are left out.
xdotool mousemove 700 760 click 1
wait_idle 30
xdotool mousemove 1500 900
shot 4-clicked.png
left="$(differing "$out/3-ended.png" "$out/4-clicked.png" 1280 770 90 148)"
echo "view pixels that a click on the empty page changed: $left"
[ "$left" -eq 0 ] || fail "the tool left a selection or a mark in the view ($left pixels)"
exit_without_saving
echo "screenshots in $out"
