#!/usr/bin/env bash
# The freehand LED tool's round fill (Shift+Q) on a letter too small for
# any module: the "O" (tests/fixtures/editor/letter-o.lm, a copy) shrunk
# to 4 mm high through the bar's Height box, as a user tries it:
#   1-selected.png  the O opened and selected
#   2-small.png     Height 4 typed on the bar: the O a few pixels high
#   3-tool.png      F2: the tool on the letter, no modules
#   4-message.png   Shift+Q: a message saying that no module fits inside
#                   the letter and what to do
#   5-closed.png    the message closed: the letter still without modules
# Fails when Shift+Q says nothing, something else, or more than once.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_letter_o_selected 1-selected.png
# The bar's Height box (second box of the bar): 4 mm.
xdotool mousemove 130 57 click 1 click 1 click 1
xdotool key ctrl+a
xdotool type --delay 20 "4"
xdotool key Return
wait_idle
xdotool mousemove 1500 950
shot 2-small.png
xdotool key --window "$window" F2
wait_idle 30
xdotool mousemove 911 80 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 3-tool.png
xdotool key --window "$window" shift+q
read_message 4-message.png "Shift+Q on a letter too small for any module said nothing"
said="$(tr -s ' ' <<<"$said")"
expect_words "$said" "No module fits inside the letter" "the message"
expect_words "$said" "its strokes are too narrow" "the message"
expect_words "$said" "Choose a smaller module" "the message"
expect_words "$said" "populate the letter again" "the message"
press_in "$message" Return
await_closed "Lumaform" "the message did not close"
wait_idle
xdotool mousemove 1500 950
shot 5-closed.png
[ -z "$(other_window)" ] || fail "a second message followed"
# The Summary tab lists no module, as before Shift+Q.
n="$(differing "$out/3-tool.png" "$out/5-closed.png" 180 300 1410 125)"
echo "Summary pixels that Shift+Q changed: $n"
[ "$n" -lt 100 ] || fail "the Summary tab lists modules after all ($n pixels)"
exit_without_saving
echo "screenshots in $out"
