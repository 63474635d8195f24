#!/usr/bin/env bash
# Change Copy of a typed text line, with real mouse and keys: "OPEN" typed
# into a new layout through Tools > Enter Text and placed on the page, then
# its context menu's "Change Copy..." with "CLOSED" typed:
#   1-placed.png   the line "OPEN" on the page
#   2-dialog.png   the Change Copy dialog with the new wording
#   3-changed.png  the line now reads "CLOSED": the same font and height,
#                  starting where "OPEN" started
#   4-undo.png     Ctrl+Z: "OPEN" again
# Fails when the menu opens no dialog, when the line keeps its width or
# moves, or when Undo does not bring "OPEN" back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# A double click on a graphic opens its context menu, not its tool.
printf "Globals.DefTextHeight: 15\nDefTextHeight: 15\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\n" >"$LUMAFORM_DATA/Options.dat"
start
shot 0-empty.png
enter_text_line "OPEN" 300 500
deselect 850
shot 1-placed.png

read -r w1 h1 x1 y1 < <(page_letters "$out/1-placed.png")
echo "OPEN: ${w1}x${h1} at $x1,$y1"
[ "$w1" -gt 20 ] || fail "no line on the page"

# The line's context menu: a click on the left side of its "O" selects it
# (its handles show), and a double click on the same side of the selected
# line opens the menu. A click that a busy machine handled before the line
# was drawn is given again.
for _ in 1 2 3; do
  xdotool mousemove $((222 + x1 + 4)) $((165 + y1 + h1 / 2)) click 1
  wait_idle
  park_shot 1-selected.png
  read -r mw _ _ _ < <(marks_box "$out/1-placed.png" "$out/1-selected.png" 130)
  [ "$mw" -gt 20 ] && break
done
read -r ws hs xs ys < <(page_outline "$out/1-selected.png")
echo "OPEN selected: ${ws}x${hs} at $xs,$ys, its handles ${mw} wide"
[ "$mw" -gt 20 ] || fail "a click on the line did not select it"
xdotool mousemove $((222 + xs + 4)) $((165 + ys + hs / 2)) click --repeat 2 --delay 80 1
shot 1-menu.png
xdotool key Up Up Up Up Up Up Up Return
wait_idle
change="$(await_window "Change Copy")"
[ -n "$change" ] || fail "the context menu opened no Change Copy dialog"
press_in "$change" ctrl+a
xdotool type --delay 80 "CLOSED"
shot 2-dialog.png
# Return in the box takes the wording (Ctrl+Return would break the line).
press_in "$change" Return
wait_idle
for _ in $(seq 1 20); do
  [ -z "$(other_window "Change Copy")" ] && break
  sleep 0.5
done
[ -z "$(other_window "Change Copy")" ] || fail "the Change Copy dialog did not close"
wait_idle
deselect 850
shot 3-changed.png
read -r w2 h2 x2 y2 < <(page_outline "$out/3-changed.png")
echo "CLOSED: ${w2}x${h2} at $x2,$y2"
[ "$w2" -gt $((ws + ws / 5)) ] || fail "the line did not become longer (${ws} -> ${w2})"
[ $((h2 - hs)) -le 3 ] && [ $((hs - h2)) -le 3 ] || fail "the letters' height changed ($hs -> $h2)"
[ $((x2 - xs)) -le 3 ] && [ $((xs - x2)) -le 3 ] || fail "the line moved ($xs -> $x2)"

key_shot ctrl+z 15 4-undo.png deselect 850
read -r w3 h3 x3 y3 < <(page_outline "$out/4-undo.png")
echo "after Undo: ${w3}x${h3} at $x3,$y3"
[ $((w3 - ws)) -le 3 ] && [ $((ws - w3)) -le 3 ] || fail "Undo did not bring OPEN back"
exit_without_saving
echo "screenshots in $out"
