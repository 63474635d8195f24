#!/usr/bin/env bash
# LED | Automatic Neon on a typed word, with real mouse and keys: "LIT"
# typed into a new layout through Tools > Enter Text and placed on the page,
# selected with a click, then the LED menu's last item "Automatic Neon":
#   1-typed.png    the line "LIT" on the page, selected
#   2-neon.png     after Automatic Neon: the word is three neon letters, each
#                  with its glass (layer "Neon Tubes", RGB 0 192 0) along the
#                  middle of its strokes
#   3-undone.png   Ctrl+Z: the typed word again, without glass
# Fails when no glass appears in three groups apart (one per letter), or
# when Undo leaves any glass.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# Tall letters, and a double click that would not open a tool.
printf "Globals.DefTextHeight: 15\nDefTextHeight: 15\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\n" >"$LUMAFORM_DATA/Options.dat"

three_groups() { [ "$(glass_groups "$1")" -eq 3 ]; }

start
shot 0-empty.png
# A click on the left side of the L's stem selects the line.
typed_line_selected "LIT"

# "Automatic Neon", the LED menu's last item.
menu l Up Return
wait_idle 30
xdotool mousemove 1500 950
shot_until 2-neon.png three_groups 2-neon.png
groups="$(glass_groups 2-neon.png)"
echo "groups of glass: $groups"
[ "$groups" -eq 3 ] || fail "the glass stands in $groups groups, not one per letter"

undo_to_bare_word 3-undone.png
exit_without_saving
echo "screenshots in $out"
