#!/usr/bin/env bash
# The job palette strip (bottom) shows the layout's colours and colours the
# letters by click, right click and drag; each change is one undo step (the
# shipped "Sample.lm", a copy: red letters, a black outline, an orange bar):
#   0-start.png    the job strip holds black, red and orange
#   1-fill.png     the U's inner part selected and the orange cell
#                  clicked: it is orange
#   2-stroke.png   a right click on the black cell, Yes to showing
#                  strokes: the U's orange part is outlined in black
#   3-drop.png     the orange cell dragged onto the A, which is not
#                  selected: the A is orange and selected, the U stays
#   4-undo.png     Ctrl+Z once: only the drop is taken back, the A is red
#   5-undo.png     Ctrl+Z three times more (the press that began the drag
#                  filled the selected U again, a step of its own): the U
#                  is as it was, the History tab shows the steps
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

# The centre "X Y" of the job strip's cell of a colour: the strip is the
# bar docked at the bottom of the window, left of x = 400.
cell_of() {
  convert "$1" -crop 400x60+0+930 +repage "$work/strip.png"
  local w h x y
  read -r w h x y < <(box_of "$work/strip.png" "$2")
  [ "$w" -gt 4 ] && [ "$w" -lt 40 ] || return 1
  echo "$((x + w / 2)) $((930 + y + h / 2))"
}
# The top row of the orange bar above the letters.
bar_top() {
  convert "$1" -crop 1100x800+80+100 +repage "$work/view.png"
  local w h x y
  read -r w h x y < <(box_of "$work/view.png" "rgb(255,192,0)")
  echo "$((100 + y))"
}

start "$layout"
shot 0-start.png
for colour in "rgb(255,0,0)" "rgb(255,192,0)"; do
  cell_of "$out/0-start.png" "$colour" >/dev/null || fail "the job strip has no $colour cell"
done
read -r ox oy < <(cell_of "$out/0-start.png" "rgb(255,192,0)")
read -r rx ry < <(cell_of "$out/0-start.png" "rgb(255,0,0)")
echo "job strip: orange cell at $ox,$oy, red cell at $rx,$ry"
# The black cell lies before the red one.
colour_near "$(colour_at "$out/0-start.png" $((rx - (ox - rx))) "$ry")" 0,0,0 ||
  fail "the job strip has no black cell before the red one"

# A point inside the U's left stem (the sample's place in a 1600 x 1000
# window) and one in the middle of the A's left leg: on the row at 85 % of
# the letters' height the last two runs of red pixels (the thin inner
# outlines aside) are the A's legs.
ux=507
uy=461
convert "$out/0-start.png" -crop 1300x800+70+100 +repage "$work/view.png"
read -r lw lh lx ly < <(box_of "$work/view.png" "rgb(255,0,0)")
ay=$((100 + ly + lh * 85 / 100))
ax="$(convert "$out/0-start.png" -crop "1300x1+70+$ay" txt:- |
  awk -F'[,: ]+' '/#F[C-F]0[0-3]0[0-3]/ {x = $1 + 70; if (x > last + 4) {s2 = s1; e2 = e1; s1 = x}; e1 = x; last = x}
    END {print int((s2 + e2) / 2)}')"
echo "the A's left leg at $ax,$ay"
colour_near "$(colour_at "$out/0-start.png" $ux $uy)" 255,0,0 || fail "no red U at $ux,$uy"
colour_near "$(colour_at "$out/0-start.png" $ax $ay)" 255,0,0 || fail "no red A at $ax,$ay"

xdotool mousemove $ux $uy click 1
wait_idle
# A selection shows the Object bar, which moves the view down: the cells
# and the letters are found again.
shot selected.png
shift=$(($(bar_top "$out/selected.png") - $(bar_top "$out/0-start.png")))
echo "the view moved down by $shift"
uy=$((uy + shift))
ay=$((ay + shift))
read -r ox oy < <(cell_of "$out/selected.png" "rgb(255,192,0)")
read -r rx ry < <(cell_of "$out/selected.png" "rgb(255,0,0)")
xdotool mousemove "$ox" "$oy" click 1
xdotool mousemove 700 800
shot 1-fill.png
colour_near "$(colour_at "$out/1-fill.png" $ux $uy)" 255,192,0 || fail "the U did not take the orange fill"
colour_near "$(colour_at "$out/1-fill.png" $ax $ay)" 255,0,0 || fail "the A changed with the U"

xdotool mousemove $((rx - (ox - rx))) "$ry" click 3
# Strokes are hidden in a fresh install: the program asks to show them.
question="$(await_window)"
[ -n "$question" ] || fail "no question about hidden strokes"
press_in "$question" alt+y
wait_idle
[ -z "$(other_window)" ] || fail "the question stayed open"
xdotool mousemove 700 800
shot 2-stroke.png
[ "$(differing "$out/1-fill.png" "$out/2-stroke.png" 260 380 400 $((240 + shift)))" -gt 50 ] ||
  fail "the right click did not change the U's outline"

# A drag from the orange cell onto the A: press, move in steps, release.
xdotool mousemove "$ox" "$oy" mousedown 1
sleep 0.3
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((ox + (ax - ox) * step / 8)) $((oy + (ay - oy) * step / 8))
  sleep 0.1
done
xdotool mouseup 1
xdotool mousemove 700 800
shot 3-drop.png
colour_near "$(colour_at "$out/3-drop.png" $ax $ay)" 255,192,0 || fail "the drop did not fill the A"
colour_near "$(colour_at "$out/3-drop.png" $ux $uy)" 255,192,0 || fail "the U lost its orange"

xdotool key --window "$window" ctrl+z
shot 4-undo.png
colour_near "$(colour_at "$out/4-undo.png" $ax $ay)" 255,0,0 || fail "one undo did not give the A its red"
colour_near "$(colour_at "$out/4-undo.png" $ux $uy)" 255,192,0 || fail "one undo took back more than the drop"

# The press that began the drag filled the selected U once more (a step
# of its own), then the stroke and the first fill: three more undos.
for _ in 1 2 3; do
  xdotool key --window "$window" ctrl+z
  wait_idle
done
xdotool mousemove 1516 543 click 1
shot 5-undo.png
colour_near "$(colour_at "$out/5-undo.png" $ux $uy)" 255,0,0 || fail "two more undos did not give the U its red"
colour_near "$(colour_at "$out/5-undo.png" $ax $ay)" 255,0,0 || fail "the A is not red after the undos"
exit_without_saving
echo "screenshots in $out"
