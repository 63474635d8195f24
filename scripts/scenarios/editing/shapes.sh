#!/usr/bin/env bash
# Drawing shapes with the toolbox's shape tools, with real mouse events on
# an empty layout:
#   0-start.png      the empty layout
#   1-rectangle.png  the rectangle tool picked from the toolbox and a box
#                    dragged out: the rectangle is drawn and selected, the
#                    Object bar above the view
#   2-polygon.png    the polygon tool dragged out from its centre: a
#                    five-sided polygon and the Polygon bar
#   3-arrow.png      the arrow tool dragged from right to left: an arrow
#                    pointing right to left, its node handles, the Arrow bar
#   4-rounded.png    the rounded-rectangle tool: a rectangle dragged out
#   5-corner.png     its upper-left corner handle dragged inwards: the
#                    corners are rounded
# Each shot's bar row and shape are compared with the kept pictures in
# shapes/ (<shape>-bar.png, <shape>.png).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The toolbox's buttons (the left column of the classic toolbox, below the
# property bar that shows above the view).
rect_tool="21 515"
rounded_tool="21 575"
polygon_tool="21 605"
arrow_tool="21 635"

pick() {
  # shellcheck disable=SC2086
  xdotool mousemove $1 click 1
  sleep 1
}
# Fails unless the two screenshots differ inside the box "W H X Y" by more
# than the number of pixels given.
expect_drawn() {
  local n
  n="$(differing "$1" "$2" "$3" "$4" "$5" "$6")"
  echo "$7: $n pixels changed"
  [ "${n%%.*}" -gt "$8" ] || fail "$7: nothing was drawn there"
}
kept="$(dirname "${BASH_SOURCE[0]}")/shapes"
# The shot's bar row above the view and the shape's box "W H X Y" against
# the kept pictures of the shape named.
expect_kept() {
  local n
  n="$(differs_from_kept "$out/$1" "$kept/$2-bar.png" 1100 26 0 44)"
  echo "$2: the bar row differs from the kept one in $n pixels"
  [ "$n" -le 150 ] || fail "$2: the tool's bar is not the kept one"
  n="$(differs_from_kept "$out/$1" "$kept/$2.png" "$3" "$4" "$5" "$6")"
  echo "$2: the shape differs from the kept one in $n pixels"
  [ "$n" -le 150 ] || fail "$2: the shape is not the kept one"
}

start
shot 0-start.png

pick "$rect_tool"
drag_path 300 300 400 380 500 450
shot 1-rectangle.png
expect_drawn "$out/0-start.png" "$out/1-rectangle.png" 260 200 270 280 "the rectangle" 300
expect_kept 1-rectangle.png rectangle 260 200 270 280

pick "$polygon_tool"
drag_path 800 350 850 380 900 420
shot 2-polygon.png
expect_drawn "$out/1-rectangle.png" "$out/2-polygon.png" 260 260 670 220 "the polygon" 300
expect_kept 2-polygon.png polygon 260 260 670 220

pick "$arrow_tool"
drag_path 1100 700 900 700 700 700
shot 3-arrow.png
expect_drawn "$out/2-polygon.png" "$out/3-arrow.png" 460 200 670 600 "the arrow" 300
expect_kept 3-arrow.png arrow 460 200 670 600

pick "$rounded_tool"
drag_path 300 600 400 680 500 800
shot 4-rounded.png
expect_drawn "$out/3-arrow.png" "$out/4-rounded.png" 260 260 270 570 "the rounded rectangle" 300
expect_kept 4-rounded.png rounded 260 260 270 570

# The upper-left corner of the rounded rectangle: where the drag began in
# x, where it ended in y (the box runs from the press to the release).
read -r bw bh bx by < <(changed_box "$out/3-arrow.png" "$out/4-rounded.png")
echo "the rounded rectangle's change: ${bw}x${bh} at $bx,$by"
drag_path 300 600 320 620 340 640 360 660
shot 5-corner.png
expect_drawn "$out/4-rounded.png" "$out/5-corner.png" 120 120 260 560 "the rounded corner" 30
expect_kept 5-corner.png corner 260 260 270 570

exit_without_saving
echo "screenshots in $out"
