#!/usr/bin/env bash
# The layers pane on the shipped "Sample.lm" (a copy in the work folder):
#   1-start.png   the main window on the sample layout
#   2-layers.png  the side bar's Layers tab: "LED centre line", "Letters"
#                 and "Cut", each with its eye, lock, fold and colour, above
#                 the four LED layers the load adds
#   3-hidden.png  a click on the eye of "Letters": its red letters are gone
#                 from the layout and the eye is closed
#   4-moved.png   "Cut", the third layer, dragged onto the first: it lands
#                 below it, second
#   5-top.png     dragged again onto the layer directly above it: the two
#                 swap and "Cut" is on top
# The layers' order is read from their colour swatches. Exits non-zero
# when a step or a comparison fails.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

# The pane's lines: the first at y 668, 18 pixels apart; the eye column at
# x 1413, the colour swatch at 1462, the names from 1480.
line_y() { echo $((668 + 18 * $1)); }
swatch() { convert "$out/$1" -format "%[pixel:p{1462,$(line_y "$2")}]" info:; }
red_pixels() {
  convert "$out/$1" -crop 1150x700+60+60 +repage -fuzz 8% -fill black +opaque "rgb(255,0,0)" \
    -fill white -opaque "rgb(255,0,0)" -format "%[fx:int(mean*w*h)]" info:
}
drag_line() {
  xdotool mousemove 1500 "$(line_y "$1")" mousedown 1
  sleep 0.2
  local y0 y1 y
  y0="$(line_y "$1")"
  y1="$(line_y "$2")"
  for step in 1 2 3 4 5 6; do
    y=$((y0 + (y1 - y0) * step / 6))
    xdotool mousemove 1500 "$y"
    sleep 0.1
  done
  xdotool mouseup 1
}
order() { echo "$(swatch "$1" 0) $(swatch "$1" 1) $(swatch "$1" 2)"; }

start "$layout"
shot 1-start.png
xdotool mousemove 1462 530 click 1
shot 2-layers.png
[ "$(order 2-layers.png)" = "srgb(0,128,192) srgb(192,0,0) srgb(0,0,192)" ] ||
  fail "the Layers tab does not list LED centre line, Letters and Cut: $(order 2-layers.png)"
before="$(red_pixels 2-layers.png)"
echo "red letter pixels: $before"
[ "$before" -gt 20000 ] || fail "no red letters on the screen"

xdotool mousemove 1413 "$(line_y 1)" click 1
hidden() { [ "$(red_pixels 3-hidden.png)" -lt 1000 ]; }
shot_until 3-hidden.png hidden
after="$(red_pixels 3-hidden.png)"
echo "red letter pixels with the eye of Letters closed: $after"
[ "$after" -lt 1000 ] || fail "the letters are still drawn with their layer hidden"

drag_line 2 0
shot 4-moved.png
[ "$(order 4-moved.png)" = "srgb(0,128,192) srgb(0,0,192) srgb(192,0,0)" ] ||
  fail "Cut dropped on the first layer is not second: $(order 4-moved.png)"
drag_line 1 0
shot 5-top.png
[ "$(order 5-top.png)" = "srgb(0,0,192) srgb(0,128,192) srgb(192,0,0)" ] ||
  fail "Cut dropped on the layer above it is not on top: $(order 5-top.png)"
exit_without_saving
