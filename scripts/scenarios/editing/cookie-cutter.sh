#!/usr/bin/env bash
# The cookie cutter with a circle over a letter "O"
# ("tests/fixtures/editor/circle-over-o.lm", a copy: the blue circle lies
# over the ring's right side), Done on its bar, the circle moved off, and
# Ctrl+Z:
#   1-start.png     the layout as opened
#   2-selected.png  a click on the circle selects it
#   3-tool.png      Tools | Cookie Cutter: the Cookie Cutter bar, the
#                   circle shown as the cutter's preview
#   4-cut.png       Done: the ring cut under the circle, which stays
#   5-apart.png     the circle dragged away: the ring has a round bite
#   6-undone.png    Ctrl+Z (the move, then the cut): the ring whole again
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/circle-over-o.lm"
cp "$here/tests/fixtures/editor/circle-over-o.lm" "$layout"
fill="rgb(192,64,32)"
blue="rgb(0,128,192)"

# The circle's box in the view of the screenshot given: cw, ch, ccx, ccy
# (its centre, screen pixels).
find_circle() {
  convert "$1" -crop 1300x850+70+70 +repage "$work/view.png"
  read -r cw ch x y < <(box_of "$work/view.png" "$blue")
  echo "the circle: ${cw}x${ch} at $((x + 70)),$((y + 70))"
  [ "$cw" -gt 20 ] || fail "the circle is not drawn"
  ccx=$((x + 70 + cw / 2))
  ccy=$((y + 70 + ch / 2))
}

start "$layout"
shot 1-start.png
find_circle "$out/1-start.png"
# The first selection shows the Object bar, which moves the view down: the
# circle is clicked, the page beside it takes the selection off, and the
# circle is looked for anew and clicked again.
xdotool mousemove "$ccx" "$ccy" click 1
wait_idle
xdotool mousemove $((ccx - 500)) "$ccy" click 1
shot 1-bar.png
find_circle "$out/1-bar.png"
xdotool mousemove "$ccx" "$ccy" click 1
shot 2-selected.png
find_o "$out/2-selected.png"
o_before="$(count_of "$out/2-selected.png" "$fill")"

menu t u
xdotool mousemove 700 960
shot 3-tool.png

# Done, the last item of the Cookie Cutter bar's row.
convert "$out/3-tool.png" -crop 800x14+0+51 +repage -fuzz 10% -trim -format "%w %h %X %Y\n" info: \
  >"$work/row.txt"
read -r rw _ rx _ <"$work/row.txt"
done_x=$((rx + rw - 12))
echo "Done at $done_x,58"
xdotool mousemove "$done_x" 58 click 1
wait_idle
xdotool mousemove 700 960
shot 4-cut.png
find_circle "$out/4-cut.png"

# The circle, still selected, dragged down and away from the ring.
xdotool mousemove "$ccx" "$ccy" mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove "$ccx" $((ccy + step * 30))
  sleep 0.1
done
xdotool mouseup 1
xdotool mousemove 700 960
# Where the circle lay on the ring the page shows now.
bitten() {
  left="$(count_of "$out/5-apart.png" "$fill" 16 16 $((ccx - 8)) $((ccy - 8)))"
  moved="$(count_of "$out/5-apart.png" "$blue" 16 16 $((ccx - 8)) $((ccy + 240 - 8)))"
  [ "$left" -lt 10 ] && [ "$moved" -gt 100 ]
}
shot_until 5-apart.png bitten
echo "letter colour under the circle's old place: $left; circle colour where it went: $moved"
[ "$moved" -gt 100 ] || fail "the circle did not move"
[ "$left" -lt 10 ] || fail "the ring was not cut under the circle"

# Ctrl+Z until the ring is whole again.
ring_back() {
  back="$(count_of "$out/6-undone.png" "$fill")"
  echo "letter colour pixels: $back (before the cut: $o_before)"
  [ "$back" -ge $((o_before - 30)) ]
}
undo_until 6-undone.png 5 ring_back || fail "undo did not give the ring back"
exit_without_saving
echo "screenshots in $out"
