#!/usr/bin/env bash
# The bitmap bar: "tests/fixtures/bitmaps/logo.png" (a red disc and a blue
# bar) scaled to 1600 x 1000 pixels at 150 dots per inch is imported,
# placed, and selected again once drawn:
#   1-bar.png      the bar shows its name, size and resolution ("DPI: 150")
#   2-typed.png    300 typed into "DPI" with Auto Apply off: the bar shows
#                  the pixel size that resolution would take, the bitmap on
#                  the layout keeps its size
#   3-applied.png  after Enter: the bitmap is half as wide and half as high
#   4-crop-box.png the bar's Crop Tool, the box's upper-left corner dragged
#                  to the photo's middle
#   5-cropped.png  after a double-click in the box: the photo cut to it,
#                  selected again
# The sizes are measured by the black selection handles around the bitmap.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
photo="$work/photo.png"
convert "$here/tests/fixtures/bitmaps/logo.png" -scale 1000% -units PixelsPerInch -density 150 \
  "PNG32:$photo"
click_x=700
click_y=560
# The "DPI" box of the bar.
dpi_x=582
dpi_y=58

start
import_picture_selected "$photo" "$click_x" "$click_y"
shot 1-bar.png
convert "$out/1-bar.png" -crop 400x300+500+420 +repage -negate "$work/view1.png"
read -r w1 h1 _ _ <<<"$(box_of "$work/view1.png" "rgb(255,255,255)")"
echo "handles before: ${w1}x${h1}"
[ "$w1" -gt 40 ] || fail "the placed bitmap shows no selection"
[ "$(box_of "$out/1-bar.png" "rgb(220,40,30)" | cut -d' ' -f1)" -gt 10 ] ||
  fail "the placed bitmap does not show"

# 300 dpi typed with Auto Apply off (the bar's default): nothing applied yet.
xdotool mousemove "$dpi_x" "$dpi_y" click --repeat 3 1
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 40 "300"
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 2-typed.png
convert "$out/2-typed.png" -crop 400x300+500+420 +repage -negate "$work/view2.png"
read -r w2 h2 _ _ <<<"$(box_of "$work/view2.png" "rgb(255,255,255)")"
echo "handles typed: ${w2}x${h2}"
[ "$w2" -eq "$w1" ] || fail "the size changed before Enter"

# Enter applies it: half as wide and half as high.
xdotool key Return
wait_idle 30
shot 3-applied.png
convert "$out/3-applied.png" -crop 400x300+500+420 +repage -negate "$work/view3.png"
read -r w3 h3 _ _ <<<"$(box_of "$work/view3.png" "rgb(255,255,255)")"
echo "handles applied: ${w3}x${h3}"
# The handles add their own 7 pixels to the box.
half_of() { [ "$((($2 - 7) * 2))" -ge "$(($1 - 7 - 3))" ] && [ "$((($2 - 7) * 2))" -le "$(($1 - 7 + 3))" ]; }
half_of "$w1" "$w3" || fail "the width did not halve (${w1} to ${w3})"
half_of "$h1" "$h3" || fail "the height did not halve (${h1} to ${h3})"
# The bar's Crop Tool, the box's upper-left corner dragged to the photo's
# middle and a double-click in the box crop the photo to it.
read -r _ _ x3 y3 <<<"$(box_of "$work/view3.png" "rgb(255,255,255)")"
# The photo's corners on the screen, inside its handles.
left=$((500 + x3 + 4))
top=$((420 + y3 + 4))
right=$((left + w3 - 8))
bottom=$((top + h3 - 8))
xdotool mousemove 1052 58 click 1
wait_idle
# The box's upper-left corner dragged to the photo's middle.
xdotool mousemove "$left" "$top" sleep 0.3 mousedown 1 sleep 0.2 \
  mousemove "$(((3 * left + right) / 4))" "$(((3 * top + bottom) / 4))" sleep 0.2 \
  mousemove "$(((left + right) / 2))" "$(((top + bottom) / 2))" sleep 0.2 mouseup 1
shot 4-crop-box.png
xdotool mousemove "$(((left + 3 * right) / 4))" "$(((top + 3 * bottom) / 4))" click --repeat 2 --delay 80 1
wait_idle
xdotool mousemove 1000 800 click 1
sleep 0.5
xdotool mousemove "$(((left + 3 * right) / 4))" "$(((top + 3 * bottom) / 4))" click 1
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 5-cropped.png
convert "$out/5-cropped.png" -crop 400x300+500+420 +repage -negate "$work/view5.png"
read -r w5 h5 _ _ <<<"$(box_of "$work/view5.png" "rgb(255,255,255)")"
echo "handles cropped: ${w5}x${h5}"
[ "$w5" -gt 7 ] && [ "$w5" -lt "$((w3 - 6))" ] && [ "$h5" -gt 7 ] && [ "$h5" -lt "$((h3 - 3))" ] ||
  fail "the crop did not cut the photo to the box (${w3}x${h3} to ${w5}x${h5})"

# The keyboard back to the layout before the menus.
xdotool mousemove 1000 800 click 1
sleep 0.5
exit_without_saving
echo "screenshots in $out"
