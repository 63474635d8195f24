#!/usr/bin/env bash
# A dimension drawn over the letter "O" ("tests/fixtures/editor/
# letter-o.lm", a copy without its slant; red, RGB 192 64 32) with the
# dimension tool and
# "Globals.DimLink" on:
#   1-start.png     the layout as opened
#   2-tool.png      Tools > Dimensions: the Dimension bar above the view
#   3-dimension.png a drag from the letter's left edge to its right edge
#                   above it: the dimension with its extension lines,
#                   arrowheads and its label, black, over the letter
#   4-moved.png     the layout tool picked from the toolbox and the letter
#                   dragged 100 pixels to the right: the dimension moved
#                   with it
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/letter-o.lm"
# Upright, so that the letter's bounds touch its outline at its left and
# right.
sed 's/hslant="0.2"/hslant="0"/' "$here/tests/fixtures/editor/letter-o.lm" >"$layout"
fill="rgb(192,64,32)"
# Inches, and dimensions tied to what they snap to.
printf "Globals.Metric: 0\nMetric: 0\nGlobals.DimLink: 1\nDimLink: 1\n" >"$LUMAFORM_DATA/Options.dat"

# The dark pixels in the band above the letter (from 90 pixels above its
# top to 3 above it): sets dw, dh and their corner dx, dy (screen pixels).
find_dimension() {
  local top=$((ly - 90))
  convert "$1" -crop "$((w + 400))x87+$((lx - 200))+$top" +repage "$work/band.png"
  # The thin lines and the label are drawn smoothed, in greys.
  read -r dw dh dx dy < <(convert "$work/band.png" -colorspace gray -threshold 70% -negate \
    -format "%@\n" info: 2>/dev/null | sed 's/[x+]/ /g')
  dx=$((dx + lx - 200))
  dy=$((dy + top))
  echo "dark above the letter: ${dw}x${dh} at $dx,$dy"
}

start "$layout"
shot 1-start.png
find_o "$out/1-start.png"
menu t d
shot 2-tool.png
# The bar above the view moves the view down: the letter anew.
find_o "$out/2-tool.png"

# From the left edge to the right edge, 40 pixels above the letter.
y=$((ly - 40))
xdotool mousemove "$lx" "$y"
sleep 0.3
xdotool mousedown 1
sleep 0.3
for step in 10 30 60 100 140; do
  xdotool mousemove $((lx + w * step / 140)) "$y"
  sleep 0.2
done
sleep 0.3
xdotool mouseup 1
shot 3-dimension.png
find_dimension "$out/3-dimension.png"
[ "$dw" -gt $((w * 3 / 4)) ] || fail "no dimension across the letter (${dw} of ${w} pixels)"
[ "$dh" -gt 12 ] || fail "the dimension has no label above its line"
start_x="$dx"

# Back to the layout tool (the toolbox's first button), then the letter
# dragged by its ring.
xdotool mousemove 21 125 click 1
wait_idle
px=$((lx + w / 12 + 2))
py=$((ly + h / 2))
xdotool mousemove "$px" "$py" mousedown 1
for step in 10 30 60 80 100; do
  xdotool mousemove $((px + step)) "$py"
  sleep 0.2
done
xdotool mouseup 1
wait_idle
# A click on empty paper drops the selection marks from the picture.
xdotool mousemove 300 905 click 1
shot 4-moved.png
old_lx="$lx"
find_o "$out/4-moved.png"
echo "the letter moved $((lx - old_lx)) pixels"
find_dimension "$out/4-moved.png"
moved=$((dx - start_x))
echo "the dimension moved $moved pixels"
[ "$moved" -gt 70 ] && [ "$moved" -lt 130 ] || fail "the dimension moved $moved pixels with the letter"

exit_without_saving
echo "screenshots in $out"
