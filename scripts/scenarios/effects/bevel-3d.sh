#!/usr/bin/env bash
# The 3D bevel tool on the letter "O" of "tests/fixtures/editor/letter-o.lm"
# (a copy):
#   1-selected.png the O selected
#   2-bevel.png    Tools | 3D Bevel (fifteen up from the end of the menu):
#                  the 3D bar above the view, the letter drawn shaded in
#                  3D: a raised face lit from the upper left, its edges
#                  sloping down in lighter and darker greys of the colour
#                  with the light's reference box and axes on the
#                  letter's centre (the red axis running out to its right),
#                  none at the page's lower-left corner
#   3-done.png     Done on the bar: the layout tool again (its bar in place
#                  of the 3D bar), the letter still shaded
#   4-undone.png   Ctrl+Z: the bevel taken back, the letter flat again
# Fails when the letter keeps its one flat colour after the tool starts
# (the bevel drawn flat or not at all).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_letter_o_selected 1-selected.png
open_menu t || fail "no Tools menu"
sleep 0.3
xdotool key Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up
shot 1-menu.png
xdotool key Return
wait_idle
xdotool mousemove 1500 950
shot 2-bevel.png

# The letter's pixels in the bevel: many greys of the colour, where the
# flat letter had its one colour (and its edge's).
read -r cw ch cx cy < <(view_changed "$out/1-selected.png" "$out/2-bevel.png")
echo "changed by the tool: ${cw}x${ch} at $cx,$cy"
[ "$cw" -gt 40 ] && [ "$ch" -gt 40 ] || fail "the 3D bevel changed nothing on the letter"
shaded="$(convert "$out/2-bevel.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage -format "%k" info:)"
flat="$(convert "$out/1-selected.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage -format "%k" info:)"
echo "colours where the letter changed: flat $flat, shaded $shaded"
[ "$shaded" -gt $((flat + 20)) ] || fail "the bevelled letter is not shaded"

# The light preview stands on the letter: its red axis runs from the
# letter's centre out past its right edge, and the page's lower-left corner
# (the layout's origin) shows nothing new.
axis="$(differing "$out/1-selected.png" "$out/2-bevel.png" 80 10 $((lx + w + 10)) $((ly + h / 2 - 5)))"
corner="$(differing "$out/1-selected.png" "$out/2-bevel.png" 130 120 72 770)"
echo "the preview's pixels right of the letter: $axis, at the page's corner: $corner"
[ "$axis" -gt 20 ] || fail "the light preview's axis does not start on the letter"
[ "$corner" -lt 20 ] || fail "the light preview is drawn at the layout's origin, not on the letter"

# Done on the bar: back to the layout tool (its Object bar in place of the
# 3D bar), the bevel kept.
click_bar_done "$out/2-bevel.png"
xdotool mousemove 1500 950
shot 3-done.png
bar="$(differing "$out/2-bevel.png" "$out/3-done.png" 1300 30 0 42)"
echo "the bar row changed $bar pixels"
[ "$bar" -gt 500 ] || fail "Done left the 3D bar"
kept="$(convert "$out/3-done.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage -format "%k" info:)"
echo "colours after Done: $kept"
[ "$kept" -gt $((flat + 20)) ] || fail "leaving the tool took the bevel away"

# Undo takes the bevel back as one step.
xdotool key --window "$window" ctrl+z
shot 4-undone.png
undone="$(convert "$out/4-undone.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage -format "%k" info:)"
echo "colours after Ctrl+Z: $undone"
[ "$undone" -lt $((flat + 20)) ] || fail "Ctrl+Z left the bevel"

exit_without_saving
echo "screenshots in $out"
