#!/usr/bin/env bash
# Arrange | One Down on a square with a dynamic shadow that stands in front
# of it ("tests/fixtures/editor/two-squares.lm", a copy: two filled
# squares, the second over the first's upper right corner):
#   1-start.png    the two squares as opened
#   2-shadow.png   the second square clicked and Tools | Dynamic Shadow:
#                  its shadow below and to the right of it, behind it
#   3-picked.png   View | Display | Previous Object: the shadow selected
#   4-front.png    Arrange | One Up on the shadow: it now covers the
#                  square's lower right
#   5-down.png     the first square clicked, View | Display | Next Object
#                  (the second square) and Arrange | One Down: the shadow
#                  stands behind its square and the two went down past the
#                  first square together, so the second square shows over
#                  its shadow again and the first one's edge across it
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/two-squares.lm"
cp "$here/tests/fixtures/editor/two-squares.lm" "$layout"
fill="rgb(192,64,32)"

start "$layout"
shot 1-start.png
read -r w h x y < <(view_box_of "$out/1-start.png" "$fill")
echo "the squares: ${w}x${h} at $x,$y"
[ "$w" -gt 100 ] && [ "$h" -gt 100 ] || fail "the squares are not drawn"

# The second square: its upper right corner is the union's.
xdotool mousemove $((x + w * 5 / 6)) $((y + h / 8)) click 1
wait_idle
# "Dynamic Shadow", as in dynamic-shadow.sh: up from the first entry of the
# Tools menu, round to its end.
open_menu t || fail "no Tools menu"
sleep 0.3
xdotool key Up Up Up Up Up Up Up Up Up Up Up Up Return
wait_idle
shot 2-shadow.png
read -r sw sh sx sy < <(view_changed "$out/1-start.png" "$out/2-shadow.png")
echo "changed by the shadow: ${sw}x${sh} at $sx,$sy"
[ "$sw" -gt 0 ] || fail "no shadow was drawn"

# The shadow, the graphic before the square in the drawing order.
open_menu v || fail "no View menu"
sleep 0.3
xdotool key Up Right
sleep 0.3
xdotool key Up Return
wait_idle
shot 3-picked.png

menu a n
shot 4-front.png
# The second square's right strip, which the first square never covers.
strip="$((w / 3 - 14)) $((h * 3 / 4 - 16)) $((x + w * 2 / 3 + 8)) $((y + 6))"
n="$(differing "$out/2-shadow.png" "$out/4-front.png" $strip)"
echo "the square's strip under the shadow in front: $n pixels changed"
[ "${n%%.*}" -gt 5000 ] || fail "One Up did not bring the shadow in front of its square"

# The square itself, the graphic after the first square: the first square
# clicked at its lower left, then View | Display | Next Object.
xdotool mousemove $((x + w / 6)) $((y + h * 7 / 8)) click 1
wait_idle
open_menu v || fail "no View menu"
sleep 0.3
xdotool key Up Right
sleep 0.3
xdotool key Up Up Return
wait_idle
menu a d
shot 5-down.png
n="$(differing "$out/2-shadow.png" "$out/5-down.png" $strip)"
echo "the square's strip after One Down against the shadow behind it: $n pixels differ"
[ "${n%%.*}" -le 200 ] || fail "the shadow still covers its square after One Down"
# The square went down past the first one: the first square's top edge
# now shows across the overlap.
read -r fw fh fx fy < <(view_box_of "$out/5-down.png" "$fill")
[ "$fw" -ge $((w - 4)) ] || fail "a square is gone after One Down"
n="$(differing "$out/2-shadow.png" "$out/5-down.png" 60 14 $((x + w / 3 + 30)) $((y + h / 4 - 7)))"
echo "the overlap after One Down: $n pixels changed"
[ "${n%%.*}" -gt 20 ] || fail "One Down did not move the square under the first one"

exit_without_saving
echo "screenshots in $out"
