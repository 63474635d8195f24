#!/usr/bin/env bash
# A double-click with the layout tool edits a rounded rectangle and an arrow
# with their own tools, with real mouse and key events on an empty layout:
#   1-rounded.png   the toolbox's rounded-rectangle tool and a box dragged
#                   out, then Tools | Layout Tool and a click on the page
#   2-question.png  a double-click on its left edge: the rectangle has no
#                   rounded corners yet, the program asks whether to convert
#                   it into a rounded rectangle
#   3-bar.png       Yes: the shape tool edits it, the Rounded Rectangle bar
#                   (Height, Width, Radius, Inline, Sides ...) above the view
#                   (its row compared with the kept picture edit-shapes/
#                   rounded-bar.png)
#   4-corner.png    its upper-left corner handle dragged inwards: all four
#                   corners rounded (compared with edit-shapes/rounded.png)
#   5-arrow.png     the toolbox's arrow tool dragged from right to left,
#                   Tools | Layout Tool and a click on the empty page
#   6-arrow-bar.png a double-click on the arrow's shaft: the arrow tool on
#                   it with the Arrow bar (compared with edit-shapes/
#                   arrow-bar.png)
#   7-tip.png       its tip handle dragged on to the right: a longer arrow
#                   (compared with edit-shapes/arrow.png)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/edit-shapes"
# The row of the bar above the view.
bar_row="1100 26 0 44"
# The toolbox's buttons (the left column of the classic toolbox).
rounded_tool="21 575"
arrow_tool="21 635"
pick() {
  # shellcheck disable=SC2086
  xdotool mousemove $1 click 1
  wait_idle
}

# Tools | Layout Tool and a click on the empty page: nothing selected.
layout_tool() {
  menu t l
  xdotool mousemove 1100 900 click 1
  wait_idle
}
double_click() {
  xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1
  wait_idle
}
# Fails unless the box "W H X Y" of the shot is as the kept picture (within
# the pixel count given).
expect_kept() {
  local n
  n="$(differs_from_kept "$out/$1" "$kept/$2" $3 $4 $5 $6)"
  echo "$1 against $2: $n pixels differ"
  [ "$n" -le "$7" ] || fail "$8"
}

start
pick "$rounded_tool"
drag_path 300 300 400 380 500 450
layout_tool
shot 1-rounded.png

double_click 300 375
question="$(await_window)"
shot 2-question.png
[ -n "$question" ] || fail "no question whether to convert the rectangle"
press_in "$question" alt+y
wait_idle
[ -z "$(other_window)" ] || fail "the question stayed open"
shot 3-bar.png
expect_kept 3-bar.png rounded-bar.png $bar_row 150 "the Rounded Rectangle bar did not show"

drag_path 300 300 310 310 320 320 330 330
xdotool mousemove 1100 900
shot 4-corner.png
expect_kept 4-corner.png rounded.png 240 190 280 280 150 "the rounded corners are not as kept"

pick "$arrow_tool"
drag_path 1100 700 900 700 700 700
layout_tool
shot 5-arrow.png
double_click 800 700
shot 6-arrow-bar.png
expect_kept 6-arrow-bar.png arrow-bar.png $bar_row 150 "the Arrow bar did not show"

# The tip (node 4) is where the drag began.
drag_path 1100 700 1130 700 1160 700
xdotool mousemove 1100 900
shot 7-tip.png
expect_kept 7-tip.png arrow.png 560 260 670 570 200 "the lengthened arrow is not as kept"

exit_without_saving
echo "screenshots in $out"
