#!/usr/bin/env bash
# Another program's enhanced metafile on the X clipboard
# ("tests/fixtures/metafile/square-circle.emf", 2 x 1 inches: a red square
# and a blue circle, offered as "image/x-emf" by xclip), pasted with Ctrl+V
# and placed with a click:
#   1-placing.png   after Ctrl+V: the square and circle follow the mouse
#   2-placed.png    after a click at (400, 700): the shapes, small on the
#                   large page, their lower-left corner at the click
#   3-zoomed.png    View > Zoom All: the square and the circle large
#   4-deselected.png  after a click beside them, matching a kept picture
#   5-circle.png    after a click on the circle: it is selected, a graphic
#                   of its own vectors, the marks framing it alone
#   6-square.png    the same for the square
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/paste-metafile"

start
metafile_on_clipboard "$here/tests/fixtures/metafile/square-circle.emf"

paste_then_move 400 700 1-placing.png
[ -z "$(other_window)" ] || fail "the paste showed a message"
xdotool click 1
wait_idle
xdotool mousemove 1500 950
has_red() { [ "$(count_of "$out/2-placed.png" "rgb(255,0,0)" 1300 785 70 140)" -gt 10 ]; }
shot_until 2-placed.png has_red
read -r rw rh rx ry <<<"$(view_box_of "$out/2-placed.png" "rgb(255,0,0)")"
echo "placed square ${rw}x${rh} at $rx,$ry (click at 400,700)"
[ "$rw" -gt 0 ] || fail "no red square after the paste"
[ "$rx" -ge 394 ] && [ "$rx" -le 406 ] || fail "the square does not start at the click"
[ $((ry + rh)) -ge 694 ] && [ $((ry + rh)) -le 706 ] || fail "the square does not reach down to the click"

# View > Zoom All shows the two shapes large; a wheel step out gives them
# a margin.
menu v a
wait_idle
xdotool mousemove 700 450 click 5
sleep 0.5
park_shot 3-zoomed.png
red="$(count_of "$out/3-zoomed.png" "rgb(255,0,0)" 1300 785 70 140)"
blue="$(count_of "$out/3-zoomed.png" "rgb(0,0,255)" 1300 785 70 140)"
echo "pasted metafile: $red red and $blue blue pixels"
[ "$red" -gt 4000 ] || fail "no red square after zooming"
[ "$blue" -gt 3000 ] || fail "no blue circle after zooming"
# Inside the view below its rulers.
convert "$out/3-zoomed.png" -crop 1250x780+100+150 +repage "$work/view.png"
read -r rw rh rx ry <<<"$(box_of "$work/view.png" "rgb(255,0,0)")"
read -r bw bh bx by <<<"$(box_of "$work/view.png" "rgb(0,0,255)")"
rx=$((rx + 100)) ry=$((ry + 150)) bx=$((bx + 100)) by=$((by + 150))
echo "red square ${rw}x${rh} at $rx,$ry; blue circle ${bw}x${bh} at $bx,$by"
# The circle is as high as the square, round, and right of it as drawn;
# red and blue fill their boxes as a square and a disc do.
[ $((bh - rh)) -le 3 ] && [ $((rh - bh)) -le 3 ] || fail "the circle is not the square's height"
[ "$bx" -gt $((rx + rw)) ] || fail "the circle is not right of the square"
[ $((bw - bh)) -le 3 ] && [ $((bh - bw)) -le 3 ] || fail "the circle is not round"
[ $((red * 100 / (rw * rh))) -ge 95 ] || fail "the square is not filled"
fill=$((blue * 100 / (bw * bh)))
[ "$fill" -ge 74 ] && [ "$fill" -le 82 ] || fail "the circle fills $fill % of its box, not a disc's 79"

# The shapes against a kept picture of the square and circle with a margin.
left=$((rx - 12)) top=$((ry - 12)) width=$((bx + bw - rx + 24)) height=$((rh + 24))
xdotool mousemove 120 160 click 1
wait_idle
park_shot 4-deselected.png
off="$(differs_from_kept "$out/4-deselected.png" "$kept/shapes.png" "$width" "$height" "$left" "$top")"
echo "pasted shapes: $off pixels differ from the kept picture"
[ "$off" -lt 200 ] || fail "the pasted shapes differ from the kept picture by $off pixels"

# A click on each shape picks that shape alone, a graphic of its own
# vectors (the sign layout keeps no import group): the selection marks
# frame it and not the other.
pick() {
  local name="$1" x="$2" y="$3" w="$4" h="$5" mw mh mx my
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  wait_idle
  park_shot "$name"
  read -r mw mh mx my <<<"$(marks_box "$out/4-deselected.png" "$out/$name" 150)"
  echo "$name: selection marks ${mw}x${mh} at $mx,$my"
  [ "$mw" -gt 0 ] || fail "a click on the shape at $x,$y selected nothing"
  [ "$mx" -le "$x" ] && [ $((mx + mw)) -ge $((x + w)) ] && [ $((mx + mw)) -le $((x + w + 12)) ] &&
    [ "$mx" -ge $((x - 12)) ] || fail "the marks do not frame the shape at $x,$y across"
  [ "$my" -le "$y" ] && [ $((my + mh)) -ge $((y + h)) ] || fail "the marks do not frame the shape at $x,$y"
}
pick 5-circle.png "$bx" "$by" "$bw" "$bh"
xdotool mousemove 120 160 click 1
wait_idle
pick 6-square.png "$rx" "$ry" "$rw" "$rh"

exit_without_saving
echo "screenshots in $out"
