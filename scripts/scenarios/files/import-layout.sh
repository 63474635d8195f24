#!/usr/bin/env bash
# File > Import of an XML layout (a copy of the shipped "Sample.lm") into
# the sample layout itself:
#   1-start.png      the sample layout with its red letters
#   2-import.png     the Import dialog with the other layout's path typed
#   3-following.png  after Open: the new group's frame follows the mouse,
#                    its letters hidden until placed
#   4-placed.png     after a click at (500, 700): a second set of the red
#                    letters lies on the page, its lower-left corner at
#                    the click
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
other="$work/Letters.lm"
cp "$here/data/layouts/Sample.lm" "$layout"
cp "$here/data/layouts/Sample.lm" "$other"
click_x=500
click_y=700

start "$layout"
shot 1-start.png
red_start="$(count_of "$out/1-start.png" "rgb(255,0,0)")"
echo "red letter pixels at the start: $red_start"
[ "$red_start" -gt 100 ] || fail "no red letters on the screen"

menu f i
dialog="$(await_window Import)"
[ -n "$dialog" ] || fail "File | Import opened no dialog"
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$other"
shot 2-import.png
xdotool key Return
wait_idle 30
[ -z "$(other_window Import)" ] || fail "the Import dialog stayed open"
[ -z "$(other_window)" ] || fail "the import showed a message"
xdotool mousemove 600 400 sleep 0.3 mousemove "$click_x" "$click_y"
shot 3-following.png
red_following="$(count_of "$out/3-following.png" "rgb(255,0,0)")"
echo "red letter pixels while placing: $red_following"
xdotool click 1
wait_idle
park_shot 4-placed.png
red_placed="$(count_of "$out/4-placed.png" "rgb(255,0,0)")"
echo "red letter pixels after placing: $red_placed"
[ "$red_placed" -gt $((red_start + red_start / 3)) ] ||
  fail "no second set of letters after placing"
# The new letters lie above and to the right of the click.
convert "$out/4-placed.png" -crop "800x$((click_y - 60))+$click_x+60" +repage "$work/placed.png"
[ "$(count_of "$work/placed.png" "rgb(255,0,0)")" -gt 50 ] ||
  fail "the imported letters are not above and right of the click"

exit_without_saving
echo "screenshots in $out"
