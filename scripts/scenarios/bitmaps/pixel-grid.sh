#!/usr/bin/env bash
# View > Display > Show Pixel Grid draws the edges of a picture's pixels
# over it once a pixel is large enough, with real mouse and keys: a green
# picture of 8 x 5 pixels at one dot an inch is imported and zoomed to:
#   1-zoomed.png  Zoom Object: the picture fills the view, plain green
#   2-grid.png    View > Display > Show Pixel Grid (the fifth row): seven
#                 lines between the eight columns, four between the rows
#   3-plain.png   the same row again: the picture plain green as before
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

green="rgb(40,160,40)"
picture="$work/tiles.png"
convert -size 8x5 xc:"$green" -units PixelsPerInch -density 1 "PNG24:$picture"
start
import_picture_selected "$picture" 400 300
zoom_object
shot 1-zoomed.png
read -r w h x y < <(view_box_of "$out/1-zoomed.png" "$green")
echo "the picture: ${w}x${h} at $x,$y"
[ "$w" -gt 400 ] && [ "$h" -gt 250 ] || fail "the picture does not fill the view"

# The lines across the picture on a row (or column) through its middle:
# the runs of pixels that are not the picture's green, its edges left out.
lines_across() {
  convert "$1" -crop "$2" +repage -fuzz 8% -fill white +opaque "$green" -fill black \
    -opaque "$green" -depth 8 txt:- |
    awk 'NR > 1 { dark = ($0 ~ /#FFFFFF/); if (dark && !was) runs++; was = dark }
      END { print runs + 0 }'
}
grid_lines() {
  local across down
  across="$(lines_across "$out/$1" "$((w - 12))x1+$((x + 6))+$((y + h / 10))")"
  down="$(lines_across "$out/$1" "1x$((h - 12))+$((x + w / 16))+$((y + 6))")"
  echo "$1: $across lines across, $down lines down"
  [ "$across" -eq "$2" ] && [ "$down" -eq "$3" ] || fail "$1 shows $across x $down grid lines, not $2 x $3"
}
grid_lines 1-zoomed.png 0 0

pixel_grid_row() {
  choose_menu_row v "Display"
  sleep 0.5
  xdotool key Down Down Down Down Down Return
  wait_idle
  xdotool mousemove 1500 950
  wait_idle
}
pixel_grid_row
shot 2-grid.png
grid_lines 2-grid.png 7 4
pixel_grid_row
shot 3-plain.png
grid_lines 3-plain.png 0 0
exit_without_saving
echo "screenshots in $out"
