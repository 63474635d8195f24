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
#   5-tab.png     Tab moves to the text bar's Height, "100" and Return
#                 typed there: the line at half its height, nothing typed
#                 into it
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

# Tab while typing: the focus goes to the bar's first field, whose text is
# selected, so the typed height replaces it.
xdotool key Tab
wait_idle
xdotool type --delay 40 "100"
xdotool key Return
wait_idle
park_shot 5-tab.png
read -r w5 h5 x5 y5 < <(page_outline_box "$out/5-tab.png")
echo "after Tab, 100, Return: ${w5}x${h5} at $x5,$y5"
close_to "$h5" $((h4 / 2)) 4 || fail "Tab did not move to the text bar's Height (height $h5, was $h4)"
[ "$w5" -lt $((w4 * 6 / 10)) ] || fail "the line did not shrink with its height"
exit_without_saving
echo "screenshots in $out"
