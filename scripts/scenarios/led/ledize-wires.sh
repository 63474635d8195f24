#!/usr/bin/env bash
# LEDize on the shipped "Sample.lm" (a copy in the work folder): the modules
# along each letter's centre line and the wires between them stay on the
# red letters:
#   0-open.png      the main window on the sample
#   1-start.png     the same after Edit | Select All and a click away
#   2-channel.png   after Edit | Select All and LED | Convert directly to LED
#   letters.png     the letters' pixels of 1-start.png (white), grown by two
#                   pixels for the anti-aliased edge, in the letters' box
#   modules.png     the module pixels of 2-channel.png (white), same box
#   outside.png     module pixels that lie outside every letter (white)
#   wires-outside.png  wire pixels (grey) that lie outside every letter
# Fails when no module or wire shows, or when module or wire pixels lie
# outside the letters.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

led_channel_pixels "$layout" c
# A few dark pixels where a guide line crosses the dark sign blank next to a
# letter count too; a module outside a letter makes hundreds.
[ "$outside" -le 10 ] || fail "$outside module pixels lie outside the letters (outside.png)"

led_channel_wires_outside
[ "$drawn" -gt 100 ] || fail "no wires between the modules ($drawn pixels)"
[ "$wires" -eq 0 ] || fail "$wires wire pixels lie outside the letters (wires-outside.png)"
exit_without_saving
echo "screenshots in $out"
