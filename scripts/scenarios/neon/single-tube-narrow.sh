#!/usr/bin/env bash
# Single-tube neon on a letter whose strokes are too narrow for the tube and
# the clearance it keeps from the letter's edge: an "O" typed 6 inches high
# (Tools | Enter Text), selected, LED | Single-Tube Neon checked, then LED |
# Automatic Neon:
#   1-typed.png    the O on the page, selected
#   2-told.png     the warning "No neon centerline path could be created for
#                  'O'" (read by OCR)
#   3-kept.png     Return: the box gone, the O as it was, without glass
# Fails when no warning comes, when it names no centre line of the O, when
# glass is drawn or when the O's outline changed.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.DefTextHeight: 6\nDefTextHeight: 6\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\nGlobals.Metric: 0\nMetric: 0\n" \
  >"$LUMAFORM_DATA/Options.dat"

start
typed_line_selected "O" 6
# "Single-Tube Neon", the item above "Automatic Neon", the LED menu's last;
# then Automatic Neon.
menu l Up Up Return
menu l Up Return
box="$(await_window)"
[ -n "$box" ] || fail "Automatic Neon drew nothing and said nothing"
shot 2-told.png
said="$(window_words "$box" 2-told.png)"
echo "the box says: $said"
[[ "$said" == *"No neon centerline path could be created for"*"O"* ]] ||
  fail "the box does not say that no centre line could be made for the O"
title="$(xdotool getwindowname "$box")"
press_in "$box" Return
await_closed "$title" "the warning stayed open"
xdotool mousemove 1100 850 click 1
wait_idle
xdotool mousemove 1500 950
shot 3-kept.png
no_glass 3-kept.png || fail "glass was drawn"
changed="$(differing "$out/0-placed.png" "$out/3-kept.png" 1000 710 222 165)"
echo "page pixels that differ from the typed O: $changed"
[ "$changed" -le 50 ] || fail "the O's outline changed ($changed pixels)"
exit_without_saving
echo "screenshots in $out"
