#!/usr/bin/env bash
# Tools > Detect Letters on a typed word, with real mouse and keys: "CAB"
# typed into a new layout through Tools > Enter Text and placed on the page,
# then selected and analysed:
#   1-placed.png   the line "CAB" on the page
#   2-dialog.png   the Detect Letters dialog with the left-most letter "C"
#   3-found.png    after Find: the font found and the letters "CAB"
#   4-letter.png   after Close, a click on the middle letter: the marks frame
#                  the "A" alone, its name in the Object bar
# Fails when the menu opens no dialog, when Find leaves it open without a
# result, or when the word is still one graphic afterwards.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.DefTextHeight: 15\nDefTextHeight: 15\n" >"$LUMAFORM_DATA/Options.dat"
start
enter_text_line "CAB" 300 500
xdotool mousemove 1100 850 click 1
shot 1-placed.png
read -r w h x y < <(page_letters "$out/1-placed.png")
echo "CAB: ${w}x${h} at $x,$y"
[ "$w" -gt 20 ] || fail "no line on the page"

# The line selected (its bar then shows above the view, which moves the
# page), then Tools > Detect Letters, the sixth entry from the menu's end.
xdotool mousemove $((222 + x + 4)) $((165 + y + h / 2)) click 1
wait_idle
menu t Up Up Up Up Up Up Up Return
dialog="$(await_window "Detect Letters")"
[ -n "$dialog" ] || fail "Tools | Detect Letters opened no dialog"
sleep 0.5
xdotool type --delay 80 "C"
shot 2-dialog.png
press_in "$dialog" Return
# The font search and the letters take their time; the dialog stays open.
wait_idle 60
shot 3-found.png
[ -n "$(other_window "Detect Letters")" ] || fail "Find closed the dialog"
press_in "$dialog" Escape
for _ in $(seq 1 20); do
  [ -z "$(other_window "Detect Letters")" ] && break
  sleep 0.5
done
[ -z "$(other_window "Detect Letters")" ] || fail "Close did not close the dialog"

# Nothing selected, then the middle letter clicked: the marks are the "A"'s.
xdotool mousemove 1100 850 click 1
shot 4-none.png
read -r w2 h2 x2 y2 < <(page_letters "$out/4-none.png")
xdotool mousemove $((222 + x2 + w2 / 2)) $((165 + y2 + h2 / 2)) click 1
shot 4-letter.png
read -r mw _ _ _ < <(marks_box "$out/4-none.png" "$out/4-letter.png" 130)
echo "one click after Detect Letters: marks ${mw} wide of the word's ${w2}"
[ "$mw" -gt 10 ] || fail "the click on the middle letter selected nothing"
[ "$mw" -lt $((w2 * 2 / 3)) ] || fail "the word is still one graphic (${mw} of ${w2} wide)"
echo "screenshots in $out"
