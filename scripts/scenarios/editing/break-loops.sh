#!/usr/bin/env bash
# Arrange | Break Into Loops on a stretched, slanted letter "O"
# ("tests/fixtures/editor/letter-o.lm", a copy):
#   1-start.png     the letter as opened
#   1-bar.png       a click on it and one on the page beside it: the Object
#                   bar shows above the view, nothing is selected
#   2-selected.png  a click on its ring selects it
#   3-broken.png    after Arrange | Break Into Loops: two graphics, the outer
#                   loop and the inner one, each filled
#   4-counter.png   a click in the counter selects the inner loop (drawn
#                   over the outer one, as in the letter)
#   5-apart.png     the counter dragged 60 pixels right: its pixels moved
#                   with it, the ring's stayed
#   6-undone.png    Ctrl+Z (the move, then the break): the letter's area as
#                   on 1-bar.png
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/letter-o.lm"
cp "$here/tests/fixtures/editor/letter-o.lm" "$layout"

# The letter's fill, RGB 192 64 32, inside the view of the screenshot
# given: sets w, h and its corner lx, ly (screen pixels).
find_o() {
  convert "$1" -crop 1300x850+70+70 +repage "$work/view.png"
  read -r w h x y < <(box_of "$work/view.png" "rgb(192,64,32)")
  echo "the letter: ${w}x${h} at $((x + 70)),$((y + 70))"
  [ "$w" -gt 40 ] && [ "$h" -gt 40 ] || fail "the letter is not drawn"
  lx=$((x + 70))
  ly=$((y + 70))
}

start "$layout"
shot 1-start.png
find_o "$out/1-start.png"
# A selected graphic shows the Object bar above the view, which moves the
# view down: the ring is clicked once, the page beside the letter takes the
# selection off again, and the letter is looked for anew.
xdotool mousemove $((lx + w / 12 + 2)) $((ly + h / 2)) click 1
wait_idle
xdotool mousemove $((lx - 300)) $((ly + h / 2)) click 1
shot 1-bar.png
find_o "$out/1-bar.png"
# The counter of the O is not filled: its middle shows the page.
inside_before="$(count_of "$out/1-bar.png" "rgb(192,64,32)" $((w / 6)) $((h / 6)) $((lx + w / 2 - w / 12)) $((ly + h / 2 - h / 12)))"

# The selection marks the second shot named shows and the first does not:
# sets sw (their width), true when there are some.
selected_in() {
  read -r sw _ _ _ < <(marks_box "$out/$1" "$out/$2" 130)
  [ "$sw" -gt 20 ]
}
# The letter colour inside the counter of the shot named: sets inside.
counter_filled() {
  inside="$(count_of "$out/$1" "rgb(192,64,32)" $((w / 6)) $((h / 6)) $((lx + w / 2 - w / 12)) $((ly + h / 2 - h / 12)))"
  [ "$inside" -gt $((inside_before + 20)) ]
}

# The ring at the letter's middle height, a little in from its left edge.
xdotool mousemove $((lx + w / 12 + 2)) $((ly + h / 2)) click 1
shot_until 2-selected.png selected_in 1-bar.png 2-selected.png
[ "$sw" -gt 20 ] || fail "the click on the ring selected nothing"

menu a p
# The inner loop is a graphic of its own now, filled: the counter is.
shot_until 3-broken.png counter_filled 3-broken.png
inside_after="$inside"
echo "letter colour in the counter: $inside_before before, $inside_after after"
[ "$inside_after" -gt $((inside_before + 20)) ] || fail "the inner loop did not become a graphic"

# A click in the counter takes the inner loop, a graphic of its own drawn
# over the outer one: its marks are narrower than the ring's.
xdotool mousemove $((lx + w / 2)) $((ly + h / 2)) click 1
shot_until 4-counter.png selected_in 3-broken.png 4-counter.png
read -r cw _ cx _ < <(marks_box "$out/3-broken.png" "$out/4-counter.png" 130)
echo "a click in the counter: marks ${cw} wide at x $cx, the letter ${w} wide"
[ "$cw" -gt 20 ] || fail "the click in the counter selected nothing"
[ "$cw" -lt $((w * 3 / 4)) ] || fail "the click in the counter selected the outer loop"
# The counter dragged 60 pixels to the right. Both loops have the letter's
# fill: the counter's marks show where it went, its right edge now reaches
# past the ring's, and the ring's left side and the fill where the counter
# was (the outer loop's) stay.
xdotool mousemove $((lx + w / 2)) $((ly + h / 2)) mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((lx + w / 2 + step * 10)) $((ly + h / 2))
  sleep 0.1
done
xdotool mouseup 1
apart() {
  read -r mw _ mx _ < <(marks_box "$out/3-broken.png" "$out/5-apart.png" 130)
  [ $((mx - cx)) -ge 54 ] && [ $((mx - cx)) -le 66 ]
}
shot_until 5-apart.png apart
ring="$(differing "$out/3-broken.png" "$out/5-apart.png" $((w / 8)) $((h / 2)) $((lx + 2)) $((ly + h / 4)))"
counter_filled 5-apart.png || true
echo "the counter's marks ${mw} wide at x $mx ($((mx - cx)) pixels on); ring's left side changed: $ring; letter colour where the counter was: $inside"
[ $((mx - cx)) -ge 54 ] && [ $((mx - cx)) -le 66 ] || fail "the counter did not move 60 pixels"
[ "${ring%% *}" -lt 20 ] || fail "the ring moved with the counter"
[ "$inside" -gt $((inside_after * 9 / 10)) ] || fail "the outer loop left a hole where the counter was"

# Ctrl+Z until the letter's area looks as it did when opened (a selection
# may be a step of its own).
letter_back() {
  diff="$(differing "$out/1-bar.png" "$out/6-undone.png" $((w + 20)) $((h + 20)) $((lx - 10)) $((ly - 10)))"
  echo "pixels differing in the letter's area: $diff"
  [ "${diff%% *}" -lt 50 ] 2>/dev/null
}
undo_until 6-undone.png 4 letter_back || fail "undo did not give the letter back"
exit_without_saving
echo "screenshots in $out"
