#!/usr/bin/env bash
# Trimming a picture's transparent margins from the bitmap bar: the fixture
# logo (a red disc and a blue bar) ten times larger with a transparent
# margin of 300 pixels on every side is imported, placed and selected:
#   1-bar.png      the bar of the selected picture; the selection handles
#                  lie far outside the logo
#   2-asked.png    the bar's "Trim" button asks for the alpha tolerance
#   3-trimmed.png  after Enter: the handles close in on the logo, and the
#                  disc stays where it was, at its size
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
photo="$work/photo.png"
convert "$here/tests/fixtures/bitmaps/logo.png" -scale 1000% -bordercolor none -border 300 \
  -units PixelsPerInch -density 40 "PNG32:$photo"
click_x=450
click_y=600
red="rgb(220,40,30)"

start
import_picture_selected "$photo" "$click_x" "$click_y"
shot 1-bar.png
read -r dw1 dh1 dx1 dy1 <<<"$(view_box_of "$out/1-bar.png" "$red")"
convert "$out/1-bar.png" -crop 700x600+300+200 +repage -negate "$work/view1.png"
read -r w1 h1 _ _ <<<"$(box_of "$work/view1.png" "rgb(255,255,255)")"
echo "disc before: ${dw1}x${dh1}+${dx1}+${dy1}; handles ${w1}x${h1}"
[ "$dw1" -gt 60 ] || fail "the placed logo does not show"

# The bar's "Trim" asks for the alpha tolerance; Enter takes the one shown.
xdotool mousemove 266 79 click 1
dialog="$(await_window "Trim Transparent Margins")"
shot 2-asked.png
xdotool key Return
await_closed "Trim Transparent Margins" "the tolerance dialog stayed"
xdotool mousemove 1500 950
wait_idle 30
shot 3-trimmed.png
read -r dw3 dh3 dx3 dy3 <<<"$(view_box_of "$out/3-trimmed.png" "$red")"
convert "$out/3-trimmed.png" -crop 700x600+300+200 +repage -negate "$work/view3.png"
read -r w3 h3 _ _ <<<"$(box_of "$work/view3.png" "rgb(255,255,255)")"
echo "disc after: ${dw3}x${dh3}+${dx3}+${dy3}; handles ${w3}x${h3}"
[ "$w3" -lt "$((w1 * 3 / 4))" ] && [ "$h3" -lt "$((h1 * 3 / 4))" ] ||
  fail "the handles did not close in on the logo (${w1}x${h1} to ${w3}x${h3})"
near() { [ "$1" -ge "$(($2 - 2))" ] && [ "$1" -le "$(($2 + 2))" ]; }
near "$dw3" "$dw1" && near "$dh3" "$dh1" && near "$dx3" "$dx1" && near "$dy3" "$dy1" ||
  fail "the disc moved or changed size (${dw1}x${dh1}+${dx1}+${dy1} to ${dw3}x${dh3}+${dx3}+${dy3})"

xdotool mousemove 1000 800 click 1
sleep 0.5
exit_without_saving
echo "screenshots in $out"
