#!/usr/bin/env bash
# The block shadow on the shipped sample's L (a copy of "Sample.lm"):
#   0-start.png    the sample as it opens
#   1-shadow.png   the L selected, Tools | Shadow: the "Shadow" bar above
#                  the view
#   2-shifted.png  a horizontal shift typed into the bar's "Hs:" box: the
#                  live preview shows the shadow's outline right of the
#                  L's foot, where the page showed no red before
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_sample_find_l
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
sleep 0.5
# Shadow is the eighth item from the bottom of the Tools menu.
menu t Up Up Up Up Up Up Up Up Up Return
shot 1-shadow.png
# The "Hs:" box, found by its label's place on the bar.
xdotool mousemove 285 57 click 1
sleep 0.3
xdotool key --window "$window" ctrl+a
xdotool type --delay 150 "40"
shot 2-shifted.png
# Reddish outline pixels between the L's foot and the U, in a box placed
# from the red letters' box (left of the L, bottom of the letters) that
# find_l measured on 0-start.png. The outline is thin and anti-aliased over
# the blue page, so a pixel counts when its red clearly exceeds its green
# (the page's blues never do): a line that falls between two pixel columns
# shows as two dim columns, not one bright one.
reddish() {
  convert "$1" -crop "40x60+$((70 + x + 230))+$((70 + y + h - 47))" +repage \
    -fx 'r > 0.25 && r - g > 0.12 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:
}
[ "$(reddish "$out/1-shadow.png")" -eq 0 ] || fail "red right of the L before the shift"
[ "$(reddish "$out/2-shifted.png")" -gt 20 ] || fail "no shadow right of the L after the shift"
