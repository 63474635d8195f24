#!/usr/bin/env bash
# DXF drawings in and out through the File menu:
#   0-empty.png     the empty layout
#   1-import.png    File > Import with the path of a copy of
#                   "tests/fixtures/dxf/circle-arrow.dxf" (made by
#                   make-fixtures.py there: a circle and an arrow polyline)
#   2-placed.png    after a click at (500, 560): the circle and, right of
#                   it, the arrow lie on the page above and right of it
#   3-export.png    File > Export of a copy of the shipped "Sample.lm" with
#                   the DXF type and the path typed
# The written "sample.dxf" is read by ezdxf (python3-ezdxf), whose auditor
# must find no error, and must hold polylines on the layer "Channel".
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
drawing="$work/circle-arrow.dxf"
cp "$here/tests/fixtures/dxf/circle-arrow.dxf" "$drawing"
click_x=500
click_y=560

start
park_shot 0-empty.png
menu f i
dialog="$(await_window Import)"
[ -n "$dialog" ] || fail "File | Import opened no dialog"
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$drawing"
shot 1-import.png
xdotool key Return
wait_idle 30
[ -z "$(other_window Import)" ] || fail "the Import dialog stayed open"
[ -z "$(other_window)" ] || fail "the import showed a message"
xdotool mousemove 400 400 sleep 0.3 mousemove "$click_x" "$click_y"
sleep 0.5
xdotool click 1
wait_idle
xdotool mousemove 1500 950
# A click on the empty page below ends the selection: the outlines show
# without the selection's marks.
xdotool mousemove 900 900 click 1 sleep 0.5 mousemove 1500 950

# The drawing (550 by 200 mm) stands at the click, its lower-left corner
# there: the circle in its left box, the arrow in its right one, the gap
# between them empty.
inked() {
  convert "$out/2-placed.png" -crop "$1x$2+$3+$4" +repage -fuzz 12% -fill black +opaque white \
    -negate -format "%[fx:round(mean*w*h)]" info:
}
drawn() {
  read -r w h x y <<<"$(changed_box "$out/0-empty.png" "$out/2-placed.png")"
  [ "$w" -gt 60 ]
}
shot_until 2-placed.png drawn
cview="$(convert "$out/2-placed.png" -crop 1000x700+230+180 +repage -fuzz 12% -fill black \
  +opaque white -negate -format "%@" info:)"
read -r w h x y <<<"$(echo "$cview" | sed 's/[x+]/ /g')"
x=$((x + 230))
y=$((y + 180))
echo "the drawing: ${w}x${h} at $x,$y (click at $click_x,$click_y)"
[ "$w" -gt 60 ] && [ "$h" -gt 15 ] || fail "no drawing shows on the page"
# The view may move down under a property bar that the placed drawing
# brings: the drawing lies near the click, not on its pixel.
[ "$x" -ge $((click_x - 40)) ] && [ "$x" -le $((click_x + 40)) ] &&
  [ $((y + h)) -ge $((click_y - 40)) ] && [ $((y + h)) -le $((click_y + 60)) ] ||
  fail "the drawing does not lie at the click"
# The circle is 200 of the 550 mm, the gap 100, the arrow 250.
circle_w=$((w * 200 / 550))
arrow_x=$((x + w * 300 / 550))
circle="$(inked "$circle_w" "$h" "$x" "$y")"
gap="$(inked $((w * 80 / 550)) "$h" $((x + w * 210 / 550)) "$y")"
arrow="$(inked $((w * 250 / 550)) "$h" "$arrow_x" "$y")"
echo "inked pixels: circle $circle, gap $gap, arrow $arrow"
[ "$circle" -gt 40 ] || fail "the circle does not show"
[ "$arrow" -gt 40 ] || fail "the arrow does not show"
[ "$gap" -lt 5 ] || fail "something lies between the circle and the arrow"
exit_without_saving

# The shipped sample written as DXF through File > Export.
cp "$here/data/layouts/Sample.lm" "$work/Sample.lm"
start "$work/Sample.lm"
exported="$work/sample.dxf"
menu f e
dialog="$(await_window Export)"
[ -n "$dialog" ] || fail "File | Export opened no dialog"
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$exported"
shot 3-export.png
xdotool key Return
for _ in $(seq 1 40); do
  [ -s "$exported" ] && [ -z "$(other_window Export)" ] && break
  sleep 0.5
done
[ -s "$exported" ] || fail "File | Export wrote no DXF file"
wait_idle
[ -z "$(other_window)" ] || fail "the export showed a message"
/usr/bin/python3 - "$exported" <<'PY' || fail "ezdxf does not accept the exported drawing"
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
kinds = {}
for e in doc.modelspace():
    key = (e.dxftype(), e.dxf.layer)
    kinds[key] = kinds.get(key, 0) + 1
print("ezdxf:", len(auditor.errors), "errors,", kinds)
sys.exit(0 if not auditor.errors and kinds.get(("POLYLINE", "Channel"), 0) > 0 else 1)
PY
exit_without_saving
echo "screenshots in $out"
