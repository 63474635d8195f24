#!/usr/bin/env bash
# View | High Quality Anti-alias Mode on the letters of
# "tests/fixtures/raster/letters.lm" (a copy: a solid red "B", a blue "O",
# a red "8" stroked in blue and a green "B" with a clip path over it):
#   1-raster.png   the layout as opened, drawn by the raster engine
#   2-hq-menu.png  the View menu after the switch: the high-quality mode
#                  checked
#   3-hq.png       the layout drawn in the high-quality mode: every letter
#                  in its colour, its edges anti-aliased, where it stood
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/letters.lm"
cp "$here/tests/fixtures/raster/letters.lm" "$layout"

# The box of each colour in the view of a shot, one line per colour.
boxes() {
  convert "$out/$1" -crop 1300x850+70+70 +repage "$work/view.png"
  for colour in "rgb(220,0,0)" "rgb(0,0,220)" "rgb(0,160,0)"; do
    box_of "$work/view.png" "$colour"
  done
}

start "$layout"
shot 1-raster.png
before="$(boxes 1-raster.png)"
echo "raster engine: $before"

menu v h
open_menu v || fail "the View menu did not open"
shot 2-hq-menu.png
xdotool key --window "$window" Escape
sleep 0.5
xdotool key --window "$window" Escape
sleep 0.5

shot 3-hq.png
after="$(boxes 3-hq.png)"
echo "high-quality mode: $after"
while read -r w h x y; do
  [ "$w" -gt 20 ] && [ "$h" -gt 20 ] || fail "a letter is not drawn in the high-quality mode"
done <<<"$after"
[ "$before" = "$after" ] || fail "the letters moved or changed size with the mode"
read -r w h x y < <(box_of "$work/view.png" "rgb(220,0,0)")
convert "$work/view.png" -crop "$((w / 4))x${h}+${x}+${y}" +repage "$work/b.png"
shades="$(convert "$work/b.png" -fuzz 3% -fill white -opaque white -fill "rgb(220,0,0)" \
  -opaque "rgb(220,0,0)" -format "%k" info:)"
echo "$shades colours along the solid B"
[ "$shades" -gt 8 ] || fail "the letter's edges are not anti-aliased"
exit_without_saving
echo "screenshots in $out"
