#!/usr/bin/env bash
# A layout whose groups own each other in a loop is repaired as it opens
# ("tests/fixtures/editor/owner-loop.lm", a copy: the letters "B", "O" and
# "8" in three groups, 1 in 2, 2 in 3, 3 in 1):
#   1-message.png   the message that the loop was cut, over the window
#   2-repaired.png  after OK: the three letters drawn on the page
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/owner-loop.lm"
cp "$here/tests/fixtures/editor/owner-loop.lm" "$layout"

start_until=(window_came)
start "$layout"
shot 1-message.png
message="$(await_window)"
[ -n "$message" ] || fail "opening the layout showed no message about the loop"
# Its OK button, at the lower right.
eval "$(xdotool getwindowgeometry --shell "$message")"
xdotool mousemove $((X + WIDTH - 45)) $((Y + HEIGHT - 22)) click 1
wait_idle 30
[ -z "$(other_window)" ] || fail "the message did not close on OK"
shot 2-repaired.png
# The letters' fill, RGB 192 64 32, inside the view.
convert "$out/2-repaired.png" -crop 1300x850+70+70 +repage "$work/view.png"
read -r w h x y < <(box_of "$work/view.png" "rgb(192,64,32)")
echo "the letters: ${w}x${h} at $((x + 70)),$((y + 70))"
[ "$w" -gt 100 ] && [ "$h" -gt 30 ] || fail "the repaired layout's letters are not drawn"
exit_without_saving
echo "screenshots in $out"
