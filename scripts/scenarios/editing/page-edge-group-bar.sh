#!/usr/bin/env bash
# The page resized by dragging its right edge, and the Group bar of a
# group picked with the layout tool, with real mouse and key events on an
# empty layout:
#   0-start.png       the empty layout, its page fitted into the view
#   1-dragging.png    the right edge held and dragged outwards: the new
#                     page's outline follows the mouse, its size on the
#                     info bar
#   2-wider-page.png  released: the page is wider, shown whole again
#   3-rectangles.png  two rectangles drawn with the rectangle tool
#   4-deselected.png  both selected and grouped (Ctrl+A, Ctrl+G), then
#                     nothing selected
#   5-group-bar.png   the group clicked: the Group bar above the view with
#                     its size, position and the group command buttons
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# Presses at a point, moves through the points given (x y pairs) and
# releases at the last one; with hold the button stays down.
drag() {
  local x="$1" y="$2"
  shift 2
  xdotool mousemove "$x" "$y"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  while [ $# -gt 1 ]; do
    xdotool mousemove "$1" "$2"
    sleep 0.15
    shift 2
  done
  sleep 0.3
}
release() {
  xdotool mouseup 1
  wait_idle
}
expect_drawn() {
  local n
  n="$(differing "$1" "$2" "$3" "$4" "$5" "$6")"
  echo "$7: $n pixels changed"
  [ "${n%%.*}" -gt "$8" ] || fail "$7: nothing changed there"
}

start
shot 0-start.png

# The page's right edge (its dashed border, the only dark line right of
# x 1200 in the view), two pixels inside the page, dragged right.
read -r _ _ ex _ < <(convert "$out/0-start.png" -crop 180x600+1200+200 +repage -threshold 50% \
  -negate -format "%@\n" info: | sed 's/[x+]/ /g')
edge=$((1200 + ex))
echo "the page's right edge at x $edge"
drag $((edge - 2)) 500 $((edge + 9)) 500 $((edge + 29)) 500 $((edge + 49)) 500
shot 1-dragging.png
expect_drawn "$out/0-start.png" "$out/1-dragging.png" 80 700 $((edge - 9)) 150 "the rubber band" 100
release
shot 2-wider-page.png
expect_drawn "$out/0-start.png" "$out/2-wider-page.png" 1200 900 100 60 "the wider page" 500

# Two rectangles with the toolbox's rectangle tool.
xdotool mousemove 21 515 click 1
wait_idle
drag 300 400 400 450 500 500
release
xdotool mousemove 21 515 click 1
wait_idle
drag 700 420 800 470 900 520
release
shot 3-rectangles.png
expect_drawn "$out/2-wider-page.png" "$out/3-rectangles.png" 700 200 280 380 "the rectangles" 300

# Ctrl+A selects both, Ctrl+G groups them.
xdotool key ctrl+a
wait_idle
xdotool key ctrl+g
wait_idle
# Nothing selected, then the group picked on the left edge of its first
# rectangle, found by its colour.
xdotool mousemove 1000 850 click 1
shot 4-deselected.png
read -r bw bh bx by < <(view_box_of "$out/4-deselected.png" "#FF8585")
echo "the rectangles: ${bw}x${bh} at $bx,$by"
[ "${bw:-0}" -gt 100 ] || fail "the rectangles are not on the screen"
xdotool mousemove "$bx" "$((by + bh / 2))" click 1
shot 5-group-bar.png
expect_drawn "$out/4-deselected.png" "$out/5-group-bar.png" 1500 60 0 40 "the Group bar" 500
exit_without_saving
echo "screenshots in $out"
