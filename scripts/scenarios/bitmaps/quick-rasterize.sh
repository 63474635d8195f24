#!/usr/bin/env bash
# Quick rasterizing the L of the shipped "Sample.lm" (a copy) at 75 dots
# per inch from the Tools menu:
#   1-letter.png      the L selected by a click
#   2-menu.png        the Tools menu
#   3-submenu.png     its Quick Rasterize row: the five resolutions
#   4-rasterized.png  75 dpi: a bitmap graphic where the L was
#   5-undone.png      Ctrl+Z: the vector L again
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_sample_find_l
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
shot 1-letter.png
# The Tools menu's 32nd row, Quick Rasterize, opens its pop-up; its first
# row is 75 dpi.
at="$(menu_rows t 2-menu.png | awk 'NR == 32 { print $3 + 10, int(($1 + $2) / 2) }')"
[ -n "$at" ] || fail "no 32nd row in the Tools menu"
read -r rx ry <<<"$at"
xdotool mousemove "$rx" "$ry" click 1
sleep 1
shot 3-submenu.png
# Along the row into the pop-up that opened beside it: its first row.
read -r pw ph px py < <(changed_box "$out/2-menu.png" "$out/3-submenu.png")
echo "the pop-up ${pw}x${ph} at $px,$py"
[ "${pw:-0}" -gt 40 ] || fail "Quick Rasterize opened no pop-up"
xdotool mousemove $((px + pw - 40)) "$ry"
sleep 0.5
xdotool click 1
sleep 2
xdotool mousemove 1500 950
wait_idle 30
shot 4-rasterized.png
xdotool windowfocus --sync "$window" || true
xdotool key ctrl+z
shot 5-undone.png
# The L's inner outline: there before, gone from the bitmap, back after
# Undo.
expect_l_rasterized 4-rasterized.png 5-undone.png
exit_without_saving
