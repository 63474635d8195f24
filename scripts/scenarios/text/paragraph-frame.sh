#!/usr/bin/env bash
# The paragraph text's own commands, Text | Paragraph Text, with real mouse
# and keys: "open late" typed through Tools > Enter Text, placed and made a
# paragraph with Text > Convert to Paragraph, then
#   1-paragraph.png  the paragraph, deselected
#   2-framed.png     Text > Paragraph Text > Add Frame, deselected: the
#                    frame drawn round the paragraph
#   3-unframed.png   the paragraph clicked, Remove Frame, deselected: the
#                    frame gone, the letters as before
#   4-menu.png       Weld chosen, the pop-up opened again: Weld checked
#   5-unchecked.png  Weld chosen again: its check gone
# Fails when the frame does not come or does not go, or when the check
# mark does not follow Weld.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.DefTextHeight: 8\nDefTextHeight: 8\n" >"$LUMAFORM_DATA/Options.dat"
# Opens Text > Paragraph Text with the keyboard, shoots it as NAME and
# prints the pop-up's box "W H X Y" (the Text menu shot before it opened).
paragraph_popup() {
  xdotool mousemove 1500 950
  wait_idle
  open_menu x || fail "the Text menu did not open"
  sleep 0.3
  shot "$1-text.png" >/dev/null
  xdotool key t
  sleep 0.5
  shot "$1.png" >/dev/null
  changed_box "$out/$1-text.png" "$out/$1.png"
}

start
enter_text_line "open late" 300 500
deselect
read -r w0 h0 x0 y0 < <(page_letters "$(shot 0-placed.png)")
[ "$w0" -gt 100 ] || fail "no line on the page"
select_paragraph() {
  xdotool mousemove $((222 + x0 + 3)) $((165 + y0 + h0 / 2)) click 1
  wait_idle
}
select_paragraph
menu x p
deselect
shot 1-paragraph.png
read -r w1 h1 x1 y1 < <(page_letters "$out/1-paragraph.png")
echo "the paragraph: ${w1}x${h1} at $x1,$y1"

select_paragraph
menu x t f
deselect
shot 2-framed.png
read -r w2 h2 x2 y2 < <(page_letters "$out/2-framed.png")
echo "with the frame: ${w2}x${h2} at $x2,$y2"
framed="$(differing "$out/1-paragraph.png" "$out/2-framed.png" 1000 710 222 165)"
echo "pixels changed by Add Frame: $framed"
[ "$framed" -gt 200 ] || fail "Add Frame drew no frame"
[ "$w2" -gt "$w1" ] && [ "$h2" -gt "$h1" ] || fail "the frame is not round the paragraph"

select_paragraph
menu x t r
deselect
shot 3-unframed.png
back="$(differing "$out/1-paragraph.png" "$out/3-unframed.png" 1000 710 222 165)"
echo "pixels that differ from the paragraph before the frame: $back"
[ "$back" -lt 50 ] || fail "Remove Frame left the frame ($back pixels differ)"

select_paragraph
menu x t e
read -r pw ph px py < <(paragraph_popup 4-menu)
echo "the Paragraph Text pop-up: ${pw}x${ph} at $px,$py"
[ "${ph:-0}" -gt 200 ] || fail "Text > Paragraph Text did not open"
xdotool key Escape Escape
wait_idle
menu x t e
paragraph_popup 5-unchecked >/dev/null
xdotool key Escape Escape
wait_idle
# Between the two pop-ups only Weld's check mark differs: a small box in
# the pop-up's check column.
read -r cw ch cx cy < <(changed_box "$out/4-menu.png" "$out/5-unchecked.png")
echo "what differs between the two pop-ups: ${cw}x${ch} at $cx,$cy"
[ "$cw" -gt 4 ] && [ "$ch" -gt 4 ] || fail "Weld's check mark does not show"
[ "$cw" -lt 30 ] && [ "$ch" -lt 30 ] || fail "more than Weld's check mark changed (${cw}x${ch})"
[ "$cx" -gt "$px" ] && [ "$cy" -gt "$py" ] || fail "the change is not in the Paragraph Text pop-up"
exit_without_saving
echo "screenshots in $out"
