#!/usr/bin/env bash
# Quick vectorizing a placed bitmap (a black disc and a black square on
# white) in the developer mode:
#   1-bitmap-bar.png  the bitmap bar of the selected bitmap, its Quick
#                     Vectorize button shown
#   2-bar.png         that button: the Quick Vectorize bar
#   3-preview.png     a Spec Size of 4 typed and Preview: the traced disc
#                     and square beside the bitmap
#   4-done.png        Done: the trace stays, the layout tool's bar again
#   5-undone.png      Ctrl+Z: the trace gone, the bitmap as it was
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
photo="$work/shapes.png"
convert -size 480x320 xc:white -fill black -draw "circle 140,160 140,60" \
  -draw "rectangle 280,80 420,240" -units PixelsPerInch -density 10 "PNG32:$photo"
click_x=250
click_y=700

start
shot 0-start.png
import_picture_selected "$photo" "$click_x" "$click_y"
shot 1-bitmap-bar.png
# The placed bitmap with its selection marks, in screen pixels.
read -r iw ih ix iy < <(view_changed "$out/0-start.png" "$out/1-bitmap-bar.png")
echo "the bitmap ${iw}x${ih} at $ix,$iy"
[ "${iw:-0}" -gt 100 ] || fail "the bitmap does not show"
# The bitmap bar's Quick Vectorize button, right of Vectorize.
bar_before="$(screen_hash 1300 30 0 42)"
xdotool mousemove 1252 58 click 1
await_box_change "$bar_before" "Quick Vectorize showed no bar" 1300 30 0 42
park_shot 2-bar.png
# The bar's Spec Size box (its first item): 4 typed, then Preview.
xdotool mousemove 80 58 click --repeat 3 1
sleep 0.3
xdotool key --window "$window" ctrl+a
xdotool type --delay 120 "4"
xdotool key --window "$window" Tab
sleep 0.5
xdotool mousemove 418 58 click 1
sleep 1
xdotool mousemove 1500 950
wait_idle 30
shot 3-preview.png
xdotool mousemove 464 58 click 1
sleep 1
xdotool mousemove 1500 950
wait_idle 30
shot 4-done.png
xdotool windowfocus --sync "$window" || true
xdotool key ctrl+z
sleep 1
shot 5-undone.png
# The traced ink: what Preview changed lies right of the bitmap, black
# pixels there about as many as the bitmap's own; Done keeps them, Undo
# takes them away.
read -r tw th tx ty < <(view_changed "$out/2-bar.png" "$out/3-preview.png")
echo "the preview changed ${tw}x${th} at $tx,$ty"
[ "${tw:-0}" -gt 100 ] || fail "Preview showed no trace"
[ "$tx" -gt $((ix + iw - 10)) ] || fail "the trace is not beside the bitmap"
black_in() {
  convert "$1" -crop "${iw}x${ih}+$2+$iy" +repage -fx "(r < 0.2 && g < 0.2 && b < 0.2) ? 1 : 0" \
    -format "%[fx:round(mean*w*h)]" info:
}
bitmap_ink="$(black_in "$out/1-bitmap-bar.png" "$ix")"
preview="$(black_in "$out/3-preview.png" "$tx")"
done_ink="$(black_in "$out/4-done.png" "$tx")"
undone="$(black_in "$out/5-undone.png" "$tx")"
echo "black pixels: $bitmap_ink in the bitmap; beside it $preview preview, $done_ink done, $undone undone"
[ "$preview" -gt $((bitmap_ink / 2)) ] || fail "the preview's outlines hold too little ink"
[ "$done_ink" -gt $((bitmap_ink / 2)) ] || fail "Done did not keep the trace"
[ "$undone" -lt $((done_ink / 10)) ] || fail "Undo did not remove the trace"
exit_without_saving
