#!/usr/bin/env bash
# The freehand LED tool started a second time on a letter of the shipped
# grouped layout "sample.lyt" (a copy), as a sign maker comes back to a
# letter filled earlier:
#   1-letter.png   the L clicked inside its group
#   2-round.png    F2, a click on the page, Shift+Q: the L is filled
#   3-left.png     the toolbox's layout tool button: the tool is left
#   4-clicked.png  a click on the L: the L alone is current, not its group
#   5-again.png    F2 again: the bar shows the spacing the L was filled at
#   6-refill.png   a click on the page and Shift+Q: the same modules again
# Fails when the second start selects the group, shows another spacing
# than the fill's, or when filling again lays other modules than the first
# fill.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"
start_find_l
lx=$((70 + x + hit + 2))
ly=$((70 + row))
xdotool mousemove $lx $ly click 1
shot 1-letter.png
xdotool key --window "$window" F2
wait_idle 30
xdotool mousemove 300 930 click 1
wait_idle
xdotool key shift+q
shot 2-round.png

xdotool mousemove 20 124 click 1
wait_idle 30
xdotool mousemove 300 930 click 1
shot 3-left.png
xdotool mousemove $lx $ly click 1
shot 4-clicked.png
# The info bar's first words: "Graphic  7 Vectors" of the L, as on the
# first click; a selected group shows its object and group count there.
expect_pixels "$(differing "$out/1-letter.png" "$out/4-clicked.png" 110 16 86 107)" -lt 10 \
  "info bar pixels that differ between the first and the second click on the L" "the second click on the L selects something else"

xdotool key --window "$window" F2
shot 5-again.png
expect_pixels "$(differing "$out/2-round.png" "$out/5-again.png" 60 22 430 68)" -lt 10 \
  "pixels of the Spacing box that differ from the fill's" "the second F2 shows another spacing than the fill's"

xdotool mousemove 300 930 click 1
wait_idle
xdotool key shift+q
shot 6-refill.png
expect_pixels "$(differing "$out/2-round.png" "$out/6-refill.png" 1300 780 70 150)" -lt 200 \
  "view pixels that differ between the first and the second fill" "filling the L again lays other modules than the first fill"
exit_without_saving
echo "screenshots in $out"
