#!/usr/bin/env bash
# Break Into Loops, Duplicate and Mirror on a stretched, slanted letter "O"
# ("tests/fixtures/editor/letter-o.lm", a copy):
#   1-selected.png   a click on its ring selects the letter
#   2-broken.png     after Arrange | Break Into Loops the inner loop, a
#                    graphic of its own, is clicked and dragged 60 pixels
#                    to the right: the counter lies outside the letter
#   3-undone.png     Ctrl+Z (the drag, then the break): the letter again
#   4-duplicate.png  the letter selected, Edit | Duplicate: a second "O" up
#                    and to the right of it, a third of its width away
#   5-mirrored.png   Arrange | Mirror Horizontal: the copy turned about its
#                    own bounds (its slant leans the other way), the first
#                    letter as it was
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
layout="$work/letter-o.lm"
cp "$here/tests/fixtures/editor/letter-o.lm" "$layout"
fill="rgb(192,64,32)"

# The letter colour's box inside the view of the screenshot given: sets w,
# h and its corner lx, ly (screen pixels).
find_o() {
  convert "$1" -crop 1300x880+70+70 +repage "$work/view.png"
  read -r w h x y < <(box_of "$work/view.png" "$fill")
  echo "the letter colour: ${w}x${h} at $((x + 70)),$((y + 70))"
  [ "$w" -gt 40 ] && [ "$h" -gt 40 ] || fail "the letter is not drawn"
  lx=$((x + 70))
  ly=$((y + 70))
}
# Selects the letter by its ring at middle height, a little in from its
# left edge, and waits for the view to settle (the Object bar moves it).
select_ring() {
  xdotool mousemove $((lx + w / 12 + 2)) $((ly + h / 2)) click 1
  sleep 1
}

start "$layout"
shot 0-start.png
find_o "$out/0-start.png"
# The first selection shows the Object bar above the view, which moves the
# view down: the page beside the letter takes the selection off again and
# the letter is looked for anew.
select_ring
xdotool mousemove $((lx - 300)) $((ly + h / 2)) click 1
shot 0-bar.png
find_o "$out/0-bar.png"
select_ring
shot 1-selected.png

menu a p
# The inner loop, at the letter's middle, dragged 60 pixels right.
cx=$((lx + w / 2))
cy=$((ly + h / 2))
xdotool mousemove "$cx" "$cy" click 1
sleep 1
xdotool mousemove "$cx" "$cy" mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((cx + step * 10)) "$cy"
  sleep 0.1
done
xdotool mouseup 1
shot 2-broken.png
# The counter's colour is now right of where it was: the letter's middle
# shows the page, 60 pixels right of it the moved loop.
middle="$(count_of "$out/2-broken.png" "$fill" $((w / 10)) $((h / 10)) $((cx - w / 20)) $((cy - h / 20)))"
echo "letter colour at the letter's middle after the drag: $middle"
moved_box="$(changed_box "$out/1-selected.png" "$out/2-broken.png")"
echo "changed by the break and drag: $moved_box"
[ "${moved_box%% *}" -gt 30 ] || fail "nothing moved"

# Ctrl+Z until the letter's area looks as it did when selected.
same=""
for _ in 1 2 3 4; do
  xdotool key --window "$window" ctrl+z
  shot 3-undone.png
  diff="$(differing "$out/0-bar.png" "$out/3-undone.png" $((w + 20)) $((h + 20)) $((lx - 10)) $((ly - 10)))"
  echo "pixels differing in the letter's area: $diff"
  if [ "${diff%% *}" -lt 50 ] 2>/dev/null; then
    same=1
    break
  fi
done
[ -n "$same" ] || fail "undo did not give the letter back"

select_ring
menu e d
shot 4-duplicate.png
convert "$out/4-duplicate.png" -crop 1300x880+70+70 +repage "$work/view.png"
read -r dw dh dx dy < <(box_of "$work/view.png" "$fill")
dx=$((dx + 70))
dy=$((dy + 70))
echo "both letters: ${dw}x${dh} at $dx,$dy (the one: ${w}x${h} at $lx,$ly)"
# The copy lies right (the box grows right) and up (it grows up); the first
# letter keeps its place (left and bottom stay).
[ $((dx - lx)) -le 3 ] && [ $((dx - lx)) -ge -3 ] || fail "the first letter moved"
[ $((dw - w)) -gt 10 ] || fail "no copy to the right"
[ $((ly - dy)) -gt 10 ] || fail "no copy above"
[ $(((dy + dh) - (ly + h))) -le 3 ] || fail "a copy below the letter"

menu a h
shot 5-mirrored.png
read -r mw mh mx my < <(changed_box "$out/4-duplicate.png" "$out/5-mirrored.png")
echo "changed by the mirror: ${mw}x${mh} at $mx,$my"
[ "$mw" -gt 20 ] || fail "the mirror changed nothing"
# Only the copy changes: nothing left of the copy's own left edge.
[ "$mx" -ge $((lx + (dw - w) - 10)) ] || fail "the first letter changed too"
menu f x
question="$(other_window)"
[ -n "$question" ] && xdotool key --window "$question" alt+n
wait_end
echo "screenshots in $out"
