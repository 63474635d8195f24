#!/usr/bin/env bash
# LED Channel on the shipped "sample.lyt" (a copy in the work folder):
#   0-open.png      the main window on the sample: six letters
#   1-start.png     the same after Edit | Select All and a click away: the
#                   selection's Group bar above the view
#   2-channel.png   after Edit | Select All and LED | LED Channel: each letter
#                   a channel (a thin yellow outline) with its modules
#   letters.png     the letters' pixels of 1-start.png (white), grown by two
#                   pixels for the anti-aliased edge, in the letters' box
#   modules.png     the module pixels of 2-channel.png (white), same box
#   outside.png     module pixels that lie outside every letter (white)
#   wires-outside.png  wire pixels (grey) that lie outside every letter
# Fails when no module shows, or when module or wire pixels lie outside the
# letters.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

led_channel_pixels "$layout"
[ "$outside" -eq 0 ] || fail "$outside module pixels lie outside the letters (outside.png)"

# The wires: the grey of wires without a power supply, new on the second
# screenshot, in the same box.
convert "$out/2-channel.png" -crop "$view" +repage -crop "$box" +repage \
  -fx "abs(r-g)<0.04&&abs(g-b)<0.04&&r>0.55&&r<0.8" "$work/grey-after.png"
convert "$out/1-start.png" -crop "$view" +repage -crop "$box" +repage \
  -fx "abs(r-g)<0.04&&abs(g-b)<0.04&&r>0.55&&r<0.8" -negate "$work/grey-before.png"
convert "$work/grey-after.png" "$work/grey-before.png" -compose Multiply -composite \
  \( "$out/letters.png" -negate \) -compose Multiply -composite "$out/wires-outside.png"
wires="$(count "$out/wires-outside.png")"
echo "wire pixels outside the letters: $wires"
[ "$wires" -eq 0 ] || fail "$wires wire pixels lie outside the letters (wires-outside.png)"
# File | Exit asks about the change: "No".
exit_without_saving
echo "screenshots in $out"
