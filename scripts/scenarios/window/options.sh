#!/usr/bin/env bash
# Tools > Options: the preference sheet, its View page and the rulers:
#   1-start.png      the program started: the rulers along the top and left
#   2-options.png    Tools > Options: the sheet "Options" on its first page,
#                    General
#   3-view.png       the "View" tab clicked, "Show rulers" cleared
#   4-no-rulers.png  OK: the layout without its rulers
#   5-reopened.png   Tools > Options again: the sheet opens on the View page
# Fails when the sheet does not come, when the View page does not show,
# when OK leaves the rulers or when the sheet opens on another page.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start
shot 1-start.png

# The sheet's client area: the tab row at (6, 6), the pages from (10, 32),
# the buttons OK, Cancel, Apply and Help along the bottom.
click_in() { click_in_window "$sx" "$sy" "$1" "$2"; }
# The sheet's own pixels in a screenshot, less its title and the screen
# around it.
sheet_box() { echo "$((sw - 20)) $((sh - 80)) $((sx + 10)) $((sy + 32))"; }

open_options_sheet
shot 2-options.png
# The second tab, "View", right of "General".
click_in 90 18
# "Show rulers", the second box of the page's first column.
click_in 40 77
shot 3-view.png
read -r bw bh bx by < <(sheet_box)
page_changed="$(differing "$out/2-options.png" "$out/3-view.png" "$bw" "$bh" "$bx" "$by")"
echo "the View tab: ${page_changed%% *} pixels of the page changed"
[ "${page_changed%% *}" -gt 2000 ] || fail "the View tab showed no other page"

# OK, the first of the four 80-pixel buttons 6 apart at the bottom right;
# the top ruler runs along the view from y 126.
click_in $((sw - 304)) $((sh - 18))
gone() {
  [ "$(differing "$out/1-start.png" "$out/4-no-rulers.png" 1200 16 100 129 | cut -d' ' -f1)" -gt 300 ]
}
shot_until 4-no-rulers.png gone
gone || fail "OK left the rulers"
[ -z "$(other_window "Options")" ] || fail "OK left the sheet open"

# Opened again, the sheet shows the View page as it was left: the same
# pixels as before OK.
open_options_sheet
same() {
  read -r bw bh bx by < <(sheet_box)
  [ "$(differing "$out/3-view.png" "$out/5-reopened.png" "$bw" "$bh" "$bx" "$by" | cut -d' ' -f1)" -lt 200 ]
}
shot_until 5-reopened.png same
same || fail "the sheet did not open on the View page"
press_in "$sheet" Escape
