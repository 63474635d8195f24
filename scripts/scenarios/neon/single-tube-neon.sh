#!/usr/bin/env bash
# Single-tube neon on a typed word, with real mouse and keys: "LIT" typed
# into a new layout through Tools > Enter Text and placed on the page,
# selected with a click, LED > Single-Tube Neon checked, then LED >
# Automatic Neon:
#   1-typed.png    the line "LIT" on the page, selected
#   2-checked.png  the LED menu opened again: "Single-Tube Neon" checked
#   3-neon.png     after Automatic Neon: one tube of glass (layer "Neon
#                  Tubes", RGB 0 192 0) along the middle of every stroke,
#                  the letters' outlines kept around it
#   4-undone.png   Ctrl+Z: the typed word again, without glass
# Fails when the glass does not stand in three groups apart (one per
# letter), when its pixels differ from the kept picture of the centre
# lines (single-tube-neon/glass.png), or when Undo leaves any glass.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/single-tube-neon"
# Tall letters, and a double click that would not open a tool.
printf "Globals.DefTextHeight: 15\nDefTextHeight: 15\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\n" >"$LUMAFORM_DATA/Options.dat"
green="rgb(0,192,0)"

three_groups() { [ "$(glass_groups "$1")" -eq 3 ]; }

start
typed_line_selected "LIT"

# "Single-Tube Neon", the item above "Automatic Neon", the LED menu's last.
menu l Up Up Return
xdotool mousemove 1500 950
wait_idle
# The menu again: the item now carries its check mark.
open_menu l || fail "the LED menu did not open"
sleep 0.5
xdotool key Up Up
shot 2-checked.png
xdotool key Escape
sleep 0.3
xdotool key --window "$window" Escape
wait_idle

menu l Up Return
wait_idle 30
xdotool mousemove 1500 950
shot_until 3-neon.png three_groups 3-neon.png
groups="$(glass_groups 3-neon.png)"
echo "groups of glass: $groups"
[ "$groups" -eq 3 ] || fail "the glass stands in $groups groups, not one per letter"
# The centre lines: the glass alone, as a mask of the page.
convert "$out/3-neon.png" -crop 1000x710+222+165 +repage -fuzz 8% -fill black +opaque "$green" \
  -fill white -opaque "$green" "$work/glass.png"
differ="$(differs_from_kept "$work/glass.png" "$kept/glass.png" 1000 710 0 0)"
echo "glass pixels that differ from the kept picture: $differ"
# The kept lines hold about 600 pixels: a tube a pixel off along a whole
# stroke differs in far more than 60.
[ "$differ" -lt 60 ] || fail "the centre lines differ from the kept picture in $differ pixels"

undo_to_bare_word 4-undone.png
exit_without_saving
echo "screenshots in $out"
