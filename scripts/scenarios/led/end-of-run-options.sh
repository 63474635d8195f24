#!/usr/bin/env bash
# "LED Module at End of Run" on an open LED stroke laid with the optimized
# flow ("tests/fixtures/led/open-stroke.lm", a copy, made by its test: its
# run ends short of a module), the LED menu opened with the mouse on its
# title:
#   1-selected.png  Edit | Select All: the stroke selected
#   2-menu.png      the LED menu opened by a click on its title
#   3-ticked.png    "LED Module at End of Run" clicked: the stroke is rebuilt
#                   with a module at its end
#   4-menu.png      the LED menu opened again: the item has its check mark
#   stroke.png      the stroke's box of 3-ticked.png (kept picture
#                   end-of-run-options/stroke.png)
# Fails when the stroke's modules do not change, when they differ from the
# kept picture, or when the menu shows no check mark on the item.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/end-of-run-options"
layout="$work/open-stroke.lm"
cp "$here/tests/fixtures/led/open-stroke.lm" "$layout"
start "$layout"
menu e a
xdotool mousemove 1500 990
shot 1-selected.png
# The stroke's box: its modules' marks (RGB 0 80 255) in the view, widened,
# and up to the stroke's upper end, where the end module comes.
read -r w h x y < <(view_box_of "$out/1-selected.png" "rgb(0,80,255)")
[ "$w" -gt 50 ] || fail "no modules of the stroke on the screen"
box="$((w + 160)) $((h + 430)) $((x - 80)) $((y - 350))"

# The LED title's place on the menu bar: the left end of what its
# highlight and pop-up change (found once with the keys, then closed).
xdotool mousemove 1500 990
sleep 0.3
import -window root "$work/before-probe.png"
open_menu l || fail "the LED menu did not open"
shot probe.png >/dev/null
read -r _ _ title_x _ < <(changed_box "$work/before-probe.png" "$out/probe.png")
xdotool key Escape Escape
wait_idle
title_x=$((title_x + 12))
# Opens the LED menu with a click on its title, shoots it as NAME and
# prints its rows as menu_rows does.
led_menu_by_mouse() {
  local before="$work/before-menu.png"
  xdotool mousemove 1500 990
  sleep 0.3
  import -window root "$before"
  xdotool mousemove "$title_x" 11 click 1
  shot "$1" >/dev/null
  popup_rows "$before" "$1"
}
# "LED Module at End of Run" is item 39 (separators not counted).
item=41
at="$(led_menu_by_mouse 2-menu.png | awk -v k="$item" 'NR == k + 1 { print $3 + 10, int(($1 + $2) / 2) }')"
[ -n "$at" ] || fail "no row $item in the LED menu"
# shellcheck disable=SC2086
xdotool mousemove $at click 1
wait_idle
xdotool mousemove 1500 990
shot 3-ticked.png
# shellcheck disable=SC2086
changed="$(differing "$out/1-selected.png" "$out/3-ticked.png" $box)"
echo "pixels of the stroke changed by the option: $changed"
[ "$changed" -gt 20 ] || fail "the stroke's modules did not change"
# shellcheck disable=SC2086
pixels="$(differs_from_kept "$out/3-ticked.png" "$kept/stroke.png" $box)"
cp "$work/box.png" "$out/stroke.png"
echo "pixels that differ from the kept stroke: $pixels"
[ "$pixels" -lt 200 ] || fail "the stroke differs from the kept picture"

# The check mark: dark pixels in the check column left of the item's text.
read -r top bottom left _ < <(led_menu_by_mouse 4-menu.png | awk -v k="$item" 'NR == k + 1')
[ -n "$top" ] || fail "no row $item in the reopened LED menu"
mark="$(convert "$out/4-menu.png" -crop "18x$((bottom - top))+$((left - 22))+$top" +repage \
  -colorspace gray -threshold 50% -negate -format "%[fx:round(mean*w*h)]" info:)"
echo "dark pixels of the check mark: $mark"
[ "$mark" -gt 8 ] || fail "the reopened menu shows no check mark on the item"
xdotool key Escape Escape
wait_idle
exit_without_saving
echo "screenshots in $out"
