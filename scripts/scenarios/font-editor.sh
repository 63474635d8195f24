#!/usr/bin/env bash
# The font editor: a native font of three characters, "A", "B" and "c"
# ("tests/fixtures/fonts/v12-three.fnt", copied into the font folder),
# named on the command line:
#   1-opened.png    the characters in their row, black, zoomed to, with the
#                   row's capital line (a red dotted guide) across the top
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fonts="$LUMAFORM_DATA/Fonts"
mkdir -p "$fonts"
cp "$here/tests/fixtures/fonts/v12-three.fnt" "$fonts/Three.fnt"
start "$fonts/Three.fnt"
# The share of black in the view, and the red of the row guides.
view_black() {
  convert "$out/1-opened.png" -crop 1300x850+70+90 +repage -fuzz 10% -fill white +opaque black \
    -fill black -opaque black -format "%[fx:int(100*(1-mean))]\n" info:
}
shot_until 1-opened.png test "$(view_black)" -gt 30
black="$(view_black)"
echo "black share of the view: $black %"
[ "$black" -gt 30 ] || fail "the font's characters are not drawn"
red="$(convert "$out/1-opened.png" -crop 1300x850+70+90 +repage -fuzz 20% -fill black \
  +opaque "rgb(255,0,0)" -fill white -opaque "rgb(255,0,0)" -format "%[fx:int(mean*w*h)]\n" info:)"
echo "guide pixels: $red"
[ "$red" -gt 200 ] || fail "no row guide is drawn"
exit_without_saving
echo "screenshots in $out"
