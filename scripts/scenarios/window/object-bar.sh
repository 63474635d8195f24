#!/usr/bin/env bash
# The Object bar and the zoom of the layout view (the shipped "Sample.lm",
# a copy):
#   1-start.png    the sample as opened
#   2-letter.png   a click on the L: the Object bar shows its width and
#                  height, the marks frame the letter
#   3-wider.png    the width typed twice as large and Enter: the letter is
#                  twice as wide, its marks round it
#   4-zoom-all.png View | Zoom All: every letter in the view
#   5-zoomed.png   a zoom box dragged with the right button round the A:
#                  the A fills the view
#   6-panned.png   the space bar held while the mouse moves left: the view
#                  follows the hand
# Each is compared with the one before in the letter's area.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

start "$layout"
shot 1-start.png
find_l "$out/1-start.png"
# The first click shows the Object bar, which moves the view down; a click
# below the page takes the selection off again, so that the second
# picture shows the view with the bar and without marks.
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
wait_idle
xdotool mousemove 806 905 click 1
shot 2-bar.png
xdotool mousemove $((70 + x + hit + 8)) $((70 + row + 30)) click 1
shot 2-letter.png
read -r lw lh lx ly < <(marks_box "$out/2-bar.png" "$out/2-letter.png" 130)
echo "the L selected: marks ${lw}x${lh} at $lx,$ly"
[ "$lw" -gt 20 ] || fail "the click selected nothing"
# The Object bar stands in the bar row: its Width box (the third box).
convert "$out/1-start.png" -crop 1600x30+0+42 +repage "$work/bar-before.png"
convert "$out/2-letter.png" -crop 1600x30+0+42 +repage "$work/bar-after.png"
bar_changed="$(compare -metric AE -fuzz 4% "$work/bar-before.png" "$work/bar-after.png" null: 2>&1 || true)"
echo "bar row: $bar_changed pixels changed"
[ "${bar_changed%% *}" -gt 500 ] || fail "no Object bar showed for the letter"

# The width typed twice as large (the sample's display unit is mm) and
# Enter: one "Graphic Change" step.
xdotool mousemove 245 57 click --repeat 3 1
sleep 0.5
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 80 "406.4"
xdotool key Return
wider() {
  read -r ww wh wx wy < <(marks_box "$out/2-bar.png" "$out/3-wider.png" 130)
  [ "$ww" -gt $((lw * 17 / 10)) ]
}
shot_until 3-wider.png wider
echo "the L after Enter: marks ${ww}x${wh} at $wx,$wy"
[ "$ww" -gt $((lw * 17 / 10)) ] || fail "the letter is not twice as wide (${ww} against ${lw})"

# View | Zoom All, the menu opened with the mouse (the keyboard stays
# with the Width box after Enter), then a zoom box round the A (the
# rightmost letter).
xdotool mousemove 97 8 click 1
wait_idle
xdotool key a
shot 4-zoom-all.png
[ "$(differing "$out/3-wider.png" "$out/4-zoom-all.png" 1300 820 70 130)" -gt 10000 ] ||
  fail "Zoom All changed nothing"
convert "$out/4-zoom-all.png" -crop 1300x850+70+70 +repage "$work/view.png"
read -r w h x y < <(box_of "$work/view.png" "rgb(255,0,0)")
[ "$w" -gt 100 ] || fail "no letters after Zoom All"
# The red columns of the letters' middle row, and the last run of them:
# the A.
convert "$work/view.png" -crop "${w}x${h}+${x}+${y}" +repage -fuzz 8% -fill black \
  +opaque "rgb(255,0,0)" -fill white -opaque "rgb(255,0,0)" -scale "${w}x1!" -threshold 0 \
  txt:- >"$work/columns.txt"
read -r a0 a1 < <(awk -F'[,: ]+' 'NR > 1 { white = ($0 ~ /#FFFFFF/) }
  NR > 1 && white && !run { start = $1; run = 1 }
  NR > 1 && !white && run { last0 = start; last1 = $1 - 1; run = 0 }
  END { if (run) { last0 = start; last1 = w - 1 } print last0, last1 }' w="$w" "$work/columns.txt")
echo "the A: columns $a0 to $a1 of the letters"
convert "$work/view.png" -crop "$((a1 - a0 + 1))x${h}+$((x + a0))+${y}" +repage "$work/a.png"
read -r aw ah ax ay < <(box_of "$work/a.png" "rgb(255,0,0)")
left=$((70 + x + a0 + ax - 10))
top=$((70 + y + ay - 10))
right=$((70 + x + a0 + ax + aw + 10))
bottom=$((70 + y + ay + ah + 10))
echo "zoom box $left,$top to $right,$bottom"
xdotool mousemove "$left" "$top" mousedown 3
for i in 1 2 3 4 5; do
  xdotool mousemove $((left + (right - left) * i / 5)) $((top + (bottom - top) * i / 5))
  sleep 0.1
done
xdotool mouseup 3
shot 5-zoomed.png
convert "$out/5-zoomed.png" -crop 1300x850+70+70 +repage "$work/view.png"
read -r zw zh zx zy < <(box_of "$work/view.png" "rgb(255,0,0)")
echo "after the zoom box: red ${zw}x${zh} at $zx,$zy"
[ "$zh" -gt 600 ] || fail "the letter does not fill the view (${zh} pixels high)"
[ "$(differing "$out/4-zoom-all.png" "$out/5-zoomed.png" 1300 850 70 70)" -gt 10000 ] ||
  fail "the zoom box changed nothing"

# The space bar held while the mouse moves 200 pixels to the left: the
# view follows the hand, so the A moves left with it.
xdotool mousemove 900 500
sleep 0.5
xdotool keydown space
sleep 0.5
# The pan takes its first move as the hand's starting point: one small
# move, handled before the others, so that a busy program does not fold
# the first moves into it.
xdotool mousemove 901 500
sleep 1
for i in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((900 - 20 * i)) 500
  sleep 0.1
done
# The space bar stays down until a busy machine has handled every move:
# a move handled after its release no longer pans.
sleep 1
xdotool keyup space
panned() {
  convert "$out/6-panned.png" -crop 1300x850+70+70 +repage "$work/view.png"
  read -r pw ph px py < <(box_of "$work/view.png" "rgb(255,0,0)")
  [ $((zx + zw - px - pw)) -gt 150 ]
}
shot_until 6-panned.png panned
echo "after the pan: red ${pw}x${ph} at $px,$py (before: ${zw}x${zh} at $zx,$zy)"
[ $((zx + zw - px - pw)) -gt 150 ] || fail "the space-bar pan did not move the view with the mouse"

exit_without_saving
echo "screenshots in $out"
