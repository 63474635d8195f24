#!/usr/bin/env bash
# The raster engine draws the layout view anti-aliased
# ("tests/fixtures/raster/letters.lm", a copy: a solid red "B", a blue "O"
# whose blend the file keeps without its amount, a red "8" stroked in blue
# and a green "B" with a clip path over it):
#   1-letters.png  the layout as opened
# Each letter is drawn in its colour, and the edges of the solid "B" are
# smooth: between its red and the white page lie the shades between them.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/letters.lm"
cp "$here/tests/fixtures/raster/letters.lm" "$layout"

start "$layout"
shot 1-letters.png
convert "$out/1-letters.png" -crop 1300x850+70+70 +repage "$work/view.png"
for colour in "rgb(220,0,0)" "rgb(0,0,220)" "rgb(0,160,0)"; do
  read -r w h x y < <(box_of "$work/view.png" "$colour")
  echo "$colour: ${w}x${h} at $((x + 70)),$((y + 70))"
  [ "$w" -gt 20 ] && [ "$h" -gt 20 ] || fail "no letter drawn in $colour"
done
# The solid "B" is the leftmost red: the left quarter of the red box.
read -r w h x y < <(box_of "$work/view.png" "rgb(220,0,0)")
convert "$work/view.png" -crop "$((w / 4))x${h}+${x}+${y}" +repage "$work/b.png"
shades="$(convert "$work/b.png" -fuzz 3% -fill white -opaque white -fill "rgb(220,0,0)" \
  -opaque "rgb(220,0,0)" -format "%k" info:)"
echo "$shades colours along the solid B"
[ "$shades" -gt 8 ] || fail "the letter's edges are not anti-aliased"
exit_without_saving
echo "screenshots in $out"
