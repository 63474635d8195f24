#!/usr/bin/env bash
# Tools > Options on its High Color Toolbox page, a search, a group renamed
# and the toolbox afterwards:
#   1-start.png    the program started: the high-colour toolbox on the left
#   2-page.png     Tools > Options, the "High Color Toolbox" tab: every menu
#                  command with an icon, by its menu path, with its icon
#   3-search.png   "rect" typed into Search: after half a second only the
#                  commands whose path holds "rect" in any case
#   4-chosen.png   the first of them chosen: Group shows its icon group
#   5-renamed.png  "Boxes" typed under "Rename group to:" and the button
#                  pressed: Group shows the new name
#   6-enter.png    the list's first row (File > Import) chosen, "Imports"
#                  typed into Group and Return pressed there: the name is
#                  stored and the sheet stays open
#   7-toolbox.png  OK: the sheet gone, the toolbox with its buttons where
#                  they were
#   8-group.png    a right click on the toolbox's Rectangle button: the
#                  group menu of the renamed group, its members listed
# Fails when the page does not show, when the search leaves the list as it
# was, when the rename changes nothing, when Return in Group closes the
# sheet or when the toolbox moved.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start
shot 1-start.png

open_options_sheet
click_in() { click_in_window "$sx" "$sy" "$1" "$2"; }
# The page's pixels in a screenshot: "W H X Y" of a box of the page
# (page coordinates; the page starts at 10, 32 of the sheet).
page_box() { echo "$3 $4 $((sx + 10 + $1)) $((sy + 32 + $2))"; }
in_page() { click_in $((10 + $1)) $((32 + $2)); }

# The last tab, "High Color Toolbox", at the right end of the tab row.
click_in 510 18
shot 2-page.png
read -r bw bh bx by < <(page_box 12 66 452 274)
before="$(differing "$out/1-start.png" "$out/2-page.png" "$bw" "$bh" "$bx" "$by" | cut -d' ' -f1)"
[ "$before" -gt 2000 ] || fail "the High Color Toolbox page shows no command list"

# Search: the edit right of its label; the list follows after 500 ms.
in_page 330 49
old="$(screen_hash "$bw" "$bh" "$bx" "$by")"
xdotool type --delay 80 "rect"
# The list follows on a timer of the program, half a second after the last
# key it handled, while the program rests: waited for on the list.
await_box_settled "$old" "the search left the list as it was" "$bw" "$bh" "$bx" "$by"
shot 3-search.png
searched="$(differing "$out/2-page.png" "$out/3-search.png" "$bw" "$bh" "$bx" "$by" | cut -d' ' -f1)"
echo "the search: $searched pixels of the list changed"
[ "$searched" -gt 1000 ] || fail "the search left the list as it was"

# The first row of the list.
in_page 150 82
shot 4-chosen.png
# "Rename group to:": the new name in the edit under the button, then the
# button.
in_page 572 165
xdotool type --delay 80 "Boxes"
in_page 572 135
shot 5-renamed.png
read -r gw gh gx gy < <(page_box 476 88 192 22)
renamed="$(differing "$out/4-chosen.png" "$out/5-renamed.png" "$gw" "$gh" "$gx" "$gy" | cut -d' ' -f1)"
echo "the rename: $renamed pixels of the group edit changed"
[ "$renamed" -gt 50 ] || fail "Rename group left the group name as it was"

# Return in Group stores the name without closing the sheet. The sheet is
# made the active window first (Xvfb runs no window manager that would),
# so that the click gives Group the keyboard focus.
in_page 150 82
xdotool windowfocus --sync "$sheet" 2>/dev/null || true
in_page 572 99
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 80 "Imports"
xdotool key --clearmodifiers Return
shot 6-enter.png
[ -n "$(other_window "Options")" ] || fail "Return in Group closed the sheet"

# OK, the first of the four 80-pixel buttons at the bottom right.
click_in $((sw - 304)) $((sh - 18))
shot 7-toolbox.png
[ -z "$(other_window "Options")" ] || fail "OK left the sheet open"
moved="$(differing "$out/1-start.png" "$out/7-toolbox.png" 60 700 0 110 | cut -d' ' -f1)"
echo "the toolbox: $moved pixels changed"
[ "$moved" -lt 200 ] || fail "the toolbox changed after OK"

# The Rectangle button of the toolbox's first column: its group, renamed,
# still holds the shapes.
xdotool mousemove 18 510 click 3
shot 8-group.png
menu_shown="$(differing "$out/7-toolbox.png" "$out/8-group.png" 300 300 18 500 | cut -d' ' -f1)"
[ "$menu_shown" -gt 500 ] || fail "no group menu on the Rectangle button after the rename"
xdotool key Escape
