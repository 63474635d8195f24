#!/usr/bin/env bash
# A picture turned and flipped from the bitmap bar keeps its new shape on
# the bars, through Undo and Redo and in both layout formats. The picture
# is made here: 400 x 250 pixels at 40 dots per inch (254 x 158.7 mm), red
# and green quarters above blue and yellow ones:
#   1-placed.png    File | Import, placed and selected, Zoom Object: the bar
#                   reads "Px H: 250 Px W: 400 Height 158.7 Width 254"
#   2-flipped.png   the bar's "Flip V": blue and yellow above
#   3-turned.png    its "Rotate Left": yellow and green above blue and red,
#                   the quarters upright; the bar reads "Px H: 400 Px W:
#                   250 Height 254 Width 158.7" and the info bar "250 x 400
#                   pixels" at once
#   4-undone.png    Ctrl+Z: the flipped picture lying again
#   4-redone.png    Ctrl+Y: turned again
#   5-lm.png        File | Save As "turned.lm" and "turned.kvq" (no message;
#                   the database row holds the picture's file), the program
#                   started again on each: the picture shows as it was turned
#   5-kvq.png       (before, a turned picture came back black from ".lm" and
#                   empty from ".kvq", a flipped one unflipped)
#   6-eps.png       File | Export as EPS before the restarts, with no
#                   question (the picture is opaque), drawn by Ghostscript:
#                   the quarters turned
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
quad="$work/quad.png"
quarters_picture "$quad"

start
import_picture_selected "$quad" 700 500
zoom_object
shot 1-placed.png
expect_words "$(bitmap_bar_words "$out/1-placed.png")" "Px H: 250 Px W: 400 Height 158.7 Width 254" \
  "the placed picture's bar"
expect_quarters "$out/1-placed.png" wide "the placed picture" red lime blue yellow

# The bar's second row: Flip V, Flip H, Rotate Left, Rotate Right, Trim.
xdotool mousemove 21 80 click 1
wait_idle
park_shot 2-flipped.png
expect_quarters "$out/2-flipped.png" wide "the flipped picture" blue yellow red lime
xdotool mousemove 127 80 click 1
wait_idle
zoom_object
shot 3-turned.png
expect_quarters "$out/3-turned.png" tall "the turned picture" yellow lime blue red
expect_words "$(bitmap_bar_words "$out/3-turned.png")" "Px H: 400 Px W: 250 Height 254 Width 158.7" \
  "the turned picture's bar"
expect_words "$(info_bar_words "$out/3-turned.png")" "250 x 400 pixels" "the turned picture's info bar"

key_shot ctrl+z 15 4-undone.png zoom_object
expect_quarters "$out/4-undone.png" wide "the turn undone" blue yellow red lime
key_shot ctrl+y 15 4-redone.png zoom_object
expect_quarters "$out/4-redone.png" tall "the turn redone" yellow lime blue red

for kind in lm kvq; do
  file_dialog "Save As" "$work/turned.$kind" f a
  await_file "$work/turned.$kind" "Save As wrote no turned.$kind"
  wait_idle
  [ -z "$(other_window)" ] || fail "saving turned.$kind showed a message"
done
pixels="$(sqlite3 "$work/turned.kvq" "select Width || 'x' || Height || ' ' || length(Pixels) from Bitmaps")"
echo "the database's picture: $pixels bytes"
case "$pixels" in 250x400\ [1-9]*) ;; *) fail "the database holds no turned picture ($pixels)" ;; esac
# File | Export as EPS asks nothing for an opaque picture (the EPS carries
# it whole), and Ghostscript draws it turned.
export_file "$work/turned.eps"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r10 -dEPSCrop -sOutputFile="$out/6-eps.png" \
  "$work/turned.eps" || fail "Ghostscript does not draw the EPS"
for c in yellow lime blue red; do
  read -r _ _ qx qy < <(convert "$out/6-eps.png" -fuzz 10% -fill black +opaque "$c" -fill white \
    -opaque "$c" -format "%@\n" info: | sed 's/[x+]/ /g')
  eval "${c}_x=$qx ${c}_y=$qy"
done
echo "the EPS's quarters: yellow $yellow_x,$yellow_y lime $lime_x,$lime_y blue $blue_x,$blue_y red $red_x,$red_y"
[ "$yellow_x" -lt "$lime_x" ] && [ "$yellow_y" -lt "$blue_y" ] && [ "$blue_x" -lt "$red_x" ] ||
  fail "the EPS does not show the picture turned"
exit_without_saving

for kind in lm kvq; do
  start "$work/turned.$kind"
  # A click on the picture's middle (the layout opens at the zoom it was
  # saved with) selects it; Zoom Object then fills the view with it.
  park_shot "5-$kind-opened.png"
  read -r w h x y < <(area_of "$out/5-$kind-opened.png" "rgb(0,0,255)")
  [ "$w" -gt 2 ] || fail "turned.$kind opened without the picture's blue quarter"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  wait_idle
  zoom_object
  shot "5-$kind.png"
  expect_quarters "$out/5-$kind.png" tall "turned.$kind reopened" yellow lime blue red
  exit_without_saving
done
echo "screenshots in $out"
