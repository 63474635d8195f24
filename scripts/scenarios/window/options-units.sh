#!/usr/bin/env bash
# Tools > Options, General page: the unit of measure changed to inches:
#   1-start.png      the program started: the info bar gives the page as
#                    "4000  x  3000" (millimetres)
#   2-inches.png     Tools > Options, "Inches" clicked on the General page
#   3-ok.png         OK: the info bar gives the page in inches at once
#                    ("157.4803  x  118.1102"), the rulers count inches
#   4-reopened.png   Tools > Options again: "Inches" still chosen
#   5-restarted.png  the program closed and started again: the info bar
#                    in inches as after OK
#   6-options.png    Tools > Options: "Inches" chosen
# Fails when the sheet does not come, when OK leaves the info bar or the
# rulers in millimetres, or when the sheet or a new start forgets the unit.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start
shot 1-start.png
# The info bar's left text, and the horizontal ruler.
info="500 20 80 105"
ruler="1100 16 90 126"
# The General page's unit buttons in the sheet's client area: "Inches" at
# (365, 124), its round box 18 pixels across; the sheet's box less its
# title and the screen around it.
inches_box() { echo "18 18 $((sx + 356)) $((sy + 115))"; }
sheet_box() { echo "$((sw - 20)) $((sh - 80)) $((sx + 10)) $((sy + 32))"; }
pixels() { differing "$1" "$2" "$3" "$4" "$5" "$6" | cut -d' ' -f1; }

open_options_sheet
click_in_window "$sx" "$sy" 365 124
shot 2-inches.png
read -r bw bh bx by < <(sheet_box)
# OK, the first of the four 80-pixel buttons 6 apart at the bottom right.
click_in_window "$sx" "$sy" $((sw - 304)) $((sh - 18))
# shellcheck disable=SC2086
in_inches() { [ "$(pixels "$out/1-start.png" "$out/3-ok.png" $info)" -gt 100 ]; }
shot_until 3-ok.png in_inches
[ -z "$(other_window "Options")" ] || fail "OK left the sheet open"
# shellcheck disable=SC2086
echo "info bar pixels changed by OK: $(pixels "$out/1-start.png" "$out/3-ok.png" $info)"
in_inches || fail "OK left the info bar in millimetres"
# shellcheck disable=SC2086
[ "$(pixels "$out/1-start.png" "$out/3-ok.png" $ruler)" -gt 100 ] ||
  fail "OK left the rulers in millimetres"

open_options_sheet
same_page() { [ "$(pixels "$out/2-inches.png" "$out/4-reopened.png" "$bw" "$bh" "$bx" "$by")" -lt 200 ]; }
shot_until 4-reopened.png same_page
same_page || fail "the sheet opened again without \"Inches\" chosen"
press_in "$sheet" Escape
await_closed "Options" "Escape left the sheet open"
exit_without_saving

start
# shellcheck disable=SC2086
kept() { [ "$(pixels "$out/3-ok.png" "$out/5-restarted.png" $info)" -lt 50 ]; }
shot_until 5-restarted.png kept
kept || fail "a new start shows the page in another unit than after OK"
open_options_sheet
read -r iw ih ix iy < <(inches_box)
chosen() { [ "$(pixels "$out/2-inches.png" "$out/6-options.png" "$iw" "$ih" "$ix" "$iy")" -lt 20 ]; }
shot_until 6-options.png chosen
chosen || fail "after a new start the sheet does not show \"Inches\" chosen"
press_in "$sheet" Escape
await_closed "Options" "Escape left the sheet open"
exit_without_saving
