#!/usr/bin/env bash
# A property bar's boxes that the user has not typed in ask for nothing:
# with real mouse and keys on an empty layout, the info line at the
# window's foot never shows the red "Please enter a number.":
#   1-rectangle.png  the toolbox's rectangle tool and a drag: the Object bar
#   2-tool.png       the polygon tool picked: the Polygon bar, its boxes
#                    empty until a polygon is drawn
#   3-polygon.png    a polygon dragged out over the rectangle's right edge
#   4-box.png        a click into the bar's Sides box and one on the
#                    toolbox's layout tool, nothing typed
#   5-selected.png   a click on the rectangle, a Shift+click on the polygon
#   6-welded.png     Arrange | Weld: one graphic and its bar
#   7-box.png        a click into the bar's Height box and one on the page
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

rect_tool="21 515"
polygon_tool="21 605"
layout_tool="21 120"
# The first and the last box of a one-row bar above the view.
first_box="72 57"
sides_box="600 57"

click() {
  # shellcheck disable=SC2086
  xdotool mousemove $1 click 1
  wait_idle
}
# Shoots the screen and fails when the info line shows red text.
expect_no_rule() {
  local red
  shot "$1" >/dev/null
  red="$(count_of "$out/$1" "rgb(255,0,0)" 800 30 0 970)"
  echo "$1: $red red pixels on the info line"
  [ "$red" -eq 0 ] || fail "$2: the info line shows red text"
}

start
shot 0-start.png
click "$rect_tool"
drag_path 300 300 400 380 500 450
expect_no_rule 1-rectangle.png "after drawing a rectangle"
click "$polygon_tool"
expect_no_rule 2-tool.png "with the polygon tool picked"
drag_path 480 350 520 380 560 400
expect_no_rule 3-polygon.png "after drawing a polygon"
n="$(differing "$out/2-tool.png" "$out/3-polygon.png" 900 600 70 140)"
[ "${n%%.*}" -gt 300 ] || fail "the polygon tool drew nothing"
click "$sides_box"
click "$layout_tool"
expect_no_rule 4-box.png "after leaving the Sides box untouched"

# The rectangle's right edge where it runs inside the polygon.
edge="10 40 495 340"
outline="rgb(255,191,191)"
# shellcheck disable=SC2086
before="$(count_of "$out/3-polygon.png" "$outline" $edge)"
[ "$before" -gt 10 ] || fail "the polygon does not lie over the rectangle's right edge"
click "320 440"
xdotool mousemove 545 340 keydown shift click 1 keyup shift
shot 5-selected.png
menu a w
expect_no_rule 6-welded.png "after the weld"
# shellcheck disable=SC2086
after="$(count_of "$out/6-welded.png" "$outline" $edge)"
echo "the rectangle's edge inside the polygon: $before pixels, $after after the weld"
[ "$after" -lt 2 ] || fail "the weld left the rectangle's edge inside the polygon"
click "$first_box"
click "1000 750"
expect_no_rule 7-box.png "after leaving the Height box untouched"
exit_without_saving
echo "screenshots in $out"
