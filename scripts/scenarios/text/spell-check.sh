#!/usr/bin/env bash
# The spell tool, with real mouse and keys: the line "SIGM" typed into a new
# layout through Tools > Enter Text, then Tools > Spell Checker:
#   1-placed.png   the line "SIGM" on the page
#   2-marked.png   the Spell Checker bar above the view, "SIGM" found and
#                  marked by a red line under its letters, the suggestion
#                  box showing the first suggestion ("SIGN")
#   3-replaced.png Return in the suggestion box replaces the word: the
#                  page shows "SIGN", the bar "No errors found."
#   4-undo.png     Edit > Undo (the keyboard focus is in the bar's box):
#                  "SIGM" again
# Fails when the tool marks nothing, the replacement leaves the letters as
# they were, or Undo does not bring them back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.DefTextHeight: 15\nDefTextHeight: 15\n" >"$LUMAFORM_DATA/Options.dat"
letters() {
  convert "$1" -crop 1040x685+215+240 +repage -fuzz 10% -fill black +opaque white \
    -format "%@\n" info: | sed 's/[x+]/ /g'
}
# The pure red pixels inside the page: the mark under a word (the letters'
# thin outline is a paler red).
red() {
  convert "$1" -crop 1040x685+215+240 +repage -fx "r > 0.8 && g < 0.15 && b < 0.15 ? 1 : 0" \
    -format "%@\n" info: | sed 's/[x+]/ /g'
}
start
enter_text_line "SIGM" 300 500
xdotool mousemove 1100 850 click 1
wait_idle
park_shot 1-placed.png

# Spell Checker, seven enabled items from the bottom of the Tools menu
# (Detect Letters is greyed with nothing selected; the arrow keys pass
# greyed items by).
menu t Up Up Up Up Up Up Up Return
wait_idle
park_shot 2-marked.png
read -r mw mh _ _ < <(red "$out/2-marked.png")
echo "mark: ${mw}x${mh}"
[ "$mw" -gt 100 ] && [ "$mh" -lt 15 ] || fail "the spell tool marked no word under the letters"

# The suggestion box has the focus with its first suggestion: Return
# replaces the word and goes on.
xdotool key Return
wait_idle
park_shot 3-replaced.png
[ "$(differing "$out/2-marked.png" "$out/3-replaced.png" 1040 700 215 240)" -gt 50 ] ||
  fail "Return in the suggestion box changed nothing on the page"

menu e Down Return
wait_idle
shot 4-undo.png
[ "$(differing "$out/3-replaced.png" "$out/4-undo.png" 1040 700 215 240)" -gt 50 ] ||
  fail "Edit > Undo did not take the replacement back"
exit_without_saving
