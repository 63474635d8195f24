#!/usr/bin/env bash
# The font editor: a native font of three characters, "A", "B" and "c"
# ("tests/fixtures/fonts/v12-three.fnt", copied into the font folder),
# named on the command line:
#   1-opened.png    the characters' outlines in their row, in the colours of
#                   their loop directions (the font editor's settings), zoomed
#                   to, with the row's capital line (a red dotted guide)
#                   across the top
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fonts="$LUMAFORM_DATA/Fonts"
mkdir -p "$fonts"
cp "$here/tests/fixtures/fonts/v12-three.fnt" "$fonts/Three.fnt"
start "$fonts/Three.fnt"
# The outline pixels in the view (drawn in the blue of their loop
# direction), and the red of the row guides.
view_outline() {
  convert "$out/1-opened.png" -crop 1300x850+70+90 +repage -fuzz 20% -fill black \
    +opaque "rgb(0,0,255)" -fill white -opaque "rgb(0,0,255)" -format "%[fx:int(mean*w*h)]\n" info:
}
shot_until 1-opened.png test "$(view_outline)" -gt 1500
outline="$(view_outline)"
echo "outline pixels in the view: $outline"
[ "$outline" -gt 1500 ] || fail "the font's characters are not drawn"
red="$(convert "$out/1-opened.png" -crop 1300x850+70+90 +repage -fuzz 20% -fill black \
  +opaque "rgb(255,0,0)" -fill white -opaque "rgb(255,0,0)" -format "%[fx:int(mean*w*h)]\n" info:)"
echo "guide pixels: $red"
[ "$red" -gt 200 ] || fail "no row guide is drawn"
exit_without_saving
echo "screenshots in $out"
