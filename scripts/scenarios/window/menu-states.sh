#!/usr/bin/env bash
# The main menu's texts, grey marks and mnemonics as a new user meets them,
# on the letter "O" of "tests/fixtures/editor/letter-o.lm" (a copy) with
# nothing selected:
#   1-led.png     the LED menu: every item has a name of its own; the
#                 developer mode's tube commands ("LT Tool", "LT") are not
#                 there
#   2-edit.png    the Edit menu: Duplicate, Duplicate in Place, Delete, Fill
#                 Color... and Stroke Color... greyed, Select All enabled
#   3-file.png    the File menu, opened with Alt+F
#   4-new.png     the key N typed in it: New, the letter gone
# Fails when the LED menu shows an item of two letters or fewer, when an
# entry that needs a selection is not greyed, or when N does not choose New.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/letter-o.lm"
cp "$here/tests/fixtures/editor/letter-o.lm" "$layout"
fill="rgb(192,64,32)"
start "$layout"
shot 0-start.png
letter="$(count_of "$out/0-start.png" "$fill")"
[ "$letter" -gt 1000 ] || fail "no letter on the screen ($letter pixels)"


# An item named by two letters is about 15 pixels wide; the shortest real
# name ("LED Switches") is four times that.
menu_rows l 1-led.png >"$work/led-rows.txt"
close_menu
echo "LED menu rows: $(wc -l <"$work/led-rows.txt")"
[ "$(wc -l <"$work/led-rows.txt")" -gt 30 ] || fail "the LED menu shows too few rows"
short="$(awk '$4 - $3 < 30' "$work/led-rows.txt")"
[ -z "$short" ] || fail "the LED menu has an item of two letters: $short"

# The Edit menu's rows, separators not counted: Undo, Redo, Cut, Copy,
# Copy Scaled, Paste, Paste In Place, Paste Special..., Duplicate, Duplicate in Place,
# Delete, Select All, Fill Color..., Stroke Color..., Style, Properties...,
# Show Popup Menu, Purge History
menu_rows e 2-edit.png >"$work/edit-rows.txt"
close_menu
[ "$(wc -l <"$work/edit-rows.txt")" -eq 18 ] || fail "the Edit menu shows other rows than its 18"
darkest() { awk -v k="$1" 'NR == k + 1 { print $5 }' "$work/edit-rows.txt"; }
echo "darkest grey of Select All $(darkest 11), Duplicate in Place $(darkest 9)," \
  "Fill Color $(darkest 12)"
[ "$(darkest 11)" -lt 80 ] || fail "Select All is greyed"
for row in 8:Duplicate 9:"Duplicate in Place" 10:Delete 12:"Fill Color" 13:"Stroke Color"; do
  [ "$(darkest "${row%%:*}")" -gt 120 ] || fail "${row#*:} is enabled with nothing selected"
done

# Alt+F, then N: New empties the page (the layout is unchanged, so nothing
# is asked).
open_menu f || fail "Alt+F opened no menu"
shot 3-file.png
xdotool key n
wait_idle
shot 4-new.png
left="$(count_of "$out/4-new.png" "$fill")"
echo "letter pixels: $letter at the start, $left after N"
[ "$left" -lt 50 ] || fail "N in the open File menu did not choose New"
exit_without_saving
echo "screenshots in $out"
