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

start "$layout"
# The density labels above LED letters are drawn like the modules (black on
# white) and would count as modules outside the letters: they are switched
# off (LED | "Display density stats for each letter").
click_led_item 34 0-density-menu.png
shot 0-open.png
sleep 2
read -r lw lh lx ly < <(box_of "$out/0-open.png" "rgb(255,0,0)")
[ "$lw" -gt 10 ] && [ "$lh" -gt 10 ] || fail "no red letter on the screen"
# Select All shows the selection's Group bar above the view, which moves the
# view down and stays after the selection ends: the letters are taken with
# the bar shown. A click below the page ends the selection, whose handles
# would show in the letters' box.
menu e a
xdotool mousemove $((lx + 20)) 900
sleep 0.5
xdotool click 1
sleep 1
shot 1-start.png
read -r lw lh lx ly < <(box_of "$out/1-start.png" "rgb(255,0,0)")
menu e a
menu l h
sleep 1
xdotool mousemove $((lx + 20)) 900 click 1
sleep 1
shot 2-channel.png

# The letters: the sample's red and blue fills on the first screenshot,
# grown by two pixels for the anti-aliased edge.
# Only the layout view counts: right of the toolbox, left of the palette,
# between the toolbars and the status bar.
view="1300x855+75+70"
convert "$out/1-start.png" -crop "$view" +repage \
  -fx "(r>0.8&&g<0.25&&b<0.25)||(b>0.8&&r<0.25&&g<0.25)" -morphology Open Disk:2 \
  -morphology Dilate Disk:2 "$out/letters.png"
# The box searched: the letters' box with 60 pixels around it.
read -r bw bh bx by < <(convert "$out/letters.png" -format "%@\n" info: | sed 's/[x+]/ /g')
box="$((bw + 120))x$((bh + 120))+$((bx - 60))+$((by - 60))"
convert "$out/letters.png" -crop "$box" +repage "$out/letters.png"
count() { convert "$1" -format "%[fx:round(mean*w*h)]" info:; }
letters="$(count "$out/letters.png")"
[ "$letters" -gt 500 ] || fail "no letters on the screen ($letters pixels)"

# The modules: their black outlines, dark pixels of the second screenshot
# that were not dark on the first (the page's frame is), in the same box.
dark() {
  convert "$1" -crop "$view" +repage -crop "$box" +repage -separate -evaluate-sequence max \
    -threshold 31% -negate "$2"
}
dark "$out/1-start.png" "$work/dark-before.png"
dark "$out/2-channel.png" "$work/dark-after.png"
convert "$work/dark-after.png" \( "$work/dark-before.png" -negate \) -compose Multiply -composite \
  "$out/modules.png"
modules="$(count "$out/modules.png")"
[ "$modules" -gt 50 ] || fail "no module pixels after LED Channel ($modules)"

convert "$out/modules.png" \( "$out/letters.png" -negate \) -compose Multiply -composite \
  "$out/outside.png"
outside="$(count "$out/outside.png")"
echo "letters: $letters pixels, modules: $modules pixels, outside the letters: $outside"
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
