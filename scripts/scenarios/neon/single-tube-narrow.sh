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
expect_no_centre_line_for_o 2-told.png 3-kept.png
exit_without_saving
echo "screenshots in $out"
