#!/usr/bin/env bash
# A sign maker new to the program takes the letters of the sample in the
# data folder through the layout tool and the letter effects, by the menus,
# the bars, the keys and the layout tool's own menu:
#   1-opened.png    Ctrl+O, the sample's path typed into "Open File"
#   2-nudged.png    a click on the O, four presses of Right: the O four
#                   nudges (20 pixels) to the right; 2-back.png four Ctrl+Z:
#                   back in its place
#   3-menu.png      Tools | Options, Tools page, "Double-clicking graphic
#                   invokes appropriate tool" cleared, OK; a double-click on
#                   the O: the "Part Editing Tools" menu under the pointer
#   3-deleted.png   its Delete row: the O gone; 3-undone.png Ctrl+Z: back
#   4-shadow.png    Tools | Dynamic Shadow: the shadow below and right of
#                   the O; 4-shifted.png 20 typed into the bar's X Shift:
#                   the shadow further right; Done
#   4-undone.png    Ctrl+Z: the shadow gone in one step; 4-redone.png
#                   Ctrl+Y: back
#   5-bevel.png     Tools | 3D Bevel on the L: the letter keeps its outline
#                   (the bevel goes in, not out) and is lit from the upper
#                   left, its left edge lighter than its right; 5-done.png
#                   Done: the 3D bar gone
#   6-inline.png    Tools | Inline on the U, Leave Original cleared, -5 typed
#                   into the bar's Outline box: no "Please enter a number."
#                   left on the info bar for the good figure; 6-done.png
#                   Done: the U inset all round
#   7-contour.png   Tools | Dynamic Contour on the C, 8 typed into Offset,
#                   Done: the contour round the C
#   7-zoomed.png    View | Zoom Object: the rulers' scale is the view's (the
#                   C's height in pixels over its height on the bar)
#   8-saved.png     View | Zoom All, File | Save As "effects.kvq", Ctrl+N,
#                   Ctrl+O of it and Zoom All: 8-reopened.png shows the
#                   letters as they were saved, the L still bevelled
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
sample="$here/data/samples/sample.lyt"
saved="$work/effects.kvq"
red="rgb(255,0,0)"
blue="rgb(0,0,255)"

# The box "W H X Y" of one colour inside a part of the view ("W H X Y").
box_in() {
  convert "$1" -crop "$3x$4+$5+$6" +repage "$work/part.png"
  local w h x y
  read -r w h x y < <(box_of "$work/part.png" "$2")
  echo "$w $h $((x + $5)) $((y + $6))"
}
# The O's red box (the O alone: between the U and the C).
o_box() { box_in "$1" "$red" 220 300 520 380; }
# The black pixels (every channel below 30 %) of a box "W H X Y" of a shot.
black_in() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -separate -evaluate-sequence max -threshold 30% \
    -negate -format "%[fx:round(mean*w*h)]" info:
}
# The shadow's black pixels right of and below the O's middle (the
# selection's marks there are about 150).
shadow_pixels() { black_in "$1" 160 200 625 440; }
# The mean brightness (0 to 255) of a box "W H X Y" of a shot.
brightness() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -colorspace gray -format "%[fx:round(mean*255)]" info:
}
# The red of the status line at the foot of the window (the rule messages
# of the edit boxes are red).
status_red() { count_of "$1" "$red" 600 16 0 982; }
# The words of the pop-up menu that opened under the pointer at "X Y" of
# the shot, read by OCR.
menu_rows_text() {
  convert "$1" -crop "240x260+$2+$3" +repage -resize 200% "$work/menu.png"
  tesseract "$work/menu.png" - 2>/dev/null | tr '\n' ' '
}
# The box "W H X Y" of the reds inside a part of a shot ("W H X Y"): the
# bevelled letter's shades, without the bevel tool's light marker and
# reference box, which stand on the letter in thin black, green and dark
# red lines (taken out by a closing of the mask).
reds_box() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -fx '(r-g>0.15 && r-b>0.15) ? 0 : 1' \
    -morphology Close square:1 -format "%@\n" info: | sed 's/[x+]/ /g' | {
    read -r w h x y
    echo "$w $h $((x + $4)) $((y + $5))"
  }
}
# The number typed after a label on the property bar (its row, 45 to 70),
# read by OCR: "bar_number SHOT LABEL".
bar_number() {
  convert "$1" -crop 1000x25+0+45 +repage -resize 300% "$work/bar.png"
  tesseract "$work/bar.png" - --psm 7 2>/dev/null | sed -n "s/.*$2 *\([0-9][0-9.]*\).*/\1/p" | head -1
}
# The horizontal ruler's pixels per unit, from its first and last labels
# read by OCR with their places (the long ticks, which would read as a "1"
# or a "|" before each figure, taken out first).
ruler_scale() {
  convert "$1" -crop 1290x20+75+120 +repage -colorspace gray -negate \
    \( +clone -morphology Open rectangle:1x11 \) +swap -compose minus -composite -negate \
    -resize 300% "$work/ruler.png"
  tesseract "$work/ruler.png" - --psm 11 tsv 2>/dev/null |
    awk -F'\t' 'NR > 1 && $12 ~ /^[0-9]+$/ { n++; x[n] = $7 / 3; v[n] = $12 }
      END { if (n >= 2 && v[n] != v[1]) printf "%.4f\n", (x[n] - x[1]) / (v[n] - v[1]) }'
}
# The layout tool's pointer off the letters, then the shot.
rest_shot() {
  park_shot "$1"
}

start
open_by_keys "$sample"
rest_shot 1-opened.png
read -r ow oh ox oy < <(o_box "$out/1-opened.png")
echo "the O: ${ow}x${oh} at $ox,$oy"
[ "$ow" -gt 100 ] && [ "$oh" -gt 100 ] || fail "the sample's O is not drawn"

# The layout tool: the O selected by its ring and nudged by the arrow key.
ring_x=$((ox + 12))
ring_y=$((oy + oh / 2))
xdotool mousemove "$ring_x" "$ring_y" click 1
wait_idle
xdotool key Right Right Right Right
rest_shot 2-nudged.png
read -r nw _ nx _ < <(o_box "$out/2-nudged.png")
echo "the O nudged: at $nx (was $ox)"
[ $((nx - ox)) -ge 16 ] && [ $((nx - ox)) -le 24 ] || fail "four Right keys did not nudge the O 20 pixels"
xdotool key ctrl+z ctrl+z ctrl+z ctrl+z
rest_shot 2-back.png
read -r _ _ bx _ < <(o_box "$out/2-back.png")
[ "$bx" -eq "$ox" ] || fail "four Ctrl+Z did not put the O back ($bx, was $ox)"

# Tools | Options, Tools page: a double-click then opens the layout tool's
# menu of the graphic instead of its tool.
open_options_sheet
click_in_window "$sx" "$sy" 284 16
shot 3-options.png
click_in_window "$sx" "$sy" 30 102
click_in_window "$sx" "$sy" 394 487
await_closed Options "the Options sheet stayed open"
xdotool mousemove "$ring_x" "$ring_y" click 1
wait_idle
open="$(visible_windows)"
xdotool click --repeat 2 --delay 80 1
await_more_windows "$open" || fail "a double-click on the O opened no menu"
shot 3-menu.png
rows="$(menu_rows_text "$out/3-menu.png" "$ring_x" "$ring_y")"
echo "the menu: $rows"
[[ "$rows" == *Properties*Mirror*Cut*Copy*Delete* ]] || fail "the double-click opened no Part Editing Tools menu"
# Delete, the last row.
xdotool key Up Return
rest_shot 3-deleted.png
[ "$(count_of "$out/3-deleted.png" "$red" "$ow" "$oh" "$ox" "$oy")" -lt 50 ] ||
  fail "the menu's Delete left the O"
xdotool key ctrl+z
rest_shot 3-undone.png
[ "$(count_of "$out/3-undone.png" "$red" "$ow" "$oh" "$ox" "$oy")" -gt 5000 ] ||
  fail "Ctrl+Z did not bring the deleted O back"

# Tools | Dynamic Shadow on the O: the shadow comes at once.
xdotool mousemove "$ring_x" "$ring_y" click 1
wait_idle
open_menu t || fail "no Tools menu"
sleep 0.3
xdotool key Up Up Up Up Up Up Up Up Up Up Up Up Return
rest_shot 4-shadow.png
s1="$(shadow_pixels "$out/4-shadow.png")"
echo "the shadow: $s1 black pixels"
[ "$s1" -gt 1500 ] || fail "Dynamic Shadow gave the O no shadow"
xdotool mousemove 157 57 click --repeat 3 --delay 80 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 80 "20"
view="1300 790 70 130"
await_box_settled "$(screen_hash $view)" "the typed X Shift left the shadow where it was" $view
rest_shot 4-shifted.png
s2="$(black_in "$out/4-shifted.png" 60 200 $((ox + ow)) 440)"
s1r="$(black_in "$out/4-shadow.png" 60 200 $((ox + ow)) 440)"
echo "the shadow right of the O: $s1r black pixels, $s2 after X Shift 20"
[ "$s2" -gt $((s1r + 300)) ] || fail "X Shift 20 did not move the shadow out"
click_bar_done "$out/4-shifted.png"
xdotool key ctrl+z
rest_shot 4-undone.png
undone="$(shadow_pixels "$out/4-undone.png")"
echo "black pixels after Ctrl+Z: $undone"
[ "$undone" -lt 300 ] || fail "Ctrl+Z left the shadow"
xdotool key ctrl+y
rest_shot 4-redone.png
redone="$(shadow_pixels "$out/4-redone.png")"
echo "black pixels after Ctrl+Y: $redone"
[ "$redone" -gt 1500 ] || fail "Ctrl+Y did not bring the shadow back"

# Tools | 3D Bevel on the L (sixteen up from the end of the Tools menu).
read -r lw lh lx ly < <(box_in "$out/1-opened.png" "$red" 200 330 150 350)
echo "the L: ${lw}x${lh} at $lx,$ly"
xdotool mousemove $((lx + 25)) $((ly + 120)) click 1
wait_idle
open_menu t || fail "no Tools menu"
sleep 0.3
xdotool key Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Return
rest_shot 5-bevel.png
read -r bw bh bx by < <(reds_box "$out/5-bevel.png" 200 330 150 350)
echo "the bevelled L: ${bw}x${bh} at $bx,$by (the letter ${lw}x${lh} at $lx,$ly)"
[ "$bx" -ge $((lx - 3)) ] && [ "$by" -ge $((ly - 3)) ] && [ $((bx + bw)) -le $((lx + lw + 3)) ] ||
  fail "the 3D bevel grew the L beyond its outline"
left="$(brightness "$out/5-bevel.png" 6 150 $((lx + 2)) $((ly + 60)))"
right="$(brightness "$out/5-bevel.png" 6 150 $((lx + 45)) $((ly + 60)))"
echo "the stem's left edge: brightness $left, its right edge: $right"
[ "$left" -gt $((right + 10)) ] || fail "the bevelled L is not lit from the left"
# Done on the 3D bar: the layout tool again, its Object bar above the view.
click_bar_done "$out/5-bevel.png"
rest_shot 5-done.png
[ "$(differing "$out/5-bevel.png" "$out/5-done.png" 1300 30 0 42)" -gt 500 ] ||
  fail "Done left the 3D bar"

# Tools | Inline on the U, the original replaced, 5 mm inward typed.
read -r uw uh ux uy < <(box_in "$out/1-opened.png" "$red" 185 330 345 350)
echo "the U: ${uw}x${uh} at $ux,$uy"
xdotool mousemove $((ux + 20)) $((uy + 80)) click 1
wait_idle
open_menu t || fail "no Tools menu"
sleep 0.3
xdotool mousemove 267 476 click 1
wait_idle
shot 6-tool.png
xdotool mousemove 449 57 click 1
wait_idle
xdotool mousemove 76 57 click --repeat 3 --delay 80 1
sleep 0.3
xdotool key --delay 150 ctrl+a minus 5
wait_idle
rest_shot 6-inline.png
message="$(status_red "$out/6-inline.png")"
echo "red pixels on the status line with -5 typed: $message"
[ "$message" -lt 20 ] || fail "the info bar calls the typed -5 no number"
xdotool mousemove 1222 57 click 1
wait_idle
xdotool mousemove 1100 880 click 1
rest_shot 6-done.png
read -r iw ih ix iy < <(box_in "$out/6-done.png" "$red" 185 330 345 350)
echo "the inlined U: ${iw}x${ih} at $ix,$iy"
[ "$iw" -le $((uw - 14)) ] && [ "$iw" -ge $((uw - 28)) ] && [ "$ix" -ge $((ux + 7)) ] ||
  fail "Inline did not inset the U by 5 mm"

# Tools | Dynamic Contour on the C, 8 mm typed into Offset, Done.
read -r cw ch cx cy < <(box_in "$out/1-opened.png" "$blue" 200 200 730 430)
echo "the C: ${cw}x${ch} at $cx,$cy"
xdotool mousemove $((cx + 12)) $((cy + ch / 2)) click 1
wait_idle
menu t n
shot 7-tool.png
xdotool mousemove 67 57 click --repeat 3 --delay 80 1
sleep 0.3
xdotool key ctrl+a
view="1300 790 70 130"
old="$(screen_hash $view)"
xdotool type --delay 100 "8"
await_box_settled "$old" "the typed offset left the view as it was" $view
click_bar_done "$out/7-tool.png"
xdotool mousemove 1100 880 click 1
rest_shot 7-contour.png
ring="$(black_in "$out/7-contour.png" 14 $((ch - 20)) $((cx - 22)) $((cy + 10)))"
echo "dark pixels of the contour left of the C: $ring"
[ "$ring" -gt 15 ] || fail "no contour round the C"

# View | Zoom Object on the C: the ruler's scale against the C's width.
xdotool mousemove $((cx + 12)) $((cy + ch / 2)) click 1
wait_idle
menu v o
rest_shot 7-zoomed.png
# The C's height (the taller D, the guide beside it and the rulers' blue
# pointer mark kept out of the measure).
height_mm="$(bar_number "$out/7-zoomed.png" Height)"
read -r _ zh _ _ < <(box_in "$out/7-zoomed.png" "$blue" 880 765 340 145)
per_unit="$(ruler_scale "$out/7-zoomed.png")"
echo "zoomed: the C ${zh} pixels high, ${height_mm} on the bar; the ruler ${per_unit} pixels a unit"
[ -n "$height_mm" ] && [ -n "$per_unit" ] || fail "the bar's height or the ruler's labels do not read"
awk -v a="$zh" -v w="$height_mm" -v r="$per_unit" 'BEGIN { q = a / w / r; exit !(q > 0.95 && q < 1.05) }' ||
  fail "the rulers' scale is not the view's after Zoom Object"

# Zoom All, File | Save As "effects.kvq", Ctrl+N, Ctrl+O of it.
menu v a
xdotool mousemove 1100 880 click 1
rest_shot 8-before.png
save_as_from_menu "$saved"
rest_shot 8-saved.png
expect_layout_tables "$saved"
xdotool mousemove 700 880 click 1
wait_idle
xdotool key ctrl+n
wait_idle
open_by_keys "$saved"
menu v a
xdotool mousemove 1100 880 click 1
rest_shot 8-reopened.png
# The view, brought down to a quarter (a view placed a pixel otherwise
# after the reopen differs along every edge at full size).
for name in 8-before 8-reopened; do
  convert "$out/$name.png" -crop 1290x600+75+135 +repage -filter box -resize 25% "$work/$name.png"
done
expect_pixels "$(compare -metric AE -fuzz 10% "$work/8-before.png" "$work/8-reopened.png" null: 2>&1 || true)" -lt 1500 \
  "pixels of the quartered view that differ after the reopen" "the reopened layout shows its letters otherwise"
# The L's shading: the dark reds of the bevel, which a flat L has none of.
shading() {
  convert "$1" -crop 400x600+75+135 +repage -fx 'r > 0.2 && r < 0.8 && g < 0.15 && b < 0.15' \
    -format "%[fx:round(mean*w*h)]" info:
}
before="$(shading "$out/8-before.png")"
after="$(shading "$out/8-reopened.png")"
echo "the L's shaded pixels: $before before the save, $after after the reopen"
[ "$before" -gt 5000 ] && [ $((after * 10)) -ge $((before * 9)) ] ||
  fail "the L came back from the file without its bevel"

exit_without_saving
echo "screenshots in $out"
