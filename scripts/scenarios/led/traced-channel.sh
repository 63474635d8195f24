#!/usr/bin/env bash
# LED Channel on a traced word: a picture of "DOPE" (black on white, made
# here) imported with File | Import, placed and selected:
#   1-bitmap.png    the picture on the page
#   2-picked.png    the bitmap bar's Vectorize, a click on the D: black
#                   beside the edge's white in the colour strip
#   3-traced.png    the bar's Vectorize, the pick tool left with Escape and
#                   the picture deleted: the word's outlines
#   4-channel.png   Edit | Select All and LED | LED Channel: four channels,
#                   the counters of D, O and P holes without modules
# Fails when LED Channel shows no modules, or when the channel view differs
# from the kept picture "traced-channel/channel.png".
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/traced-channel"
picture="$work/dope.png"
convert -size 1000x320 xc:white -fill black -pointsize 260 -font DejaVu-Sans-Bold \
  -annotate +30+270 DOPE -units PixelsPerInch -density 12 "PNG32:$picture"

start
import_picture_selected "$picture" 250 750
shot 1-bitmap.png
# The bitmap bar's Vectorize button, then a click on the D's stem.
xdotool mousemove 1169 58 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle 30
# The letters' box: the dark pixels of the page right of and above the
# picture's lower-left corner, its selection handles opened away.
read -r dw dh dx dy <<<"$(convert "$out/1-bitmap.png" -crop 900x260+255+495 +repage \
  -colorspace gray -threshold 10% -negate -morphology Open Square:6 -format "%@\n" info: |
  sed 's/[x+]/ /g')"
echo "the letters: ${dw}x${dh} at $((255 + dx)),$((495 + dy))"
[ "$dw" -gt 300 ] || fail "the picture does not show"
xdotool mousemove "$((255 + dx + 12))" "$((495 + dy + dh / 2))" click 1
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 2-picked.png
xdotool mousemove 965 57 click 1
wait_idle 30
xdotool mousemove 1500 950
wait_idle 60
shot 2-vectorized.png
xdotool key Escape
wait_idle
# The picture lies on top of its trace: a click on its white margin right
# of the E picks it, Delete removes it.
xdotool mousemove "$((255 + dx + dw + 40))" "$((495 + dy + dh / 2))" click 1
wait_idle
xdotool key Delete
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 3-traced.png
led_channel_all 4-channel.png
changed="$(differing "$out/3-traced.png" "$out/4-channel.png" 1150 785 150 140)"
echo "pixels changed by LED Channel: $changed"
[ "$changed" -gt 500 ] || fail "LED Channel changed nothing"
expect_pixels "$(differs_from_kept "$out/4-channel.png" "$kept/channel.png" 1150 785 150 140)" -le 400 \
  "pixels that differ from the kept picture" "the channels differ from the kept picture"
exit_without_saving
echo "screenshots in $out"
