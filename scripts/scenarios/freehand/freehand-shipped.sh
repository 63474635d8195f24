#!/usr/bin/env bash
# The freehand LED tool fills a letter of the shipped "sample.lyt" (a copy)
# by its population commands, keys typed as a sign maker types them:
#   1-letter.png  the L clicked
#   2-tool.png    F2: the tool on the L with the bar's automatic values
#   3-page.png    a click on the empty page: the keyboard back in the view
#   4-round.png   Shift+Q: a round population, the Summary tab lists the
#                 modules
#   5-undo.png    Ctrl+Z: the letter as before Shift+Q
#   6-symm.png    F4: a symmetrical population
# Fails when a command places nothing, when the Summary tab stays empty or
# when Undo leaves modules.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start_find_l
xdotool mousemove $((70 + x + hit + 2)) $((70 + row)) click 1
shot 1-letter.png
xdotool key --window "$window" F2
shot 2-tool.png
xdotool mousemove 300 930 click 1
wait_idle
park_shot 3-page.png

# The view below the bar, and the Summary tab's table.
view="1300 780 70 150"
summary="180 300 1410 125"
xdotool key shift+q
shot 4-round.png
expect_pixels "$(differing "$out/3-page.png" "$out/4-round.png" $view)" -gt 300 \
  "view pixels that Shift+Q changed" "Shift+Q placed no modules"
expect_pixels "$(differing "$out/3-page.png" "$out/4-round.png" $summary)" -gt 100 \
  "Summary pixels that Shift+Q changed" "the Summary tab lists no modules"

xdotool key ctrl+z
shot 5-undo.png
expect_pixels "$(differing "$out/3-page.png" "$out/5-undo.png" $view)" -lt 200 \
  "view pixels that differ from before Shift+Q after Ctrl+Z" "Ctrl+Z left modules"

xdotool key F4
shot 6-symm.png
expect_pixels "$(differing "$out/5-undo.png" "$out/6-symm.png" $view)" -gt 300 \
  "view pixels that F4 changed" "F4 placed no modules"
exit_without_saving
echo "screenshots in $out"
