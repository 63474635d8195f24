#!/usr/bin/env bash
# The LED menu's "Filter by rasterizing then vectorizing" on a rough
# letter: an "O" of 3 inches whose two rings carry needles 0.002 inch wide
# (under a pixel of the filter's picture, some 0.004 inch), made here as a
# DXF drawing and placed with File | Import:
#   1-rough.png     the rough letter, selected, zoomed to fill the view
#   2-menu.png      the LED menu, the filter's row (the first of the two) to
#                   be clicked
#   3-filtered.png  the letter traced again: the rings without the needles
#   4-undone.png    Ctrl+Z: the rough letter back
# Fails when the filter changes nothing, when the smoothed letter differs
# from the kept picture "rasterize-vectorize/smooth.png", or when undo does
# not give the rough letter back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/rasterize-vectorize"
drawing="$work/rough-o.dxf"
# Two closed polylines round circles of radius 1.5 and 0.8 inch about
# (1.5, 1.5).
python3 - "$drawing" <<'PY'
import math, sys
# A ring of 720 corners with a needle every 45 degrees: 0.002 inch wide,
# standing 0.25 inch out of the outer ring and into the counter.
def ring(radius, needle):
    points = []
    for i in range(720):
        a = 2 * math.pi * i / 720
        if i % 90 == 45:
            half = 0.001 / radius
            for b, r in ((a - half, radius), (a, radius + needle), (a + half, radius)):
                points.append((1.5 + r * math.cos(b), 1.5 + r * math.sin(b)))
        else:
            points.append((1.5 + radius * math.cos(a), 1.5 + radius * math.sin(a)))
    return points
out = ["0", "SECTION", "2", "HEADER", "9", "$MEASUREMENT", "70", "0", "0", "ENDSEC",
       "0", "SECTION", "2", "ENTITIES"]
for radius, needle in ((1.5, 0.25), (0.8, -0.25)):
    out += ["0", "POLYLINE", "8", "0", "66", "1", "70", "1"]
    for x, y in ring(radius, needle):
        out += ["0", "VERTEX", "8", "0", "10", "%.5f" % x, "20", "%.5f" % y]
    out += ["0", "SEQEND", "8", "0"]
out += ["0", "ENDSEC", "0", "EOF"]
open(sys.argv[1], "w").write("\n".join(out) + "\n")
PY

start
import_picture_selected "$drawing" 500 700
# View | Zoom Object: the letter fills the view.
menu v o
xdotool mousemove 1500 950
wait_idle 30
shot 1-rough.png
# The first of the two filters: row 46 of the LED menu, at the top of its
# second column (the "Test" pop-up shows only in the developer mode).
click_led_item 46 2-menu.png
wait_idle 30
xdotool mousemove 1500 950
wait_idle 60
shot 3-filtered.png
read -r cw ch cx cy <<<"$(view_changed "$out/1-rough.png" "$out/3-filtered.png")"
echo "the filter changed ${cw}x${ch} at $cx,$cy"
[ "$cw" -gt 50 ] || fail "the filter changed nothing"
expect_pixels "$(differs_from_kept "$out/3-filtered.png" "$kept/smooth.png" 760 760 350 150)" -le 400 \
  "pixels that differ from the kept picture" "the smoothed letter differs from the kept picture"
xdotool key --window "$window" ctrl+z
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 4-undone.png
expect_pixels "$(differing "$out/1-rough.png" "$out/4-undone.png" 1150 785 150 140)" -le 50 \
  "pixels that differ from the rough letter after undo" "undo did not give the rough letter back"
exit_without_saving
echo "screenshots in $out"
