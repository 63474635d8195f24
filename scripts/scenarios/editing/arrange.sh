#!/usr/bin/env bash
# Colouring from the palette bar, aligning, the drawing order and Ungroup on
# the shipped "Sample.lm" (a copy):
#   1-start.png    the sample as opened
#   1-selected.png the L selected
#   2-asked.png    strokes hidden: the stroke colour asks to show them
#   2-colored.png  a click on the L, a click on a red cell of the palette
#                  bar and a right-click on a blue one: the L red with a
#                  blue stroke
#   3-aligned.png  Edit | Select All, then Arrange | Align | Top: the
#                  letters' tops level
#   4-asked.png    a click on the L and Arrange | To Bottom: the question
#                  whether it may go to the bottom layer
#   4-back.png     after Yes: the L behind its neighbour, the background
#   5-ungroup.png  Edit | Select All, Ctrl+G (Group) and Ctrl+U (Ungroup),
#                  then a click on the U: the marks frame that letter alone
#   5-none.png     then a click beside the letters: nothing selected, the
#                  U's bar still above the view
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"
start "$layout"
shot 1-start.png
find_l "$out/1-start.png"
lx=$((70 + x + hit + 8)) ly=$((70 + row))
xdotool mousemove "$lx" "$ly" click 1
shot 1-selected.png
# The palette bar stands right of the view (the Object bar above the view
# moves it down while a letter is selected): its red and blue cells.
red_y="" blue_y=""
for py in $(seq 60 4 600); do
  c="$(convert "$out/1-selected.png" -format "%[pixel:p{1390,$py}]" info:)"
  [ -z "$red_y" ] && [ "$c" = "srgb(255,0,0)" ] && red_y=$((py + 4))
  [ -z "$blue_y" ] && [ "$c" = "srgb(0,0,255)" ] && blue_y=$((py + 4))
done
[ -n "$red_y" ] && [ -n "$blue_y" ] || fail "no red and blue cells on the palette bar"
xdotool mousemove 1390 "$red_y" click 1
wait_idle
xdotool mousemove 1390 "$blue_y" click 3
wait_idle 30
# Strokes are hidden in a fresh setup: the stroke colour offers to show
# them, and Yes does.
question="$(other_window)"
if [ -n "$question" ]; then
  shot 2-asked.png
  press_in "$question" Return
  wait_idle
fi
# Away from the letter, so that its marks do not hide the stroke.
xdotool mousemove 806 905 click 1
shot 2-colored.png
# The L's stroke: blue pixels along the letter's outer edge, far more than
# the thin inline the sample draws.
convert "$out/2-colored.png" -crop 1300x850+70+70 +repage "$work/view.png"
blue="$(count_of "$work/view.png" "rgb(0,0,255)")"
echo "blue stroke pixels: $blue"
[ "$blue" -gt 400 ] || fail "the L shows no blue stroke"

menu e a
wait_idle
menu a i
xdotool key --window "$window" t
wait_idle 30
xdotool mousemove 806 905 click 1
shot 3-aligned.png
# Every member's top at the selection's top: the S's and the A's (whose
# tops are not behind the yellow bar) and the bar's own.
convert "$out/3-aligned.png" -crop 1300x850+70+70 +repage "$work/view.png"
read -r w h x y < <(box_of "$work/view.png" "rgb(255,0,0)")
tops=""
for i in 2 3; do
  read -r _ _ _ ty < <(convert "$work/view.png" -crop "$((w / 5))x${h}+$((x + i * w / 4))+${y}" +repage \
    -fuzz 8% -fill black +opaque "rgb(255,0,0)" -fill white -opaque "rgb(255,0,0)" -format "%@\n" info: |
    sed 's/[x+]/ /g')
  tops="$tops $((y + ty))"
done
read -r _ _ _ bar < <(box_of "$work/view.png" "rgb(255,192,0)")
tops="$tops $bar"
echo "tops of S, A and the bar:$tops"
set -- $tops
for t in "$@"; do
  [ $((t - $1)) -le 3 ] && [ $(($1 - t)) -le 3 ] || fail "the tops are not level:$tops"
done

# The L's lower left corner, clear of its centre line (which lies along the
# middle of its strokes and is picked before the L near it).
find_l "$out/3-aligned.png"
lx=$((x + hit + 5))
bottom="$(convert "$work/view.png" -crop "1x850+${lx}+0" +repage txt:- |
  awk -F'[,: ]+' '/#F[C-F]0[0-3]0[0-3]/ {last = $2} END {print last}')"
lx=$((70 + lx)) ly=$((70 + bottom - 5))
xdotool mousemove "$lx" "$ly" click 1
wait_idle
menu a b
# The background lies on a layer below the letters' layer: To Bottom asks
# whether the L may go to the bottom layer, and Yes puts it there.
question="$(await_window)"
[ -n "$question" ] || fail "To Bottom did not ask about the bottom layer"
shot 4-asked.png
press_in "$question" Return
wait_idle
xdotool mousemove 806 905 click 1
shot 4-back.png
before="$(count_of "$out/3-aligned.png" "rgb(255,0,0)")"
after="$(count_of "$out/4-back.png" "rgb(255,0,0)")"
echo "red pixels: $before before To Bottom, $after after"
[ "$after" -lt $((before * 9 / 10)) ] || fail "the L did not go behind its neighbour"

# The word grouped for good, then ungrouped: each letter is picked alone.
menu e a
xdotool key --window "$window" ctrl+g
wait_idle
xdotool key --window "$window" ctrl+u
wait_idle
find_l "$out/3-aligned.png"
ux=$((70 + x + w * 3 / 8)) uy=$((70 + row))
xdotool mousemove "$ux" "$uy" click 1
# A busy machine may still be redrawing the group's marks going: the shot
# waits until the view has settled.
settle_ms "$(date +%s%3N)" "" 20 >/dev/null
shot 5-ungroup.png
# Nothing selected, with the U's bar still above the view (the Group bar,
# three rows high, would move the view): the marks are the difference.
xdotool mousemove 806 905 click 1
settle_ms "$(date +%s%3N)" "" 20 >/dev/null
shot 5-none.png
read -r mw _ _ _ < <(marks_box "$out/5-none.png" "$out/5-ungroup.png" 130)
echo "after Ctrl+U one click: marks ${mw} wide of the word's ${w}"
[ "$mw" -gt 20 ] || fail "the click after Ctrl+U selected nothing"
[ "$mw" -lt $((w / 2)) ] || fail "the letters are still grouped (${mw} of ${w} wide)"
echo "screenshots in $out"
