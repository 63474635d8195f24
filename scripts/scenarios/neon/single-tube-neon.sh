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

# The number of runs of screen columns of the view that hold glass, gaps of
# fewer than 10 columns bridged.
glass_groups() {
  convert "$out/$1" -crop 1300x850+70+70 +repage -fuzz 8% -fill black +opaque "$green" \
    -fill white -opaque "$green" -scale 1300x1! -threshold 0 txt:- |
    awk -F'[,:]' 'NR > 1 { lit = ($0 ~ /#FFFFFF|white/) }
      NR > 1 && lit { if (!on && $1 - last > 10) groups++; on = 1; last = $1 }
      NR > 1 && !lit { on = 0 }
      END { print groups + 0 }'
}
three_groups() { [ "$(glass_groups "$1")" -eq 3 ]; }
no_glass() { [ "$(glass_groups "$1")" -eq 0 ]; }

start
typed_line_selected "LIT"

# "Single-Tube Neon", the item above "Automatic Neon", the LED menu's last.
menu l Up Up Return
xdotool mousemove 1500 950
sleep 1
# The menu again: the item now carries its check mark.
open_menu l || fail "the LED menu did not open"
sleep 0.5
xdotool key Up Up
shot 2-checked.png
xdotool key Escape
sleep 0.3
xdotool key --window "$window" Escape
sleep 1

menu l Up Return
sleep 2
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

xdotool key ctrl+z
sleep 2
xdotool mousemove 1500 950
shot_until 4-undone.png no_glass 4-undone.png
no_glass 4-undone.png || fail "Undo left glass on the page"
read -r w4 h4 _ _ < <(page_letters "$out/4-undone.png")
[ "$w4" -gt 40 ] || fail "Undo did not bring the word back"
exit_without_saving
echo "screenshots in $out"
