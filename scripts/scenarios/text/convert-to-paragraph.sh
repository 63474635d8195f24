#!/usr/bin/env bash
# Text > Convert to Paragraph on two typed lines, with real mouse and keys:
# "open late" and "every day" typed through Tools > Enter Text and placed
# on the page, then
#   1-placed.png     the two lines on the page
#   2-selected.png   a click on the first line and a Shift+click on the
#                    second: both selected
#   3-converted.png  Text > Convert to Paragraph: one paragraph, its
#                    handles round both lines, the lines where they stood
#   4-wrapped.png    Text > Change Copy... with " tonight" typed at the end
#                    of the last line: the word does not fit on that line
#                    within the paragraph's wrap width, so it goes down to
#                    a third line, at the paragraph's left; the two lines'
#                    letters where they stood before the conversion
# Fails when the selection or the paragraph does not take both lines, when
# the word does not wrap inside the paragraph, or when the letters differ
# from the kept picture (convert-to-paragraph/wrapped.png).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/convert-to-paragraph"
printf "Globals.DefTextHeight: 8\nDefTextHeight: 8\n" >"$LUMAFORM_DATA/Options.dat"

start
# Two lines in one go: Return after each adds it, Return on the empty box
# closes the dialog.
enter_text_lines 300 500 "open late" "every day"
deselect
shot 1-placed.png
read -r w1 h1 x1 y1 < <(page_letters "$out/1-placed.png")
echo "the lines: ${w1}x${h1} at $x1,$y1"
[ "$w1" -gt 100 ] && [ "$h1" -gt 60 ] || fail "no two lines on the page"

# The first line's "o" at its left, then the second line's "e".
xdotool mousemove $((222 + x1 + 3)) $((165 + y1 + h1 / 5)) click 1
wait_idle
xdotool mousemove $((222 + x1 + 3)) $((165 + y1 + h1 * 3 / 4)) keydown shift click 1 keyup shift
wait_idle
park_shot 2-selected.png
read -r mw mh _ _ < <(marks_box "$out/1-placed.png" "$out/2-selected.png" 130)
echo "selection marks ${mw}x${mh}"
[ "$mh" -gt $((h1 * 3 / 4)) ] || fail "the selection does not take both lines"

menu x p
park_shot 3-converted.png
read -r cw ch _ _ < <(marks_box "$out/1-placed.png" "$out/3-converted.png" 130)
echo "paragraph marks ${cw}x${ch}"
[ "$ch" -gt $((h1 * 3 / 4)) ] || fail "the paragraph does not hold both lines"
read -r w3 h3 x3 y3 < <(page_letters "$out/3-converted.png")

# Text > Change Copy...: the paragraph's text, a word added at its end.
menu x o
change="$(await_window "Change Copy")"
[ -n "$change" ] || fail "Text | Change Copy opened no dialog"
# The text ends with the last line's line break: the word goes before it.
press_in "$change" ctrl+End
sleep 0.3
press_in "$change" Left
sleep 0.3
xdotool type --delay 80 " tonight"
sleep 0.5
press_in "$change" Return
await_closed "Change Copy" "the Change Copy dialog did not close"
wait_idle
deselect
shot 4-wrapped.png
read -r w4 h4 x4 y4 < <(page_letters "$out/4-wrapped.png")
echo "after the word: ${w4}x${h4} at $x4,$y4"
# A third line below the two, no wider than the paragraph's wrap width
# (1.1 times the lines' width), starting where they start.
[ "$h4" -gt $((h1 * 5 / 4)) ] || fail "the word did not go down to a new line"
[ "$w4" -le $((w1 * 11 / 10 + 4)) ] || fail "the paragraph grew to ${w4} wide, past its wrap width"
# (A letter's overhang, the t's bar, may reach a few pixels further left.)
[ $((x4 - x3)) -le 6 ] && [ $((x3 - x4)) -le 6 ] || fail "the paragraph moved from ${x3} to ${x4}"
# The two lines' letters where they stood before the conversion: the
# paragraph's top-left corner is the lines' ink corner.
read -r _ _ xl _ < <(convert "$out/4-wrapped.png" -crop "1000x${h1}+222+$((165 + y1))" +repage \
  -fuzz 10% -fill black +opaque white -format "%@\n" info: | sed 's/[x+]/ /g')
echo "the two lines start at $xl, before the conversion at $x1"
[ $((xl - x1)) -le 1 ] && [ $((x1 - xl)) -le 1 ] || fail "the paragraph's lines start at ${xl}, not where the lines stood (${x1})"
# The new line alone: the letters below the converted paragraph start at
# its left.
read -r nw nh nx ny < <(convert "$out/4-wrapped.png" -crop "1000x$((y4 + h4 - y3 - h3 - 4))+222+$((165 + y3 + h3 + 4))" \
  +repage -fuzz 10% -fill black +opaque white -format "%@\n" info: | sed 's/[x+]/ /g')
echo "the new line: ${nw}x${nh} at $nx"
[ "$nw" -gt 40 ] || fail "no word on the new line"
[ $((nx - x3)) -le 6 ] && [ $((x3 - nx)) -le 6 ] || fail "the new line starts at ${nx}, not at the paragraph's left ${x3}"
differ="$(differs_from_kept "$out/4-wrapped.png" "$kept/wrapped.png" $((w4 + 20)) $((h4 + 20)) \
  $((222 + x4 - 10)) $((165 + y4 - 10)))"
echo "pixels that differ from the kept picture: $differ"
[ "$differ" -lt 200 ] || fail "the paragraph differs from the kept picture in $differ pixels"
exit_without_saving
echo "screenshots in $out"
