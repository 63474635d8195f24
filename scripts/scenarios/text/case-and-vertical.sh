#!/usr/bin/env bash
# The Text menu's case and vertical-text commands on a typed line, with
# real mouse and keys: "open late" typed through Tools > Enter Text and
# placed on the page, then
#   1-placed.png       the line "open late" on the page
#   2-capitalized.png  Text > Change Case > Capitalize Words: "Open Late",
#                      longer (the capitals are wider), as tall, where the
#                      line began
#   3-vertical.png     Text > Vertical Text: the letters stand one above
#                      the other in a column about the line's old centre
#   4-undo.png         Ctrl+Z: the line lies flat again
# Fails when a command leaves the line as it was, when the capitals change
# the line's height or place, or when the vertical text is not taller than
# wide.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# A double click on a graphic opens its context menu, not its tool.
printf "Globals.DefTextHeight: 8\nDefTextHeight: 8\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\n" >"$LUMAFORM_DATA/Options.dat"
# Nothing selected: a click on the empty page below the line.
# Selects the line by a click on the left of its first letter, whose box
# the outline of the deselected screenshot gives. A selected line shows its
# handles (and, the first time, its bar above the view, which moves the
# page), so the view differs from the deselected one; a click that a busy
# machine handled before the line was drawn is given again.
select_line() {
  local bw bh bx by cw
  read -r bw bh bx by < <(page_outline "$1")
  convert "$1" -crop 1000x710+222+165 +repage "$work/before.png"
  for _ in 1 2 3; do
    xdotool mousemove $((222 + bx + 4)) $((165 + by + bh / 2)) click 1
    wait_idle
    park_shot "$2"
    convert "$out/$2" -crop 1000x710+222+165 +repage "$work/after.png"
    read -r cw _ < <(changed_box "$work/before.png" "$work/after.png")
    [ "$cw" -gt 0 ] && return 0
  done
  fail "a click on the line did not select it"
}
start
enter_text_line "open late" 300 500
deselect
shot 1-placed.png
read -r w0 h0 x0 y0 < <(page_letters "$out/1-placed.png")
echo "open late: ${w0}x${h0} at $x0,$y0"
[ "$w0" -gt 20 ] || fail "no line on the page"

# Selecting the line shows its bar above the view, which moves the page:
# the line is measured selected, then deselected, from here on.
select_line "$out/1-placed.png" 1-selected.png
deselect
shot 1-flat.png
read -r w1 h1 x1 y1 < <(page_outline "$out/1-flat.png")
echo "open late (bar shown): ${w1}x${h1} at $x1,$y1"

select_line "$out/1-flat.png" 2-selected.png
menu x c w
deselect
shot 2-capitalized.png
read -r w2 h2 x2 y2 < <(page_outline "$out/2-capitalized.png")
echo "Open Late: ${w2}x${h2} at $x2,$y2"
[ "$w2" -gt $((w1 + w1 / 20)) ] || fail "Capitalize Words left the line's width ($w1 -> $w2)"
close_to "$h2" "$h1" 4 || fail "the capitals changed the line's height ($h1 -> $h2)"
close_to "$x2" "$x1" 4 || fail "the line moved ($x1 -> $x2)"

select_line "$out/2-capitalized.png" 3-selected.png
menu x v
deselect
shot 3-vertical.png
read -r w3 h3 x3 y3 < <(page_outline "$out/3-vertical.png")
echo "vertical: ${w3}x${h3} at $x3,$y3"
[ "$h3" -gt $((2 * w3)) ] || fail "the vertical text is not a column (${w3}x${h3})"
[ "$h3" -gt "$w2" ] || fail "the column is not taller than the line was long: its letters do not stack"
# The column stands about the middle of the line it was.
close_to $((x3 + w3 / 2)) $((x2 + w2 / 2)) 20 || fail "the column left the line's centre"

key_shot ctrl+z 15 4-undo.png deselect
read -r w4 h4 x4 y4 < <(page_outline "$out/4-undo.png")
echo "after Undo: ${w4}x${h4} at $x4,$y4"
close_to "$w4" "$w2" 4 && close_to "$h4" "$h2" 4 || fail "Undo did not lay the line flat again"
exit_without_saving
echo "screenshots in $out"
