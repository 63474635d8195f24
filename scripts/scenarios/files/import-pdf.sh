#!/usr/bin/env bash
# File > Import of a PDF logo ("tests/fixtures/pdf/logo.pdf", made by
# make_logo.py there: a red circle and a blue "CutContour" square):
#   0-first.png      the first import into the empty layout: the logo
#                    lands at once near the layout's origin
#   1-preview.png    the second import: the logo selected in the Import
#                    dialog, its page in the preview pane
#   1-import.png     the second import: the Import dialog with the path
#   2-following.png  after Open: the hidden group's frame follows the mouse
#   3-placed.png     after a click at (700, 560): circle and square lie on
#                    the page, the artwork's lower-left corner at the click
#   4-escaped.png    a third import ended with Escape: the layout is as it
#                    was
#   5-dragged.png    a fourth import pressed at (800, 700) and dragged to
#                    (1000, 600) with the button held: the logo lands sized
#                    to the drag, its lower-left corner at the press
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
logo="$work/logo.pdf"
cp "$here/tests/fixtures/pdf/logo.pdf" "$logo"
click_x=700
click_y=560

# Imports the logo through the File menu's Import dialog.
import_logo() {
  menu f i
  dialog="$(await_window Import)"
  [ -n "$dialog" ] || fail "File | Import opened no dialog"
  if [ -n "${2:-}" ]; then
    # Selecting the logo in the file list previews its page; the name
    # field takes the path again.
    xdotool mousemove 419 222 click 1
    shot "$2"
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    # The page picture, 941 and 74 pixels into the dialog.
    preview_x=$((X + 941))
    preview_y=$((Y + 74))
    xdotool mousemove 788 724 click 1
  fi
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$logo"
  [ -z "${1:-}" ] || shot "$1"
  xdotool key Return
  wait_idle 30
  [ -z "$(other_window Import)" ] || fail "the Import dialog stayed open"
  # The square's "CutContour" colour brings the print/cut question; No
  # keeps the artwork as it is.
  question="$(await_window)"
  [ -n "$question" ] || fail "the cut-contour question was not asked"
  press_in "$question" alt+n
  wait_idle
  [ -z "$(other_window)" ] || fail "the import showed a further message"
}

start
import_logo
# The logo is small on the page: View > Zoom All shows it, and the wheel
# steps back out to leave room for the next one.
menu v a
xdotool mousemove 300 800
for _ in $(seq 1 "${ZOOM_STEPS:-3}"); do
  xdotool click 5
  sleep 0.4
done
park_shot 0-first.png
[ "$(count_of "$out/0-first.png" "rgb(219,41,31)" 1300 845 80 80)" -gt 20 ] ||
  fail "the first logo does not show near the origin"

import_logo 1-import.png 1-preview.png
# The preview pane shows the logo's red circle.
red_preview="$(count_of "$out/1-preview.png" "rgb(219,41,31)" 180 140 "$preview_x" "$preview_y")"
echo "red pixels in the preview: $red_preview"
[ "$red_preview" -gt 100 ] || fail "the Import dialog shows no preview of the logo"
xdotool mousemove 600 400 sleep 0.3 mousemove "$click_x" "$click_y"
shot 2-following.png
# The group stays hidden while it follows the mouse: the red of the first
# logo is all there is.
red_first="$(count_of "$out/0-first.png" "rgb(219,41,31)" 1300 845 80 80)"
red_following="$(count_of "$out/2-following.png" "rgb(219,41,31)" 1300 845 80 80)"
echo "red pixels: $red_first with the first logo, $red_following while placing"
[ $((red_following - red_first)) -lt 20 ] || fail "the circle shows before the click"
xdotool click 1
wait_idle
park_shot 3-placed.png

# Right of the click (the first logo lies left of it) the red circle
# starts at the clicked column and reaches down to the clicked row; the
# blue square lies right of it. The view alone is searched.
left=$((click_x - 4))
convert "$out/3-placed.png" -crop "$((1370 - left))x800+$left+140" +repage "$work/view.png"
read -r w h x y <<<"$(box_of "$work/view.png" "rgb(219,41,31)")"
x=$((x + left))
y=$((y + 140))
echo "red circle: ${w}x${h} at $x,$y (click at $click_x,$click_y)"
[ "$w" -gt 20 ] && [ "$h" -gt 20 ] || fail "no red circle at the click"
[ "$x" -le $((click_x + 4)) ] || fail "the circle does not start at the click"
[ $((y + h)) -ge $((click_y - 4)) ] && [ $((y + h)) -le $((click_y + 4)) ] ||
  fail "the circle does not reach down to the click"
right=$((x + w))
convert "$out/3-placed.png" -crop "$((1370 - right))x800+$right+140" +repage "$work/right.png"
read -r bw bh bx by <<<"$(box_of "$work/right.png" "rgb(31,61,219)")"
bx=$((bx + right))
by=$((by + 140))
echo "blue square: ${bw}x${bh} at $bx,$by"
[ "$bw" -gt 20 ] && [ "$bh" -gt 20 ] || fail "no blue square right of the circle"
[ $((by + bh)) -le $((click_y + 4)) ] || fail "the square lies below the click"

# Escape while the second import follows the mouse leaves the layout as
# it was.
escape_second_import import_logo

# A drag with the button held sizes the artwork: 200 pixels wide (the
# clicked one is more than twice that at this zoom), so the circle, half
# the logo's width, is about 100 pixels across.
import_logo
xdotool mousemove 800 700 sleep 0.3 mousedown 1 sleep 0.3 mousemove 900 650 sleep 0.3 \
  mousemove 1000 600 sleep 0.3 mouseup 1
wait_idle
park_shot 5-dragged.png
# Below the clicked logo, right of the first one.
convert "$out/5-dragged.png" -crop "570x220+790+580" +repage "$work/dragged.png"
read -r dw dh dx dy <<<"$(box_of "$work/dragged.png" "rgb(219,41,31)")"
dx=$((dx + 790))
dy=$((dy + 580))
echo "dragged red circle: ${dw}x${dh} at $dx,$dy (first one ${w}x${h})"
[ "$dw" -ge 90 ] && [ "$dw" -le 112 ] && [ "$dh" -ge 90 ] && [ "$dh" -le 112 ] ||
  fail "the dragged logo is not sized to the drag"
[ "$dx" -ge 796 ] && [ "$dx" -le 806 ] || fail "the dragged logo does not start at the press"
[ $((dy + dh)) -ge 694 ] && [ $((dy + dh)) -le 704 ] ||
  fail "the dragged logo does not reach down to the press"

exit_without_saving
echo "screenshots in $out"
