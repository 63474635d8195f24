#!/usr/bin/env bash
# A shaded globe in and out through the File menu: the radial-gradient
# drawing of "tests/fixtures/shaded/make_shaded_art.py" (a globe, pale blue
# at its centre to deep blue at its rim, cut to its circle, and a dark ring
# beside it), imported as PDF and exported as EPS:
#   1-import.png    File > Import with the drawing's path typed, "Skip
#                   Gradients" ticked as it comes
#   1-skipped.png   the import's note that it left 1 gradient out and that
#                   clearing "Skip Gradients" imports it; Edit > Undo then
#   2-import.png    File > Import again with "Skip Gradients" cleared
#   2-question.png  outside the simplified LED mode, the question whether
#                   the file of gradients is rasterized instead, answered
#                   No (the LED layout product asks nothing)
#   3-placed.png    the placed globe, View > Zoom All
#   4-export.png    a click on the globe, then File > Export with the EPS
#                   path typed ("Selection Only" ticked as it comes)
#   5-eps.png       Ghostscript's picture of the written file
# The written file's box is the drawing's, and its globe has the source's
# colours: at its centre,
# halfway to its rim and at its rim, each within 8 steps of pdftoppm's
# picture of the drawing, and nothing of it lies outside its circle.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
/usr/bin/python3 "$here/tests/fixtures/shaded/make_shaded_art.py" "$work" radial ||
  fail "the drawing could not be made (python3-cairo)"
drawing="$work/radial.pdf"
exported="$work/globe.eps"

# Imports the drawing through File > Import; with "untick" the Import
# dialog's "Skip Gradients" box is cleared first.
import_drawing() {
  menu f i
  dialog="$(await_window Import)"
  [ -n "$dialog" ] || fail "File | Import opened no dialog"
  if [ -n "${1:-}" ]; then
    # "Skip Gradients", 946 and 499 pixels into the dialog (right of the
    # file list and the artwork's preview).
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove $((X + 946)) $((Y + 499)) click 1
    sleep 0.5
    # Back into the name box.
    xdotool mousemove 788 724 click 1
  fi
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$drawing"
  shot "${2:-1-import.png}"
  xdotool key Return
  wait_idle 30
  [ -z "$(other_window Import)" ] || fail "the Import dialog stayed open"
}

start
# "Skip Gradients" is ticked at first: the import says how many gradients
# it left out and where to switch that; the ring alone lands.
import_drawing
note="$(await_window)"
[ -n "$note" ] || fail "the import did not say that it left the gradient out"
shot 1-skipped.png
press_in "$note" Return
wait_idle
[ -z "$(other_window)" ] || fail "the import showed a further message"
xdotool key --window "$window" ctrl+z
wait_idle

# Imported again with the box cleared.
import_drawing untick 2-import.png
# Outside the simplified LED mode the import asks whether the file of
# gradients is rasterized instead: No keeps its vectors; the drawing is
# then placed with a click. The LED layout product asks nothing and places
# the drawing near the origin itself.
question="$(other_window)"
if [ -n "$question" ]; then
  shot 2-question.png
  press_in "$question" alt+n
  wait_idle
  [ -z "$(other_window)" ] || fail "the import showed a further message"
  xdotool mousemove 500 500 sleep 0.3 mousemove 600 600
  sleep 0.5
  xdotool click 1
  wait_idle
fi
# View > Zoom All shows the globe large.
menu v a
wait_idle
park_shot 3-placed.png
# The placed globe shows on the page: deep blue at its rim, pale blue
# at its centre.
deep="$(count_of "$out/3-placed.png" "rgb(0,26,153)" 1200 630 80 150)"
pale="$(count_of "$out/3-placed.png" "rgb(153,204,255)" 1200 630 80 150)"
echo "deep blue pixels on the page: $deep, pale blue: $pale"
[ "$deep" -gt 50 ] && [ "$pale" -gt 5 ] || fail "the imported globe does not show its blues"

# A click on the globe makes the drawing the current object: the export
# dialog then starts with "Selection Only" ticked, and the file's box is
# the drawing's rather than the layout page's.
read -r gw gh gx gy <<<"$(box_of "$out/3-placed.png" "rgb(0,26,153)")"
xdotool mousemove $((gx + gw / 2)) $((gy + gh / 2)) click 1
wait_idle
export_file "$exported" 4-export.png
read -r bx0 by0 bx1 by1 <<<"$(sed -n 's/^%%BoundingBox: //p' "$exported" | head -1 | tr -d '\r')"
echo "the export's box: $bx0 $by0 $bx1 $by1 points"
[ $((bx1 - bx0)) -gt 100 ] && [ $((bx1 - bx0)) -lt 250 ] && [ $((by1 - by0)) -lt 250 ] ||
  fail "the export's box is not the selected drawing's"
# Ghostscript draws the box of the file's ink.
read -r x0 y0 x1 y1 <<<"$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox "$exported" 2>&1 |
  sed -n 's/^%%HiResBoundingBox: //p' | head -1)"
[ -n "${y1:-}" ] || fail "Ghostscript finds no ink in the export"
echo "the export's ink: $x0 $y0 $x1 $y1 points"
width=$(awk -v a="$x0" -v b="$x1" 'BEGIN { printf "%d", (b - a + 4) * 100 / 72 }')
height=$(awk -v a="$y0" -v b="$y1" 'BEGIN { printf "%d", (b - a + 4) * 100 / 72 }')
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 -dGraphicsAlphaBits=4 -g"${width}x${height}" \
  -sOutputFile="$out/5-eps.png" -c "<</Install {$(awk -v a="$x0" -v b="$y0" \
  'BEGIN { printf "%f %f", 2 - a, 2 - b }') translate}>> setpagedevice" -f "$exported" ||
  fail "Ghostscript cannot draw the export"
pdftoppm -r 100 -png -singlefile "$drawing" "$work/source"

# Both pictures cut to their ink and brought to 160 pixels a side: the
# globe's centre lies at 38 % across and 61 % down of the drawing's ink
# (the globe from 30 to 150 points across, the ring up to 188; from 17 to
# 170 down), its rim 76 pixels to the left of the centre.
colour_at() {
  convert "$1" -fuzz 20% -trim +repage -resize '160x160!' -crop "6x6+$2+$3" +repage \
    -format "%[fx:round(255*mean.r)] %[fx:round(255*mean.g)] %[fx:round(255*mean.b)]" info:
}
for place in "centre 58 95" "halfway 28 95" "rim 3 95"; do
  read -r name x y <<<"$place"
  read -r r0 g0 b0 <<<"$(colour_at "$work/source.png" "$x" "$y")"
  read -r r1 g1 b1 <<<"$(colour_at "$out/5-eps.png" "$x" "$y")"
  echo "$name: source $r0,$g0,$b0 export $r1,$g1,$b1"
  for d in $((r1 - r0)) $((g1 - g0)) $((b1 - b0)); do
    [ "${d#-}" -lt 8 ] || fail "the exported globe's $name is not the source's colour"
  done
done
# Outside the circle, at the ink box's lower-left corner, the export is
# white: the shading stays inside its clip.
read -r r g b <<<"$(colour_at "$out/5-eps.png" 2 150)"
echo "outside the globe: $r,$g,$b"
[ "$r" -gt 240 ] && [ "$g" -gt 240 ] && [ "$b" -gt 240 ] || fail "the globe spreads past its circle"
exit_without_saving
echo "screenshots in $out"
