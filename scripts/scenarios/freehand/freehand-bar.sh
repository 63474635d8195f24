#!/usr/bin/env bash
# The freehand LED tool's property bar on the shipped "sample.lyt" (a copy):
#   1-start.png     the sample as opened
#   2-letter.png    the L clicked
#   3-bar.png       F2: the tool starts and its bar shows above the view,
#                   the letter's module chosen in the module combo
#   4-dropped.png   the module combo dropped down: entries with drawings
#   5-picked.png    another module picked: the Spacing box shows its spacing
#   bar-before.png, bar-after.png   the bar of 3-bar.png and 5-picked.png
# Fails when no bar shows, when the dropped list shows no drawing, or when
# the bar does not change with the module.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start "$layout"
shot 1-start.png
find_l "$out/1-start.png"
xdotool mousemove $((70 + x + hit + 2)) $((70 + row)) click 1
shot 2-letter.png
xdotool key --window "$window" F2
shot 3-bar.png
# The bar: the rows that changed above the view's old top.
read -r bw bh bx by < <(changed_box "$out/2-letter.png" "$out/3-bar.png")
echo "the changed box with F2: ${bw}x${bh}+${bx}+${by}"
[ "$bw" -gt 300 ] || fail "no property bar after F2 (changed box ${bw}x${bh}+${bx}+${by})"
bar="1600x75+0+40"
convert "$out/3-bar.png" -crop "$bar" +repage "$out/bar-before.png"
bars="$(differing "$out/2-letter.png" "$out/3-bar.png" 1600 70 0 55)"
echo "bar pixels that changed with F2: $bars"
[ "$bars" -gt 2000 ] || fail "the bar did not show ($bars pixels changed)"

# The module combo: the second combo of the bar's first row (the bar docks
# below the toolbar, its combos first), right of the 90-pixel supplier combo.
combo_x=180
combo_y=57
xdotool mousemove "$combo_x" "$combo_y" click 1
shot 4-dropped.png
read -r dw dh dx dy < <(changed_box "$out/3-bar.png" "$out/4-dropped.png")
echo "the dropped list: ${dw}x${dh}+${dx}+${dy}"
[ "$dh" -gt 100 ] || fail "the module list did not drop down"
# Drawings: dark outline pixels inside the dropped list.
dark="$(convert "$out/4-dropped.png" -crop "${dw}x${dh}+${dx}+${dy}" +repage -colorspace gray \
  -threshold 30% -negate -format "%[fx:round(mean*w*h)]" info:)"
echo "dark pixels in the list: $dark"
[ "$dark" -gt 200 ] || fail "the dropped entries show no drawing"
# The last entry of the list (another module) picked.
xdotool key End Return
shot 5-picked.png
convert "$out/5-picked.png" -crop "$bar" +repage "$out/bar-after.png"
changed="$(differing "$out/3-bar.png" "$out/5-picked.png" 1600 70 0 55)"
echo "bar pixels that changed with the module: $changed"
[ "$changed" -gt 50 ] || fail "the bar did not change with the module"
# The Spacing box: its text changed (the module's own spacing).
sw=50 sh=18 sx=455 sy=71
spacing="$(differing "$out/3-bar.png" "$out/5-picked.png" "$sw" "$sh" "$sx" "$sy")"
echo "pixels of the Spacing box that changed: $spacing"
[ "$spacing" -gt 10 ] || fail "the Spacing box did not change with the module"
# Escape ends the tool (the focus is in the bar), then File | Exit.
escape_and_exit
echo "screenshots in $out"
