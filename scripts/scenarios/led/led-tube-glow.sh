#!/usr/bin/env bash
# LED | Test | LT on the tube letter of "tests/fixtures/led/tube-letter.lm" (a copy,
# made by its test: a letter laid freehand with one run of flexible tube
# modules), in the developer mode:
#   1-letter.png   the letter clicked: its modules, no tube yet
#   2-glow.png     LED | Test | LT: the tube built and the tool started with the
#                  "Glow" bar; the run shows as a glowing red band with a
#                  white core
#   3-colour.png   a palette colour picked on the bar's tool: the band takes
#                  the new colour
#   4-drag.png     a drag outwards from the letter's right side: a line from
#                  the side to the cursor
#   5-released.png the button released: the line is gone, nothing changed
# Fails when LT draws no band, when the picked colour changes nothing, or
# when the drag shows no line or leaves it behind.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
layout="$work/tube-letter.lm"
cp "$here/tests/fixtures/led/tube-letter.lm" "$layout"

start "$layout"
shot 0-start.png
# The letter fills the middle of the view.
xdotool mousemove 800 520 click 1
wait_idle
park_shot 1-letter.png
lt_tube "$out/1-letter.png" 2-glow.png

# The red swatch of the palette, picked while the tool runs.
xdotool mousemove 1390 242 click 1
wait_idle 30
park_shot 3-colour.png
recoloured="$(differing "$out/2-glow.png" "$out/3-colour.png" 1000 600 100 300)"
echo "pixels changed by the picked colour: $recoloured"
[ "$recoloured" -gt 500 ] || fail "the picked colour left the tube as it was"

# A press just right of the letter's right side (x 1244 on the screen) and
# a drag outwards: a line from the side to the cursor while the button is
# held, none after the release; the drag changes no setting.
xdotool mousemove 1254 520 mousedown 1
sleep 0.5
for x in 1290 1330 1370 1400; do
  xdotool mousemove "$x" 520
  sleep 0.3
done
shot 4-drag.png
line="$(differing "$out/3-colour.png" "$out/4-drag.png" 150 12 1250 514)"
echo "pixels of the drag line: $line"
xdotool mouseup 1
wait_idle
park_shot 5-released.png
left="$(differing "$out/3-colour.png" "$out/5-released.png" 150 12 1250 514)"
echo "pixels left after the release: $left"
[ "$line" -gt 60 ] || fail "the drag showed no line from the outline"
[ "$left" -lt 10 ] || fail "the drag line stayed after the release"
exit_without_saving
echo "screenshots in $out"
