#!/usr/bin/env bash
# Break Up of a typed line, with real mouse and keys: "open" typed through
# Tools > Enter Text and placed on the page, then
#   1-placed.png     the line "open" on the page
#   2-menu.png       a double click on the line: its context menu
#   3-broken.png     its "Break Up": the letters stand where the line was
#   4-upper.png      the first letter alone selected and Text > Change Case
#                    > UPPERCASE: it becomes a capital "O", taller than the
#                    other letters, which stay as they were
# Fails when Break Up moves the letters, or when a letter it made is not a
# text of its own character (the case change would leave it as it was).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# A double click on a graphic opens its context menu, not its tool.
printf "Globals.DefTextHeight: 8\nDefTextHeight: 8\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\n" >"$LUMAFORM_DATA/Options.dat"

start
enter_text_line "open" 300 500
deselect
shot 1-placed.png
read -r w1 h1 x1 y1 < <(page_outline "$out/1-placed.png")
echo "open: ${w1}x${h1} at $x1,$y1"
[ "$w1" -gt 20 ] || fail "no line on the page"

# The context menu of the line, by a double click on its first letter's
# left stroke; "Break Up" is its sixth row.
xdotool mousemove $((222 + x1 + 2)) $((165 + y1 + h1 / 2)) click --repeat 2 --delay 80 1
wait_idle
shot 2-menu.png
before="$(visible_windows)"
for _ in 1 2 3 4 5 6; do xdotool key Down; done
xdotool key Return
wait_idle
deselect
shot 3-broken.png
read -r w3 h3 x3 y3 < <(page_outline "$out/3-broken.png")
echo "broken up: ${w3}x${h3} at $x3,$y3"
close_to "$w3" "$w1" 3 && close_to "$h3" "$h1" 3 && close_to "$x3" "$x1" 3 && close_to "$y3" "$y1" 3 ||
  fail "Break Up moved the letters (${w1}x${h1}+$x1+$y1 -> ${w3}x${h3}+$x3+$y3)"

# The first letter alone: a click on its left stroke.
xdotool mousemove $((222 + x1 + 2)) $((165 + y1 + h1 / 2)) click 1
wait_idle
xdotool mousemove 1500 950
wait_idle
menu x c u
deselect
shot 4-upper.png
read -r w4 h4 x4 y4 < <(page_outline "$out/4-upper.png")
echo "first letter in capitals: ${w4}x${h4} at $x4,$y4"
[ "$h4" -gt $((h1 + h1 / 8)) ] || fail "the first letter did not become a capital (${h1} -> ${h4} high)"
close_to "$((x4 + w4))" "$((x1 + w1))" 3 || fail "the other letters moved"
exit_without_saving
echo "screenshots in $out"
