#!/usr/bin/env bash
# The Outline and Inline buttons beside Offset on the Effects toolbar, on
# the letter "O" ("tests/fixtures/editor/letter-o.lm", a copy), with real
# mouse and keys:
#   1-selected.png  the letter opened and selected
#   2-toolbar.png   the Effects toolbar (the toolbars' context menu):
#                   Offset, then Outline and Inline
#   3-tool.png      the Inline button: the Outline bar above the view
#   3-replace.png   the bar's Leave Original cleared
#   4-typed.png     -0.1 in. typed into the bar's Outline box: the
#                   preview of the inline inside the letter
#   5-done.png      Done: the letter replaced by its inline, inset all
#                   round in its place; the letter's area against a kept
#                   picture
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/outline-inline-buttons"
open_letter_o_selected 1-selected.png
find_o "$out/1-selected.png"
w1=$w
h1=$h
lx1=$lx
ly1=$ly

show_effects_toolbar 2-toolbar.png
# The Effects bar's buttons after Offset's (126): Outline, then Inline.
xdotool mousemove 171 124 click 1
wait_idle
shot 3-tool.png
find_o "$out/3-tool.png"
[ "$w" -le $((w1 + 4)) ] || fail "the letter changed when the tool started"
bar="$(differing "$out/2-toolbar.png" "$out/3-tool.png" 1300 30 0 42)"
echo "the bar row changed $bar pixels"
[ "$bar" -gt 500 ] || fail "Inline showed no Outline bar"

# "Leave Original" off: the letter itself becomes its inline.
xdotool mousemove 449 57 click 1
wait_idle
shot 3-replace.png

# An inline goes inward: -2.54 mm (0.1 in.) typed into the bar's Outline box.
xdotool mousemove 76 57 click --repeat 3 --delay 80 1
sleep 0.3
xdotool key --delay 100 ctrl+a minus 2 period 5 4
wait_idle
shot 4-typed.png

# Done: the letter, inset all round (the view moves with the bars).
xdotool mousemove 1222 57 click 1
wait_idle
xdotool mousemove 1200 900 click 1
shot 5-done.png
find_o "$out/5-done.png"
echo "after Done: ${w}x${h}, the letter before ${w1}x${h1}"
[ "$w" -lt $((w1 - 10)) ] && [ "$h" -lt $((h1 - 10)) ] || fail "Done did not inset the letter"
# Inset in its place: every side moved in, none out.
[ "$lx" -ge $((lx1 + 4)) ] && [ "$ly" -ge $((ly1 + 4)) ] &&
  [ $((lx + w)) -le $((lx1 + w1 - 4)) ] && [ $((ly + h)) -le $((ly1 + h1 - 4)) ] ||
  fail "the inline left the letter's place"
expect_pixels "$(differs_from_kept "$out/5-done.png" "$kept/inline.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)))" -le 300 \
  "pixels of the letter that differ from the kept picture" "the inlined letter differs from the kept picture"
exit_without_saving
echo "screenshots in $out"
