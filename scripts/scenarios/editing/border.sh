#!/usr/bin/env bash
# The border tool around a rectangle, with real mouse events:
#   0-start.png      the empty layout
#   1-rectangle.png  a rectangle dragged out with the toolbox's rectangle
#                    tool
#   2-border.png     Tools | Border: the border is built around it from the
#                    first shipped corner file, the Borders bar above the
#                    view
#   3-wider.png      the border's right edge dragged 120 pixels right: the
#                    border is wider, its left edge where it was
#   4-undone.png     Ctrl+Z: the border as wide as on 2-border.png
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

rect_tool="21 515"

start
shot 0-start.png
xdotool mousemove $rect_tool click 1
wait_idle
xdotool mousemove 400 350
sleep 0.3
xdotool mousedown 1
sleep 0.3
xdotool mousemove 600 450
sleep 0.15
xdotool mousemove 800 550
sleep 0.3
xdotool mouseup 1
shot 1-rectangle.png
n="$(differing "$out/0-start.png" "$out/1-rectangle.png" 460 260 370 320)"
echo "the rectangle: $n pixels changed"
[ "${n%%.*}" -gt 300 ] || fail "no rectangle was drawn"

menu t b
shot 2-border.png
# The border's corners lie outside the bare rectangle's outline: the shot
# differs from the rectangle's around its corners.
read -r bw bh bx by < <(changed_box "$out/1-rectangle.png" "$out/2-border.png")
echo "the border changed ${bw}x${bh} at ${bx},${by}"
[ "$bw" -gt 100 ] || fail "no border was built"

# The border is filled black: its box inside the page, clear of the
# page's dashed frame, gives its right edge (sets bw bh bx by).
border_box() {
  convert "$out/$1" -crop 950x650+250+250 +repage "$work/view.png"
  # Black turned white on black, its bounding box taken.
  read -r bw bh bx by < <(convert "$work/view.png" -fuzz 8% -fill white +opaque "rgb(0,0,0)" \
    -negate -format "%@\n" info: | sed 's/[x+]/ /g')
  bx=$((bx + 250))
  by=$((by + 250))
  echo "the border in $1: ${bw}x${bh} at ${bx},${by}"
}
border_box 2-border.png
[ "$bw" -gt 100 ] && [ "$bh" -gt 50 ] || fail "no border was built"
left=$bx
width=$bw
edge=$((bx + bw - 1))
mid=$((by + bh / 2))
xdotool mousemove "$edge" "$mid"
sleep 0.5
xdotool mousedown 1
sleep 0.3
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((edge + step * 20)) "$mid"
  sleep 0.15
done
sleep 0.3
xdotool mouseup 1
wait_idle
wider() {
  border_box 3-wider.png
  [ "$bw" -gt $((width + 60)) ]
}
shot_until 3-wider.png wider
[ "$bw" -gt $((width + 60)) ] || fail "the right edge did not move"
[ "$bx" -ge $((left - 3)) ] && [ "$bx" -le $((left + 3)) ] || fail "the left edge moved"

# Ctrl+Z, up to three times (a selection may be a step of its own), until
# the border is as before the drag.
same=""
for _ in 1 2 3; do
  xdotool key --window "$window" ctrl+z
  shot 4-undone.png
  border_box 4-undone.png
  if [ "$bw" -ge $((width - 3)) ] && [ "$bw" -le $((width + 3)) ]; then
    same=1
    break
  fi
done
[ -n "$same" ] || fail "undo did not give the border back"
exit_without_saving
echo "screenshots in $out"
