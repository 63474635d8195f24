#!/usr/bin/env bash
# File > Import of a picture ("tests/fixtures/bitmaps/logo.png", made by
# make_logo.py there: a red disc and a blue bar on a transparent margin),
# given 2 pixels an inch so that its own size, 80 x 50 inches, shows large
# on the page:
#   1-import.png     the Import dialog with the picture's path typed
#   2-following.png  after Open: the picture follows the mouse
#   3-placed.png     after a click at (700, 560): the picture lies on the
#                    page with its lower-left corner at the clicked place
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
logo="$work/logo.png"
convert "$here/tests/fixtures/bitmaps/logo.png" -units PixelsPerInch -density 2 "PNG32:$logo"
click_x=700
click_y=560

start
menu f i
dialog="$(await_window Import)"
[ -n "$dialog" ] || fail "File | Import opened no dialog"
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$logo"
shot 1-import.png
xdotool key Return
wait_idle 30
[ -z "$(other_window Import)" ] || fail "the Import dialog stayed open"
[ -z "$(other_window)" ] || fail "the import showed a message"
xdotool mousemove 600 400 sleep 0.3 mousemove "$click_x" "$click_y"
shot 2-following.png
xdotool click 1
wait_idle
park_shot 3-placed.png

# The red disc lies above and to the right of the click, within the
# picture's width, and reaches down to the clicked row. The view alone is
# searched (the palette and the tool icons hold red too).
convert "$out/3-placed.png" -crop 1200x785+170+140 +repage "$work/view.png"
read -r w h x y <<<"$(box_of "$work/view.png" "rgb(220,40,30)")"
x=$((x + 170))
y=$((y + 140))
echo "red disc: ${w}x${h} at $x,$y (click at $click_x,$click_y)"
[ "$w" -gt 20 ] && [ "$h" -gt 20 ] || fail "no red disc on the page"
[ "$x" -ge $((click_x - 4)) ] && [ "$x" -le $((click_x + w)) ] ||
  fail "the picture is not right of the click"
[ $((y + h)) -le $((click_y + 4)) ] && [ $((y + h)) -ge $((click_y - h)) ] ||
  fail "the picture is not above the click"
read -r bw bh bx by <<<"$(box_of "$work/view.png" "rgb(30,60,220)")"
bx=$((bx + 170))
echo "blue bar: ${bw}x${bh} at $bx,$by"
[ "$bx" -gt $((x + w / 2)) ] || fail "the blue bar is not right of the disc"
# The transparent margin shows the white page: the picture's corner above
# the click, past the selection's corner square there, is no black.
corner="$(convert "$out/3-placed.png" -format "%[fx:int(255*p{$((click_x + 10)),$((click_y - 10))}.r)]" info:)"
echo "the margin's corner: red $corner"
[ "$corner" -gt 200 ] || fail "the transparent margin is not see-through"

exit_without_saving
echo "screenshots in $out"
