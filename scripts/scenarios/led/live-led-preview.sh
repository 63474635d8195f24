#!/usr/bin/env bash
# The live LED preview of a letter on the shipped "sample.lyt" (a copy),
# switched with the freehand tool's key F3 (its menu's "Live Preview"):
#   1-start.png     the sample as opened
#   2-letter.png    the L clicked
#   3-tool.png      F2: the freehand tool on the L, its bar above the view
#   4-ledized.png   F4: the L filled with modules
#   5-preview.png   F3: the L's face lit cell by cell, bright round the
#                   modules and dark where they do not reach
#   6-off.png       F3 again: the preview off, the letter as in
#                   4-ledized.png
#   face-*.png      the L's box of 4 to 6
# Fails when the letter gets no modules, when the preview changes too
# little of the letter's face, when it shows no light and dark cells, or
# when switching it off leaves it on the screen.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# A shallow can and a high white point: the face shows its hot spots and
# dark corners (at the default 5-inch depth the six-inch L is evenly white).
printf "LEDCanDepth: 1\nLEDWhitePoint: 4000\nLEDAmbientLumens: 3\n" >"$LUMAFORM_DATA/Options.dat"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start "$layout"
shot 1-start.png
find_l "$out/1-start.png"
# The L's box on the screen (the red letter's box found in the view).
read -r lw lh lx ly < <(box_of "$work/view.png" "rgb(255,0,0)")
lx=$((lx + 70))
ly=$((ly + 70))
echo "the L: ${lw}x${lh}+${lx}+${ly}"
xdotool mousemove $((70 + x + hit + 2)) $((70 + row)) click 1
shot 2-letter.png
xdotool key --window "$window" F2
wait_idle 30
# A click on the empty page gives the keys back to the view; F4 fills the
# L with a symmetrical population of the bar's module.
xdotool mousemove 300 250 click 1
shot 3-tool.png
xdotool key F4
ledized() {
  [ "$(differing "$out/3-tool.png" "$out/4-ledized.png" "$lw" "$lh" "$lx" "$ly")" -gt 300 ]
}
shot_until 4-ledized.png ledized
ledized || fail "the L got no modules"
xdotool key F3
lit() {
  [ "$(differing "$out/4-ledized.png" "$out/5-preview.png" "$lw" "$lh" "$lx" "$ly")" -gt \
    $((lw * lh / 40)) ]
}
shot_until 5-preview.png lit
for n in 4-ledized 5-preview; do
  convert "$out/$n.png" -crop "${lw}x${lh}+${lx}+${ly}" +repage "$out/face-${n%%-*}.png"
done
changed="$(differing "$out/4-ledized.png" "$out/5-preview.png" "$lw" "$lh" "$lx" "$ly")"
echo "pixels of the L's box that changed with the preview: $changed of $((lw * lh))"
lit || fail "the preview did not light the L's face ($changed pixels changed)"
# Light and dark: the face's grey levels spread over the range.
spread="$(convert "$out/face-5.png" -colorspace gray -format "%[fx:round(standard_deviation*255)]" \
  info:)"
echo "the spread of the face's grey levels: $spread"
[ "$spread" -gt 20 ] || fail "the lit face shows no light and dark cells (spread $spread)"

xdotool key F3
off() {
  [ "$(differing "$out/4-ledized.png" "$out/6-off.png" "$lw" "$lh" "$lx" "$ly")" -lt \
    $((lw * lh / 50)) ]
}
shot_until 6-off.png off
convert "$out/6-off.png" -crop "${lw}x${lh}+${lx}+${ly}" +repage "$out/face-6.png"
off || fail "the preview stayed on the screen after it was switched off"

escape_and_exit
echo "screenshots in $out"
