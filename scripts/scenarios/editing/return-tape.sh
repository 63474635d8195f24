#!/usr/bin/env bash
# Tools | Channel Letter Return Tape on the letter "O"
# ("tests/fixtures/editor/letter-o.lm", a copy), with real mouse and keys:
#   1-selected.png  the letter opened and selected
#   2-dialog.png    the tool: the "CLR" dialog with its six lengths, OK
#                   greyed until the offset exists
#   3-offset.png    Create Offset: the letter shows as its outline, grown
#                   by the offset, its loop starts marked
#   4-strips.png    OK, then View | Zoom All: one strip of tape per loop
#                   laid in the lanes of the material, each with its loop
#                   picture, number and bend marks; the letter above them
#   5-undone.png    Ctrl+Z: the strips gone, the letter back in its place
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_letter_o_selected 1-selected.png
find_o "$out/1-selected.png"

# Channel Letter Return Tape is the 29th item from the bottom of the Tools
# menu.
ups=()
for _ in $(seq 1 29); do ups+=(Up); done
menu t "${ups[@]}" Return
dialog="$(await_window CLR)"
[ -n "$dialog" ] || fail "no CLR dialog"
xdotool windowmove "$dialog" 1250 120
shot 2-dialog.png
# Create Offset, then OK.
xdotool mousemove --window "$dialog" 150 224 click 1
grown() {
  g="$(differing "$out/2-dialog.png" "$out/3-offset.png" $((w + 60)) $((h + 60)) $((lx - 30)) $((ly - 30)))"
  [ "$g" -gt 50 ]
}
shot_until 3-offset.png grown
echo "Create Offset changed $g pixels around the letter"
[ "$g" -gt 50 ] || fail "Create Offset did not change the outline"
outline="$(count_of "$out/3-offset.png" "$fill" 1150 850 70 70)"
echo "letter-coloured pixels after Create Offset: $outline"
[ "$outline" -lt 500 ] || fail "the letter is still drawn filled after Create Offset"
xdotool mousemove --window "$dialog" 54 316 click 1
wait_idle
[ -z "$(other_window CLR)" ] || fail "the dialog is still open after OK"
menu v a
shot 4-strips.png
read -r sw sh sx sy < <(changed_box "$out/3-offset.png" "$out/4-strips.png")
echo "the changed box after OK: ${sw}x${sh}+${sx}+${sy}"
[ "${sw:-0}" -gt 300 ] || fail "no strips laid out"

xdotool key --window "$window" ctrl+z
undone() {
  u="$(differing "$out/4-strips.png" "$out/5-undone.png" 1300 850 70 70)"
  [ "$u" -gt 500 ]
}
shot_until 5-undone.png undone
echo "Ctrl+Z changed $u pixels"
[ "$u" -gt 500 ] || fail "Ctrl+Z did not take the strips back"
exit_without_saving
echo "screenshots in $out"
