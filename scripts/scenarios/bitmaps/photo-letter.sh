#!/usr/bin/env bash
# A photo in a transparent, feathered letter, drawn by the raster engine:
# "tests/fixtures/raster/photo-letter.lyt" (a copy; made by
# make_photo_letter.py there) holds one letter "O", a ring, filled with a
# photo of a sky, a sun and green hills, 35 % transparent with a feather of
# 0.3 inch, the photo's contrast raised by 300 and its saturation lowered
# by 1000:
#   1-photo-letter.png  the layout as opened
# The photo shows inside the ring only (its square's corners and the ring's
# hole stay white), in greys (the saturation taken out), lighter than the
# photo (transparent over the white page), and its edge fades over many
# shades (the feather). The ring's area is compared with the reference
# "tests/fixtures/raster/photo-letter-view.png".
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
cp "$here/tests/fixtures/raster/photo-letter.lyt" "$work/photo-letter.lyt"
start "$work/photo-letter.lyt"
shot 1-photo-letter.png

# The ring: the box of its greys inside the view.
convert "$out/1-photo-letter.png" -crop 1200x700+80+200 +repage "$work/view.png"
read -r w h x y <<<"$(convert "$work/view.png" -fuzz 12% -fill black +opaque "rgb(200,200,200)" \
  -fill white -opaque "rgb(200,200,200)" -format "%@\n" info: | sed 's/[x+]/ /g')"
x=$((x + 80))
y=$((y + 200))
echo "ring: ${w}x${h} at $x,$y"
[ "$w" -gt 300 ] && [ "$h" -gt 300 ] || fail "the photo letter does not show"
convert "$out/1-photo-letter.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/ring.png"

# Pixel values "R,G,B" at points of the screen.
at() { convert "$out/1-photo-letter.png" -format "%[pixel:p{$1,$2}]\n" info:; }
for p in "$((x + w / 2)) $((y + h / 2))" "$((x + 4)) $((y + 4))" "$((x + w - 4)) $((y + h - 4))"; do
  # shellcheck disable=SC2086
  v="$(at $p)"
  echo "at $p: $v"
  [ "$v" = "srgb(255,255,255)" ] || [ "$v" = "white" ] ||
    fail "the photo shows outside the letter at $p ($v)"
done
# No colour left inside: every pixel of the ring's box grey.
saturated="$(convert "$work/ring.png" -colorspace HSL -channel G -separate \
  -format "%[fx:maxima*255]" info:)"
echo "largest saturation in the ring: $saturated"
[ "${saturated%%.*}" -le 4 ] || fail "the photo keeps its colours (saturation $saturated)"
# Lighter than the photo: its darkest hill under 35 % transparency.
darkest="$(convert "$work/ring.png" -colorspace Gray -format "%[fx:minima*255]" info:)"
echo "darkest grey in the ring: $darkest"
[ "${darkest%%.*}" -gt 90 ] || fail "the letter is not transparent (darkest $darkest)"
# The feather: along the middle row from the ring's left edge inward, the
# greys change over many shades.
shades="$(convert "$out/1-photo-letter.png" -crop "60x1+${x}+$((y + h / 2))" +repage \
  -format "%k" info:)"
echo "$shades shades across the left edge"
[ "$shades" -gt 15 ] || fail "the letter's edge is not soft ($shades shades)"

# The reference: the same ring as drawn when the scenario was written.
reference="$here/tests/fixtures/raster/photo-letter-view.png"
read -r rw rh <<<"$(identify -format "%w %h" "$reference")"
[ "$rw" = "$w" ] && [ "$rh" = "$h" ] || fail "the ring is ${w}x${h}, the reference ${rw}x${rh}"
changed="$(compare -metric AE -fuzz 3% "$work/ring.png" "$reference" null: 2>&1 || true)"
echo "pixels differing from the reference: $changed of $((w * h))"
[ "${changed%%.*}" -lt $((w * h / 100)) ] || fail "the ring differs from the reference"
exit_without_saving
echo "screenshots in $out"
