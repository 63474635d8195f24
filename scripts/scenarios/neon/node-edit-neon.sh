#!/usr/bin/env bash
# Rows of Tools > Node Editing (by keys) with the node edit tool on a neon
# centre line ("tests/fixtures/neon/neon-u.lm", a copy: a U drawn as a
# centre line, its glass RGB 0 192 0):
#   1-start.png       the layout as opened: the glass round the U
#   2-bar.png         the node-editing button, a click on the U's left
#                     stroke: the Neon Tools bar
#   3-circle.png      I: the circle cursor at the pointer, its bar's Size box
#   5-smaller.png     Circle Cursor Smaller (row 6): the Size box one step less
#   7-larger.png      Circle Cursor Larger (row 7): the size as it was
#   9-no-tubes.png    Generate Neon Tubes (row 2): the glass is gone
#   11-tubes.png      Generate Neon Tubes again: the glass is back
#   12-start-node.png a click on the U's start node (the left stroke's top)
#   14-doubleback.png Doubleback Boot (row 8): a housing (blue outline)
#                     round the start
#   16-straight.png   Straight Boot (row 9): a straight boot there instead
#   18-deleted.png    Delete Housing (row 10): the housing is gone
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/neon-u.lm"
cp "$here/tests/fixtures/neon/neon-u.lm" "$layout"
start "$layout"
shot 1-start.png
neon_glass "$out/1-start.png"
[ "$gw" -gt 40 ] || fail "no glass round the centre line as opened"
node_edit_neon_u 2-bar.png

# The circle cursor bar's Size box, left on the bar under the toolbar.
circle_size() {
  convert "$out/$1" -crop 160x24+0+46 +repage -resize 300% -colorspace gray -threshold 60% \
    "$work/size.png"
  tesseract "$work/size.png" - --psm 7 2>/dev/null | sed -n 's/.*Size: *\([0-9.]*\).*/\1/p'
}
# Chooses row K of Tools > Node Editing (the first highlighted as it
# opens), the pop-up shot as POP, then shoots NAME with the pointer at
# the view's middle: node_editing_row K POP NAME.
node_editing_row() {
  open_node_editing "$2"
  local k
  for ((k = 1; k < $1; k++)); do xdotool key Down; done
  xdotool key Return
  wait_idle
  xdotool mousemove 700 500
  shot "$3" >/dev/null
}
xdotool mousemove 700 500
wait_idle
xdotool key --window "$window" i
xdotool mousemove 710 505
sized() { [ -n "$(circle_size 3-circle.png)" ]; }
shot_until 3-circle.png sized
size="$(circle_size 3-circle.png)"
echo "the circle cursor's size: $size"
[ -n "$size" ] || fail "I showed no circle cursor bar"
node_editing_row 6 4-pop.png 5-smaller.png
smaller="$(circle_size 5-smaller.png)"
echo "after Circle Cursor Smaller: $smaller"
awk -v a="$smaller" -v b="$size" 'BEGIN { exit !(a != "" && a + 0 < b + 0) }' ||
  fail "Circle Cursor Smaller left the size at $smaller"
node_editing_row 7 6-pop.png 7-larger.png
larger="$(circle_size 7-larger.png)"
echo "after Circle Cursor Larger: $larger"
awk -v a="$larger" -v b="$smaller" 'BEGIN { exit !(a != "" && a + 0 > b + 0) }' ||
  fail "Circle Cursor Larger left the size at $larger"
xdotool key --window "$window" i
wait_idle

green="rgb(0,192,0)"
glass() { count_of "$out/$1" "$green" 1300 775 70 150; }
start_glass="$(glass 1-start.png)"
node_editing_row 2 8-pop.png 9-no-tubes.png
echo "glass pixels after Generate Neon Tubes: $(glass 9-no-tubes.png)"
[ "$(glass 9-no-tubes.png)" -lt 50 ] || fail "Generate Neon Tubes left the glass drawn"
node_editing_row 2 10-pop.png 11-tubes.png
echo "glass pixels after it again: $(glass 11-tubes.png)"
[ "$(glass 11-tubes.png)" -gt $((start_glass * 9 / 10)) ] ||
  fail "Generate Neon Tubes again did not draw the glass back"

# The start node: the top of the left stroke's centre line. The housing's
# outline is drawn blue round the tube end and above it.
xdotool mousemove $((gx + gw * 53 / 1000)) $((gy + 23)) click 1
shot 12-start-node.png >/dev/null
housing() { count_of "$out/$1" "rgb(0,0,255)" 220 300 $((gx - 80)) $((gy - 150)); }
echo "blue pixels round the start: $(housing 12-start-node.png)"
[ "$(housing 12-start-node.png)" -lt 20 ] || fail "the start has a housing as opened"
node_editing_row 8 13-pop.png 14-doubleback.png
doubleback="$(housing 14-doubleback.png)"
echo "after Doubleback Boot: $doubleback"
[ "$doubleback" -gt 200 ] || fail "Doubleback Boot drew no housing at the start"
node_editing_row 9 15-pop.png 16-straight.png
straight="$(housing 16-straight.png)"
d="$(differing "$out/14-doubleback.png" "$out/16-straight.png" 220 300 $((gx - 80)) $((gy - 150)))"
echo "after Straight Boot: $straight blue, $d pixels changed"
[ "$straight" -gt 200 ] && [ "$d" -gt 200 ] || fail "Straight Boot did not put a straight boot there"
node_editing_row 10 17-pop.png 18-deleted.png
gone() { [ "$(housing 18-deleted.png)" -lt 20 ]; }
xdotool mousemove 700 500
shot_until 18-deleted.png gone
echo "after Delete Housing: $(housing 18-deleted.png)"
[ "$(housing 18-deleted.png)" -lt 20 ] || fail "Delete Housing left the housing drawn"

exit_without_saving
echo "screenshots in $out"
