#!/usr/bin/env bash
# LED | Extraction Tool (F11) on the shipped "sample.lyt" (a copy):
#   1-tool.png     F11: every shape drawn as a thin dark outline
#   2-band.png     a band dragged around the first two letters: both listed,
#                  drawn red
#   3-extract.png  E: the two letters copied as one group above the page,
#                  the view fitted to everything
# Fails when the band lists nothing, or when E adds no copies above.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start "$layout"
shot 0-start.png
xdotool key F11
wait_idle 30
park_shot 1-tool.png

# A band from above left of the L to below right of the U.
xdotool mousemove 138 334 mousedown 1
sleep 0.3
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((138 + step * 48)) $((334 + step * 46))
  sleep 0.15
done
xdotool mouseup 1
wait_idle
park_shot 2-band.png
banded="$(differing "$out/1-tool.png" "$out/2-band.png" 400 400 130 330)"
echo "pixels changed by the band: $banded"
[ "$banded" -gt 200 ] || fail "the band listed no letter"

xdotool key e
wait_idle 30
park_shot 3-extract.png
extracted="$(differing "$out/2-band.png" "$out/3-extract.png" 1100 800 70 120)"
echo "pixels changed by E: $extracted"
[ "$extracted" -gt 2000 ] || fail "E extracted nothing"
exit_without_saving
echo "screenshots in $out"
