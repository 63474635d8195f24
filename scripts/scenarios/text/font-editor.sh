#!/usr/bin/env bash
# The font editor: a native font of three characters, "A", "B" and "c"
# ("tests/fixtures/fonts/v12-three.fnt", copied into the font folder),
# named on the command line:
#   1-opened.png    the characters' outlines in their row, in the colours of
#                   their loop directions (the font editor's settings), zoomed
#                   to, with the row's capital line (a red dotted guide)
#                   across the top
#   2-drawn.png     a rectangle drawn with the rectangle tool between the
#                   row's baseline and capital line, over the "B"
#   3-add.png       File > Add Character to Font...: the dialog with the
#                   character "D" typed and the font "Three.fnt" chosen
#   4-reopened.png  after OK the program is closed and opened again on the
#                   font: the row holds four characters, so the characters'
#                   outlines span a wider row than before
#   5-rows.png      a font of a capital and two rows of lower case
#                   ("tests/fixtures/fonts/v12-lower.fnt"): each lower-case
#                   row has its x-height guide between its capital line and
#                   its baseline, 5 units below the capital line
#   6-xheight.png   the first lower-case row's x-height guide selected and
#                   dragged up 30 pixels with the mouse: the other row's
#                   x-height guide moves with it, to the same distance below
#                   its own capital line
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
fonts="$LUMAFORM_DATA/Fonts"
mkdir -p "$fonts"
cp "$here/tests/fixtures/fonts/v12-three.fnt" "$fonts/Three.fnt"
start "$fonts/Three.fnt"
# The outline pixels in the view (drawn in the blue of their loop
# direction), and the red of the row guides.
view_outline() {
  convert "$out/1-opened.png" -crop 1300x835+70+90 +repage -fuzz 20% -fill black \
    +opaque "rgb(0,0,255)" -fill white -opaque "rgb(0,0,255)" -format "%[fx:int(mean*w*h)]\n" info:
}
drawn() { [ "$(view_outline)" -gt 1500 ]; }
shot_until 1-opened.png drawn
outline="$(view_outline)"
echo "outline pixels in the view: $outline"
[ "$outline" -gt 1500 ] || fail "the font's characters are not drawn"
red="$(convert "$out/1-opened.png" -crop 1300x835+70+90 +repage -fuzz 20% -fill black \
  +opaque "rgb(255,0,0)" -fill white -opaque "rgb(255,0,0)" -format "%[fx:int(mean*w*h)]\n" info:)"
echo "guide pixels: $red"
[ "$red" -gt 200 ] || fail "no row guide is drawn"
# The width over the height of the outlines' box, in hundredths.
row_shape() {
  convert "$1" -crop 1300x835+70+90 +repage "$work/row.png"
  read -r w h _ _ < <(box_of "$work/row.png" "rgb(0,0,255)")
  echo $((w * 100 / h))
}
before="$(row_shape "$out/1-opened.png")"
echo "row shape before: $before"

# The rectangle tool, then a drag inside the first row's guides.
xdotool mousemove 20 515 click 1
wait_idle
xdotool mousemove 800 300 mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((800 + step * 25)) $((300 + step * 60))
  sleep 0.1
done
xdotool mouseup 1
wait_idle
shot 2-drawn.png

menu f d
dialog="$(await_window "Add Character")"
[ -n "$dialog" ] || fail "no Add Character dialog"
press_in "$dialog" D Tab
sleep 0.3
xdotool type --delay 80 "Three"
shot 3-add.png
press_in "$dialog" Return
for _ in $(seq 1 20); do
  [ -z "$(other_window "Add Character")" ] && break
  sleep 0.5
done
[ -z "$(other_window "Add Character")" ] || fail "the dialog did not close after OK"
exit_without_saving

start "$fonts/Three.fnt"
wider_row() { [ "$(row_shape "$out/4-reopened.png")" -gt $((before * 11 / 10)) ]; }
shot_until 4-reopened.png wider_row
after="$(row_shape "$out/4-reopened.png")"
echo "row shape after: $after"
[ "$after" -gt $((before * 11 / 10)) ] || fail "the new character is not in the font's row"
exit_without_saving

# The screen rows of the view's red guide lines, left of the characters, top
# to bottom.
guide_rows() {
  convert "$1" -crop 500x780+100+140 +repage -fuzz 20% -fill black +opaque "rgb(255,0,0)" \
    -fill white -opaque "rgb(255,0,0)" -colorspace gray -scale '1x780!' -depth 8 txt:- |
    awk -F'[,: ]+' 'NR > 1 { split($0, a, "gray\\("); if (a[2] + 0 > 25) print $2 + 140 }'
}
cp "$here/tests/fixtures/fonts/v12-lower.fnt" "$fonts/Lower.fnt"
start "$fonts/Lower.fnt"
eight_lines() { [ "$(guide_rows "$out/5-rows.png" | wc -l)" -eq 8 ]; }
shot_until 5-rows.png eight_lines
rows=($(guide_rows "$out/5-rows.png"))
echo "guide lines: ${rows[*]}"
# The capital row's capital line and baseline, then each lower-case row's
# capital line, x-height guide and baseline.
[ "${#rows[@]}" -eq 8 ] || fail "not the three rows' eight guide lines"
xh="${rows[3]}"
xdotool mousemove 300 "$xh" click 1
wait_idle
xdotool mousemove 300 "$xh" mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove 300 $((xh - step * 5))
  sleep 0.1
done
xdotool mouseup 1
wait_idle
moved() { [ "$(guide_rows "$out/6-xheight.png" | sed -n 4p)" != "$xh" ]; }
shot_until 6-xheight.png moved
after=($(guide_rows "$out/6-xheight.png"))
echo "guide lines after the drag: ${after[*]}"
[ "${#after[@]}" -eq 8 ] || fail "the drag left other than eight guide lines"
[ $((after[3] - xh)) -le -25 ] && [ $((after[3] - xh)) -ge -35 ] ||
  fail "the x-height guide is not where it was let go"
first=$((after[3] - after[2]))
second=$((after[6] - after[5]))
echo "x-height guides below their capital lines: $first and $second pixels"
[ $((second - first)) -le 1 ] && [ $((first - second)) -le 1 ] ||
  fail "the other row's x-height guide did not follow the dragged one"
for i in 0 1 2 4 5 7; do
  [ "${after[$i]}" -eq "${rows[$i]}" ] || fail "a row's capital line or baseline moved"
done
exit_without_saving
echo "screenshots in $out"
