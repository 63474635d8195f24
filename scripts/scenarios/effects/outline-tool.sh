#!/usr/bin/env bash
# Outlining the letter "O" ("tests/fixtures/editor/letter-o.lm", a copy)
# with the outline tool, with real mouse and keys:
#   1-selected.png  the letter opened and selected
#   2-tool.png      the Effects toolbar (the toolbars' context menu) and its
#                   Offset button: the Outline bar above the view
#   3-typed.png     0.1 typed into the bar's Outline box: the preview of the
#                   outline around the letter
#   4-done.png      Done: the letter with its outline behind it, wider and
#                   taller than the letter
#   5-undone.png    Ctrl+Z: the letter's area as on 1-selected.png
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_letter_o_selected 1-selected.png
find_o "$out/1-selected.png"
w1=$w
h1=$h

# The Effects toolbar from the toolbars' context menu; its first button is
# Offset.
show_effects_toolbar 2-toolbar.png
xdotool mousemove 126 124 click 1
wait_idle
shot 2-tool.png
# The bar above the view: its boxes and Done in the rows the layout bar
# had, with the letter where it was.
find_o "$out/2-tool.png"
[ "$w" -le $((w1 + 4)) ] || fail "the letter changed when the tool started"
convert "$out/2-tool.png" -crop 1600x75+0+40 +repage "$out/bar.png"

# 2.54 mm (0.1 in.) typed into the bar's Outline box: the preview follows.
xdotool mousemove 76 57 click --repeat 3 --delay 80 1
sleep 0.3
xdotool key --delay 100 ctrl+a 2 period 5 4
wait_idle
shot 3-typed.png
p="$(differing "$out/2-tool.png" "$out/3-typed.png" $((w1 + 80)) $((h1 + 80)) $((lx - 40)) $((ly - 40)))"
echo "the preview changed $p pixels around the letter"
[ "$p" -gt 200 ] || fail "no preview of the outline"

# Done: the outline stays behind the letter.
xdotool mousemove 1222 57 click 1
wait_idle
shot 4-done.png
find_o "$out/4-done.png"
echo "with its outline: ${w}x${h}, the letter alone ${w1}x${h1}"
[ "$w" -gt $((w1 + 10)) ] && [ "$h" -gt $((h1 + 10)) ] || fail "the outline is not drawn"

# Ctrl+Z: the letter alone, as before the tool.
xdotool key --window "$window" ctrl+z
wait_idle
shot 5-undone.png
find_o "$out/5-undone.png"
echo "undone: ${w}x${h}"
[ "$w" -le $((w1 + 3)) ] && [ "$h" -le $((h1 + 3)) ] || fail "Ctrl+Z left the outline"
r="$(differing "$out/1-selected.png" "$out/5-undone.png" $((w1 + 80)) $((h1 + 80)) $((lx - 40)) $((ly - 40)))"
echo "$r pixels differ from the first screenshot in the letter's area"
[ "$r" -lt 200 ] || fail "Ctrl+Z did not give back the letter as it was"
exit_without_saving
echo "screenshots in $out"
