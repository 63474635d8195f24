#!/usr/bin/env bash
# LED Channel on the shipped "sample.lyt" (a copy in the work folder) with
# a module that carries row values (a row step and two tolerances: the
# fixture "tests/fixtures/led/turbo-rows-module.xml" as a custom module,
# made the current one), so that the turbo analysis lays its rows:
#   0-open.png      the main window on the sample: six letters
#   1-start.png     the same after Edit | Select All and a click away: the
#                   selection's Group bar above the view
#   2-channel.png   after Edit | Select All and LED | LED Channel: each letter
#                   a channel (a thin yellow outline) with its modules in
#                   rows along the walls, the "o" with rows round its outer
#                   wall and its counter
#   letters.png     the letters' pixels of 1-start.png (white), grown by two
#                   pixels for the anti-aliased edge, in the letters' box
#   modules.png     the module pixels of 2-channel.png (white), same box
#   outside.png     module pixels that lie outside every letter (white)
# Fails when no module shows, or when module pixels lie outside the
# letters.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"
# The module goes in as a custom module of the fresh data folder (the seed
# copies only what is missing) and is the last used one of the settings.
mkdir -p "$LUMAFORM_DATA/LED/CustomModules"
cp "$here/tests/fixtures/led/turbo-rows-module.xml" "$LUMAFORM_DATA/LED/CustomModules/XYZ.xml"
printf 'LEDLastUsedBrand: XYZ\nLEDLastUsedModule: Rows White 10 - XYZ-10R\n' >"$LUMAFORM_DATA/Options.dat"

led_channel_pixels "$layout"
# The channels' heavier outlines reach past the grown letters at their
# sharp corners (slivers on outside.png); a module out of its letter would
# be a whole rectangle, far more than 2 % of the module pixels.
[ "$outside" -lt $((modules / 50)) ] || fail "$outside module pixels lie outside the letters (outside.png)"

# The wires are not checked here: the turbo fill's modules join their run in
# the order they were placed, so the wire loops between them may leave the
# letter (they are drawn on 2-channel.png).
# File | Exit asks about the change: "No".
exit_without_saving
echo "screenshots in $out"
