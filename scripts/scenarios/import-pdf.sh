#!/usr/bin/env bash
# File > Import of a PDF logo ("tests/fixtures/pdf/logo.pdf", made by
# make_logo.py there: a red circle and a blue "CutContour" square):
#   1-import.png     the Import dialog with the file's path typed
#   2-following.png  after Open: the hidden group's frame follows the mouse
#   3-placed.png     after a click at (700, 560): circle and square lie on
#                    the page, the artwork's lower-left corner at the click
#   4-escaped.png    a second import of the file ended with Escape: the
#                    layout is as it was
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
logo="$work/logo.pdf"
cp "$here/tests/fixtures/pdf/logo.pdf" "$logo"
click_x=700
click_y=560

# Imports the logo through the File menu's Import dialog.
import_logo() {
  menu f i
  dialog="$(other_window Import)"
  [ -n "$dialog" ] || fail "File | Import opened no dialog"
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$logo"
  [ -z "${1:-}" ] || shot "$1"
  xdotool key Return
  sleep 3
  [ -z "$(other_window Import)" ] || fail "the Import dialog stayed open"
  [ -z "$(other_window)" ] || fail "the import showed a message"
}

start
import_logo 1-import.png
xdotool mousemove 600 400 sleep 0.3 mousemove "$click_x" "$click_y"
shot 2-following.png
# The group stays hidden while it follows the mouse.
[ "$(count_of "$out/2-following.png" "rgb(219,41,31)" 1200 800 170 140)" -lt 20 ] ||
  fail "the circle shows before the click"
xdotool click 1
sleep 1
xdotool mousemove 1500 950
shot 3-placed.png

# The red circle reaches down to the clicked row and starts at the clicked
# column; the blue square lies right of it. The view alone is searched.
convert "$out/3-placed.png" -crop 1200x800+170+140 +repage "$work/view.png"
read -r w h x y <<<"$(box_of "$work/view.png" "rgb(219,41,31)")"
x=$((x + 170))
y=$((y + 140))
echo "red circle: ${w}x${h} at $x,$y (click at $click_x,$click_y)"
[ "$w" -gt 20 ] && [ "$h" -gt 20 ] || fail "no red circle on the page"
[ "$x" -ge $((click_x - 4)) ] && [ "$x" -le $((click_x + 4)) ] ||
  fail "the circle does not start at the click"
[ $((y + h)) -ge $((click_y - 4)) ] && [ $((y + h)) -le $((click_y + 4)) ] ||
  fail "the circle does not reach down to the click"
read -r bw bh bx by <<<"$(box_of "$work/view.png" "rgb(31,61,219)")"
bx=$((bx + 170))
by=$((by + 140))
echo "blue square: ${bw}x${bh} at $bx,$by"
[ "$bw" -gt 20 ] && [ "$bh" -gt 20 ] || fail "no blue square on the page"
[ "$bx" -gt $((x + w)) ] || fail "the blue square is not right of the circle"

# Escape while the second import follows the mouse leaves the layout as
# it was.
import_logo
xdotool mousemove 400 300 sleep 0.3 mousemove 500 350
sleep 0.5
xdotool key Escape
sleep 1
xdotool mousemove 1500 950
shot 4-escaped.png
changed="$(differing "$out/3-placed.png" "$out/4-escaped.png" 1200 800 170 140)"
echo "pixels changed by the cancelled import: $changed"
[ "$changed" -lt 50 ] || fail "the cancelled import left something on the page"

menu f x
question="$(other_window)"
[ -n "$question" ] && xdotool key --window "$question" alt+n
wait_end
echo "screenshots in $out"
