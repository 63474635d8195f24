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

led_channel_wires_outside
[ "$wires" -eq 0 ] || fail "$wires wire pixels lie outside the letters (wires-outside.png)"
# File | Exit asks about the change: "No".
exit_without_saving
echo "screenshots in $out"
