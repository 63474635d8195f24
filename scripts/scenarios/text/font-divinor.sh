#!/usr/bin/env bash
# The Font Divinor on a photographed sign, with real mouse and keys: a
# picture of "SALE" set in Liberation Sans (a TrueType font the font list
# offers) imported, placed and selected:
#   1-bitmap-bar.png  the bitmap bar of the selected picture
#   2-tool.png        its Font Divinor button: the Font Divinor bar
#   3-boxed.png       the "S" and the "A" boxed and typed
#   4-dialog.png      Enter: the progress window "Font Divinor" with its best
#                     matches
#   5-placed.png      Close: the amber outlines of "S" and "A" in the font
#                     found set over the picture's first two letters
# Fails when the button starts no tool, when no progress window comes or it
# lists no match, or when Close places no amber outlines over the picture.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
photo="$work/sale.png"
convert -size 1600x500 xc:white -font "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf" \
  -pointsize 340 -fill black -annotate +60+380 "SALE" -units PixelsPerInch -density 150 \
  "PNG32:$photo"
click_x=500
click_y=500

start
import_picture_selected "$photo" "$click_x" "$click_y"
# View > Zoom Object: the picture fills the view.
menu v o
sleep 1
xdotool mousemove 1500 950
wait_idle 30
shot 1-bitmap-bar.png
# The bitmap bar's Font Divinor button, two right of Vectorize.
xdotool mousemove 1243 57 click 1
sleep 1
xdotool mousemove 1500 950
wait_idle 30
shot 2-tool.png

# The letters as the view shows them: the black pixels inside the page.
# (Cut below the ruler: its ticks are dark too.)
convert "$out/2-tool.png" -crop 1150x680+150+160 +repage -colorspace gray -threshold 50% \
  -negate "$work/ink.png"
read -r iw ih ix iy < <(convert "$work/ink.png" -format "%@\n" info: | sed 's/[x+]/ /g')
iy=$((iy + 20))
echo "the picture's letters: ${iw}x${ih} at $ix,$iy in the view"
[ "$iw" -gt 100 ] || fail "the picture does not show"
# The first two letters lie in the first half of the word: each boxed
# loosely by a drag, then typed.
letter_w=$((iw / 4))
box_letter() {
  local left=$((150 + ix + $1 * letter_w - 6)) top=$((140 + iy - 8))
  local right=$((left + letter_w + 4)) bottom=$((140 + iy + ih + 8))
  xdotool mousemove "$left" "$top" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove "$(((left + right) / 2))" "$(((top + bottom) / 2))" sleep 0.2 \
    mousemove "$right" "$bottom" sleep 0.2 mouseup 1
  sleep 0.5
  xdotool type --delay 80 "$2"
  sleep 0.5
}
box_letter 0 S
box_letter 1 A
xdotool mousemove 1500 950
wait_idle 30
shot 3-boxed.png
xdotool key Return
dialog="$(await_window "Font Divinor")"
[ -n "$dialog" ] || fail "Enter opened no progress window"
sleep 2
wait_idle 120
shot 4-dialog.png
# The window's list of best matches holds entries (dark text in its list).
read -r dx dy < <(xdotool getwindowgeometry "$dialog" | awk '/Position/ {print $2}' | tr ',' ' ')
convert "$out/4-dialog.png" -crop "200x84+$((dx + 12))+$((dy + 108))" +repage -colorspace gray \
  -threshold 50% -negate "$work/list.png"
listed="$(convert "$work/list.png" -format "%[fx:round(mean*w*h)]" info:)"
echo "dark pixels in the best-matches list: $listed"
[ "$listed" -gt 30 ] || fail "the progress window lists no match"

# Close: the letters set over the picture in the font found, as outlines
# without fill in the amber line colour the letters are given.
press_in "$dialog" Escape
for _ in $(seq 1 20); do
  [ -z "$(other_window "Font Divinor")" ] && break
  sleep 0.5
done
[ -z "$(other_window "Font Divinor")" ] || fail "Close did not close the progress window"
xdotool mousemove 1500 950
wait_idle 30
shot 5-placed.png
convert "$out/5-placed.png" -crop 1150x680+150+160 +repage \
  -fx "(r > 0.85 && g > 0.55 && g < 0.85 && b < 0.25) ? 1 : 0" "$work/outlines.png"
read -r aw ah ax ay < <(convert "$work/outlines.png" -format "%@\n" info: | sed 's/[x+]/ /g')
ay=$((ay + 20))
echo "amber letter outlines: ${aw}x${ah} at $ax,$ay; the two sampled letters from $ix,$iy"
[ "$aw" -gt 40 ] && [ "$ah" -gt 40 ] || fail "Close placed no letter outlines"
[ "$ax" -ge $((ix - 20)) ] && [ "$ax" -le $((ix + 20)) ] && [ "$aw" -le $((iw * 2 / 3)) ] ||
  fail "the outlines do not lie over the two sampled letters"
echo "screenshots in $out"
