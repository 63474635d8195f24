#!/usr/bin/env bash
# A placed bitmap copied with Ctrl+C goes to other programs as its own
# pixels: "tests/fixtures/bitmaps/logo.png" (a red disc and a blue bar)
# scaled to 480 x 300 pixels at 150 dots per inch is imported and placed:
#   1-placed.png   the bitmap on the layout, selected
#   clipboard.png  "xclip -selection clipboard -t image/png -o" after
#                  Ctrl+C: 480 x 300 pixels, the bitmap's own size (a
#                  drawing of its 3.2 x 2 inches would be another size),
#                  the red disc in it and the logo's transparent corners
#                  white
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
command -v xclip >/dev/null || fail "xclip missing (scripts/install-deps.sh)"
photo="$work/photo.png"
convert "$here/tests/fixtures/bitmaps/logo.png" -scale 300% -units PixelsPerInch -density 150 \
  "PNG32:$photo"

start
import_picture_selected "$photo" 700 560
shot 1-placed.png
[ "$(box_of "$out/1-placed.png" "rgb(220,40,30)" | cut -d' ' -f1)" -gt 10 ] ||
  fail "the placed bitmap does not show"

xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+c
await_clipboard_type image/png
timeout 20 xclip -selection clipboard -t image/png -o >"$out/clipboard.png" ||
  fail "the clipboard gave no PNG"
read -r cw ch < <(identify -format "%w %h\n" "$out/clipboard.png") ||
  fail "the clipboard's PNG is no picture"
echo "clipboard picture: ${cw}x${ch}"
[ "$cw" -eq 480 ] && [ "$ch" -eq 300 ] ||
  fail "the clipboard's picture is ${cw}x${ch}, not the bitmap's 480x300"
read -r rw _ _ _ < <(box_of "$out/clipboard.png" "rgb(220,40,30)")
[ "$rw" -gt 100 ] || fail "the clipboard's picture shows no red disc"
corner="$(convert "$out/clipboard.png" -format "%[pixel:p{2,2}]" info:)"
echo "clipboard corner: $corner"
case "$corner" in *"255,255,255"* | white) ;; *) fail "the transparent corner is $corner, not white" ;; esac
echo "screenshots in $out"
