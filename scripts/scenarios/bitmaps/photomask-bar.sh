#!/usr/bin/env bash
# The photomask bar: "tests/fixtures/bitmaps/logo.png" (a red disc and a
# blue bar on white) scaled up, imported, placed and selected:
#   1-bitmap.png    the placed bitmap, selected, and the Effects toolbar
#   2-photomask.png its Photomask button twice: the bitmap made a
#                   photomask, then its tool with the Photomask bar
#   3-shifted.png   a horizontal shift typed into the bar's first box: the
#                   image's ink moves right inside its mask
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
photo="$work/logo.png"
convert "$here/tests/fixtures/bitmaps/logo.png" -scale 1000% -units PixelsPerInch -density 150 \
  "PNG32:$photo"

start
import_picture_selected "$photo" 700 560
show_effects_toolbar 1-bitmap.png
# The Effects toolbar's seventh button, Photomask: the first press makes
# the bitmap a photomask, the second starts its tool and bar.
xdotool mousemove 263 124 click 1
wait_idle
xdotool mousemove 263 124 click 1
wait_idle
park_shot 2-photomask.png
# The red disc's box in the view before the shift.
view_red() {
  convert "$1" -crop 1150x785+150+140 +repage "$work/view.png"
  box_of "$work/view.png" "rgb(220,40,30)"
}
read -r w0 h0 x0 y0 <<<"$(view_red "$out/2-photomask.png")"
echo "red disc ${w0}x${h0} at $x0,$y0"
[ "$w0" -gt 5 ] || fail "the photomask's image does not show"
# 50 (mm, the unit shown) typed into the first box, the horizontal shift.
xdotool mousemove 30 57 click --repeat 3 --delay 80 1
sleep 0.3
xdotool key --delay 100 ctrl+a 5 0 Tab
wait_idle
park_shot 3-shifted.png
read -r w1 h1 x1 y1 <<<"$(view_red "$out/3-shifted.png")"
echo "red disc after the shift: ${w1}x${h1} at $x1,$y1"
[ "$x1" -gt $((x0 + 5)) ] || fail "the typed shift did not move the image right"
[ "$((y1 - y0))" -le 3 ] && [ "$((y0 - y1))" -le 3 ] || fail "the image moved up or down"
exit_without_saving
