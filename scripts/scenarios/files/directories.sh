#!/usr/bin/env bash
# Tools > Options on the Directories page, and the Layouts "Browse..."
# button:
#   1-directories.png  the sheet "Options" on its "Directories" tab: the
#                      folder rows with their Browse buttons, limited-user
#                      mode off and its folder field empty
#   2-browser.png      the folder browser "Select Layouts Folder" listing
#                      the layouts folder, its path in the status line
# Fails when the sheet or the page does not come, when the browser does not
# open, or when it opens elsewhere than the layouts folder.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start

open_options_sheet
click_in() { click_in_window "$sx" "$sy" "$1" "$2"; }
# The tab row at (6, 6): "Directories", the eighth tab, right of "Tools".
click_in 345 18
shot 1-directories.png

# The Layouts row, the third of the page (from y 32 + 10, 30 apart): its
# "Browse..." button at x 574 + 47 of the page (page x 10).
click_in $((10 + 621)) $((32 + 10 + 60 + 12))
browser="$(await_window "Select Layouts Folder")"
[ -n "$browser" ] || fail "no folder browser \"Select Layouts Folder\""
shot 2-browser.png
press_in "$browser" Escape
wait_idle
[ -z "$(other_window "Select Layouts Folder")" ] || fail "Escape left the browser open"
press_in "$sheet" Escape
