#!/usr/bin/env bash
# The Delete key in the layers pane on the shipped "Sample.lm" (a copy in
# the work folder):
#   1-layers.png   the side bar's Layers tab: "LED centre line", "Letters"
#                  and "Cut"
#   2-chosen.png   a click on the name of "Cut": its line is current, the
#                  keyboard focus in the list
#   3-deleted.png  the Delete key: the list deletes its current layer, so
#                  the line of "Cut" is gone (one step, Undo is enabled)
#                  while the red letters of the layout stay
# Exits non-zero when a step or a comparison fails.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

# The pane's lines: the first at y 668, 18 pixels apart; the colour swatch
# at x 1462, the names from 1480.
line_y() { echo $((668 + 18 * $1)); }
swatch() { convert "$out/$1" -format "%[pixel:p{1462,$(line_y "$2")}]" info:; }
pixels_of() {
  convert "$out/$1" -crop 1150x700+60+60 +repage -fuzz 8% -fill black +opaque "$2" \
    -fill white -opaque "$2" -format "%[fx:int(mean*w*h)]" info:
}

start "$layout"
xdotool mousemove 1462 530 click 1
shot 1-layers.png
[ "$(swatch 1-layers.png 2)" = "srgb(0,0,192)" ] ||
  fail "the third line of the Layers tab is not Cut: $(swatch 1-layers.png 2)"
red="$(pixels_of 1-layers.png "rgb(255,0,0)")"
echo "red letter pixels: $red"

xdotool mousemove 1500 "$(line_y 2)" click 1
shot 2-chosen.png
xdotool key Delete
gone() { [ "$(swatch 3-deleted.png 2)" != "srgb(0,0,192)" ]; }
shot_until 3-deleted.png gone
[ "$(swatch 3-deleted.png 2)" != "srgb(0,0,192)" ] || fail "Delete left the layer Cut in the list"
[ "$(swatch 3-deleted.png 0)" = "srgb(0,128,192)" ] || fail "LED centre line went too"
[ "$(swatch 3-deleted.png 1)" = "srgb(192,0,0)" ] || fail "Letters went too"
after="$(pixels_of 3-deleted.png "rgb(255,0,0)")"
echo "red letter pixels after Delete: $after"
[ "$after" -gt $((red * 9 / 10)) ] || fail "Delete in the list removed the layout's letters"
exit_without_saving
