#!/usr/bin/env bash
# The Job Palette bar on a first start and its View menu item, over the
# shipped "Sample.lm" (a copy), whose job strip holds red:
#   0-start.png   a first start: the Job Palette bar (fill and stroke
#                 wells, join, cap, stroke width) shows at the bottom, the
#                 job strip above it
#   1-hidden.png  View | Job Palette: the bar is gone and the strip sits at
#                 the window's bottom edge
#   2-shown.png   View | Job Palette again: the bar is back, the strip
#                 above it as at the start
#   3-restart.png the program ended and started again: the bar stays as
#                 the user left it (shown)
#   4-selected.png the U's inner part selected
#   5-width.png   0.3 typed into the bar's stroke-width list and Enter (Yes
#                 to showing strokes): the U is outlined that wide
#   6-list.png    Add, then the list opened: it offers the width
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

# The screen row of the job strip's red cell (the strip lies left of
# x = 400 in the bottom 100 rows).
strip_row() {
  convert "$out/$1" -crop 400x100+0+900 +repage "$work/strip.png"
  local w h x y
  read -r w h x y < <(box_of "$work/strip.png" "rgb(255,0,0)")
  [ "$w" -gt 4 ] && [ "$w" -lt 40 ] || fail "$1: no red cell in the job strip"
  echo "$((900 + y + h / 2))"
}
# Whether the bar's stroke width box (a white field right of x = 700 in
# the bottom rows) shows.
bar_shown() {
  [ "$(count_of "$out/$1" "rgb(255,255,255)" 70 14 745 958)" -gt 500 ]
}
bar_gone() { ! bar_shown "$1"; }

start "$layout"
shot 0-start.png
shown_row="$(strip_row 0-start.png)"
echo "the strip's red cell at row $shown_row with the bar shown"
bar_shown 0-start.png || fail "the Job Palette bar does not show on a first start"

menu v j
shot_until 1-hidden.png bar_gone 1-hidden.png
hidden_row="$(strip_row 1-hidden.png)"
echo "the strip's red cell at row $hidden_row with the bar hidden"
[ "$hidden_row" -gt $((shown_row + 10)) ] || fail "View | Job Palette did not hide the bar"

menu v j
shot_until 2-shown.png bar_shown 2-shown.png
[ "$(strip_row 2-shown.png)" -eq "$shown_row" ] || fail "View | Job Palette did not show the bar again"
bar_shown 2-shown.png || fail "the bar's stroke width box is missing"

exit_without_saving
start "$layout"
shot 3-restart.png
[ "$(strip_row 3-restart.png)" -eq "$shown_row" ] || fail "the bar was not shown again after a restart"

xdotool mousemove 507 461 click 1
wait_idle
xdotool mousemove 700 800
shot 4-selected.png
# The list's text field, emptied, then the width typed.
xdotool mousemove 760 965 click 1
sleep 0.5
xdotool key End
for _ in $(seq 1 12); do xdotool key BackSpace; done
xdotool type --delay 80 "0.3"
xdotool key Return
# Strokes are hidden in a fresh install: the program asks to show them.
question="$(await_window)"
if [ -n "$question" ]; then
  press_in "$question" alt+y
  wait_idle
fi
wait_idle
xdotool mousemove 700 800
shot 5-width.png
changed="$(differing "$out/4-selected.png" "$out/5-width.png" 1100 750 80 150)"
echo "the typed width: $changed pixels of the view changed"
[ "$changed" -gt 500 ] || fail "the typed stroke width did not outline the U"

xdotool mousemove 854 965 click 1
sleep 0.5
xdotool mousemove 796 965 click 1
shot 6-list.png
# The open list hangs below or above the field, right of x = 725.
listed="$(differing "$out/5-width.png" "$out/6-list.png" 300 400 725 560)"
echo "the opened list: $listed pixels"
[ "$listed" -gt 300 ] || fail "the stroke-width list does not open with the added width"
xdotool key Escape
echo "screenshots in $out"
