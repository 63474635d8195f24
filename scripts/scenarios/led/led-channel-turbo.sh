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
#                   wall and its counter, each row wired along its wall; below
#                   each letter its closeness picture (the letter black on
#                   cyan, its row lines red)
#   letters.png     the letters' pixels of 1-start.png (white), grown by two
#                   pixels for the anti-aliased edge, in the letters' box
#   modules.png     the module pixels of 2-channel.png (white), same box: the
#                   pictures' black letters and the modules' outlines
#   outside.png     module pixels that lie outside every letter (white)
#   rows.png        the pictures' red row lines (white)
#   wires-outside.png  wire pixels (grey) that lie outside every letter
# Fails when no module shows, when module or wire pixels lie outside the
# letters, or when the pictures show no row lines inside the letters.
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

# The pictures' row lines: red pixels, all inside the letters.
convert "$out/2-channel.png" -crop "$view" +repage -crop "$box" +repage \
  -fx "r>0.5&&g<0.15&&b<0.15" "$out/rows.png"
rows="$(count "$out/rows.png")"
convert "$out/rows.png" \( "$out/letters.png" -negate \) -compose Multiply -composite \
  "$work/rows-outside.png"
rowsOutside="$(count "$work/rows-outside.png")"
echo "row line pixels: $rows, outside the letters: $rowsOutside"
[ "$rows" -gt 1000 ] || fail "the closeness pictures show no row lines ($rows pixels, rows.png)"
[ "$rowsOutside" -lt $((rows / 50)) ] || fail "$rowsOutside row line pixels lie outside the letters"

# Each row is wired along its wall: no wire leaves its letter. The modules'
# own outlines where they reach past a sharp corner (the slivers above) give
# a few grey anti-aliased pixels on the page; one wire looping out of its
# letter is a hundred and more.
led_channel_wires_outside
[ "$wires" -lt 60 ] || fail "$wires wire pixels lie outside the letters (wires-outside.png)"
# File | Exit asks about the change: "No".
exit_without_saving
echo "screenshots in $out"
