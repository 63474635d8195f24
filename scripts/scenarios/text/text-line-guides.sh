#!/usr/bin/env bash
# The guides of a text line, from the layout tool's context menu of a text
# line, with real mouse and keys: "Hi" typed through Tools > Enter Text,
# placed and selected, then
#   2-menu.png      a double click on it: the menu ending with "Cap Height
#                   Guide" and "Baseline Guide"
#   3-cap.png       Cap Height Guide: a guide across the page at the top of
#                   the capitals
#   4-baseline.png  Baseline Guide (from the menu again): a second guide, at
#                   the foot of the letters
# Fails when a choice draws no guide across the page, or when the baseline
# guide is not below the cap height guide by about the letters' height.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# Tall letters, and a double click that opens the context menu rather than
# a tool.
printf "Globals.DefTextHeight: 40\nDefTextHeight: 40\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\n" >"$LUMAFORM_DATA/Options.dat"
start
typed_line_selected "Hi"
# The line's context menu (shot as NAME), its row N from the end chosen
# with the keys.
from_menu() {
  local before
  before="$(visible_windows)"
  xdotool mousemove $((222 + x + 4)) $((165 + y + h / 2)) click --repeat 2 --delay 80 1
  await_more_windows "$before" || fail "no context menu opened on the text line"
  sleep 0.3
  shot "$1" >/dev/null
  for _ in $(seq 1 "$2"); do xdotool key Up; done
  xdotool key Return
  wait_idle
  xdotool mousemove 1500 950
  wait_idle
}
# The box "W H X Y" of what changed in the view between two screenshots.
view_change() {
  convert "$out/$1" -crop 1100x700+70+120 +repage "$work/a.png"
  convert "$out/$2" -crop 1100x700+70+120 +repage "$work/b.png"
  changed_box "$work/a.png" "$work/b.png"
}
from_menu 2-menu.png 2
shot 3-cap.png
read -r cw ch cx cy < <(view_change 1-typed.png 3-cap.png)
echo "changed by Cap Height Guide: ${cw}x${ch} at $cx,$cy"
if [ "${cw:-0}" -le 800 ] || [ "${ch:-99}" -ge 12 ]; then fail "Cap Height Guide drew no guide across the page"; fi
from_menu 2b-menu.png 1
shot 4-baseline.png
read -r bw bh bx by < <(view_change 3-cap.png 4-baseline.png)
echo "changed by Baseline Guide: ${bw}x${bh} at $bx,$by"
if [ "${bw:-0}" -le 800 ] || [ "${bh:-99}" -ge 12 ]; then fail "Baseline Guide drew no guide across the page"; fi
gap=$((by - cy))
echo "the baseline guide is $gap pixels below the cap height guide; the letters are $h high"
if [ "$gap" -le $((h * 2 / 3)) ] || [ "$gap" -gt $((h + 4)) ]; then
  fail "the guides stand $gap pixels apart, not about the letters' height $h"
fi
exit_without_saving
echo "screenshots in $out"
