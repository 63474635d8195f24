#!/usr/bin/env bash
# Enter in a line typed with the text tool, and its undo, with real keys:
#   1-typed.png   the toolbox's text tool, a click on the page, "OPENLATE"
#                 typed and Height 200 on the text bar
#   2-broken.png  a click between the A and the T, Enter: "OPENLA" and
#                 "TE" on the line below, the caret before the T
#   3-undone.png  Ctrl+Z: "OPENLATE" on one line again
#   4-typed.png   "S" typed: it goes in at the break, "OPENLASTE", on the
#                 one line (it went into the line the undo took away, and
#                 was lost)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

start
xdotool mousemove 18 302 click 1
wait_idle
xdotool mousemove 500 500 click 1
wait_idle
xdotool type --delay 80 "OPENLATE"
wait_idle
set_text_bar_height 200
park_shot 1-typed.png
read -r w1 h1 x1 y1 < <(page_outline_box "$out/1-typed.png")
echo "OPENLATE: ${w1}x${h1} at $x1,$y1"
[ "${w1:-0}" -gt 200 ] || fail "no line of letters on the page"

# Between the A and the T: three quarters of the way along.
xdotool mousemove $((x1 + w1 * 75 / 100)) $((y1 + h1 / 2)) click 1
wait_idle
xdotool key Return
park_shot 2-broken.png
read -r w2 h2 x2 y2 < <(page_outline_box "$out/2-broken.png")
echo "after Enter: ${w2}x${h2} at $x2,$y2"
[ "$h2" -gt $((h1 * 3 / 2)) ] && [ "$w2" -lt $((w1 * 9 / 10)) ] ||
  fail "Enter did not break the line in two"

xdotool key ctrl+z
park_shot 3-undone.png
read -r w3 h3 x3 y3 < <(page_outline_box "$out/3-undone.png")
echo "after Ctrl+Z: ${w3}x${h3} at $x3,$y3"
close_to "$w3" "$w1" 3 && close_to "$h3" "$h1" 3 || fail "Ctrl+Z did not give the one line back"

xdotool type --delay 80 "S"
park_shot 4-typed.png
read -r w4 h4 x4 y4 < <(page_outline_box "$out/4-typed.png")
echo "after S: ${w4}x${h4} at $x4,$y4"
[ "$w4" -gt $((w1 + w1 / 20)) ] || fail "the S typed after the undo did not go into the line"
close_to "$h4" "$h1" 3 && close_to "$x4" "$x1" 3 || fail "the S did not go into the one line"
exit_without_saving
echo "screenshots in $out"
