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
# shapes/ (<shape>-bar.png, <shape>.png), and each shape's outline box
# with the drag that made it.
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
  wait_idle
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

# The box "W H X Y" of a shape's outline (its pale red stroke) inside the
# crop "WxH+X+Y" of the shot named, in screen pixels.
outline_box() {
  local w h x y ox oy
  IFS='x+' read -r _ _ ox oy <<<"$2"
  read -r w h x y < <(convert "$out/$1" -crop "$2" +repage -fx "(r>0.9&&g<0.85&&b<0.85)?1:0" \
    -format "%@\n" info: 2>/dev/null | sed 's/[x+]/ /g')
  echo "$w $h $((x + ox)) $((y + oy))"
}
# Fails unless the outline's box in the crop of the shot named is "W H X Y"
# given, within 3 pixels.
expect_box() {
  local w h x y
  read -r w h x y < <(outline_box "$1" "$2")
  echo "$6: its outline ${w}x${h} at $x,$y"
  close_to "$w" "$3" 3 && close_to "$h" "$4" 3 && close_to "$x" "$(cut -d' ' -f1 <<<"$5")" 3 &&
    close_to "$y" "$(cut -d' ' -f2 <<<"$5")" 3 ||
    fail "$6: its outline is ${w}x${h} at $x,$y, not ${3}x${4} at ${5/ /,}"
}

start
shot 0-start.png

pick "$rect_tool"
drag_path 300 300 400 380 500 450
shot 1-rectangle.png
expect_drawn "$out/0-start.png" "$out/1-rectangle.png" 260 200 270 280 "the rectangle" 300
expect_kept 1-rectangle.png rectangle 260 200 270 280
# The box dragged from 300,300 to 500,450, with its stroke.
expect_box 1-rectangle.png 260x200+270+280 202 152 "299 299" "the rectangle"

pick "$polygon_tool"
drag_path 800 350 850 380 900 420
shot 2-polygon.png
expect_drawn "$out/1-rectangle.png" "$out/2-polygon.png" 260 260 670 220 "the polygon" 300
expect_kept 2-polygon.png polygon 260 260 670 220
# Five sides round the press at 800,350, through the release's distance
# across: twice 100 pixels wide (the stroke less the corner's slant), a
# regular pentagon's 0.951 of that high, its flat side down.
expect_box 2-polygon.png 260x260+670+220 198 189 "701 262" "the polygon"

pick "$arrow_tool"
drag_path 1100 700 900 700 700 700
shot 3-arrow.png
expect_drawn "$out/2-polygon.png" "$out/3-arrow.png" 460 200 670 600 "the arrow" 300
expect_kept 3-arrow.png arrow 460 200 670 600
# From the press at 1100 to the release at 700: 400 pixels long on the
# drag's row, its head as wide as the default shape makes it.
expect_box 3-arrow.png 460x200+670+600 397 196 "699 602" "the arrow"

pick "$rounded_tool"
drag_path 300 600 400 680 500 800
shot 4-rounded.png
expect_drawn "$out/3-arrow.png" "$out/4-rounded.png" 260 260 270 570 "the rounded rectangle" 300
expect_kept 4-rounded.png rounded 260 260 270 570
expect_box 4-rounded.png 260x260+270+570 202 202 "299 599" "the rounded rectangle"
# The outline in the box's upper-left 20 pixels, where a rounded corner
# leaves none.
corner_ink() { outline_box "$1" 20x20+299+599 | cut -d' ' -f1; }
[ "$(corner_ink 4-rounded.png)" -gt 10 ] || fail "the rounded rectangle starts with rounded corners"

# The upper-left corner of the rounded rectangle: where the drag began in
# x, where it ended in y (the box runs from the press to the release).
read -r bw bh bx by < <(changed_box "$out/3-arrow.png" "$out/4-rounded.png")
echo "the rounded rectangle's change: ${bw}x${bh} at $bx,$by"
drag_path 300 600 320 620 340 640 360 660
shot 5-corner.png
expect_drawn "$out/4-rounded.png" "$out/5-corner.png" 120 120 260 560 "the rounded corner" 30
expect_kept 5-corner.png corner 260 260 270 570
# The same box, its corners rounded: no outline left in the corner.
expect_box 5-corner.png 260x260+270+570 202 202 "299 599" "the rounded corners"
[ "$(corner_ink 5-corner.png)" -eq 0 ] || fail "the corner drag did not round the corners"

exit_without_saving
echo "screenshots in $out"
