#!/usr/bin/env bash
# The router layer and the module holes of LED letters on the LED letters of
# "LUMAFORM" ("tests/fixtures/led/lumaform.lm", a copy), whose module type
# has a drawing with one mounting hole (a drawing file of the data folder):
#   1-ledized.png  after Edit | Select All and LED | Convert directly to LED
#   2-menu.png     the LED menu open, "Create Router Layer" to be clicked
#   3-router.png   after LED | Create Router Layer: a magenta line along
#                  every module, from its back to its front
#   4-holes.png    after LED | Create holes from the module drawings (its
#                  menu shot 3b-menu.png): a small magenta circle on every
#                  module too
#   holes.png      the magenta pixels of 4-holes.png that were not magenta
#                  in 3-router.png (white), in the view: the circles
#   5-layers.png   the side bar's Layers tab naming "Module Markings" and
#                  "Module Holes" below the letters' layer
# Both commands are clicked in the LED menu. Fails when no magenta line
# shows, or when the holes add nothing.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/lumaform.lm"
cp "$here/tests/fixtures/led/lumaform.lm" "$layout"
# The letters' module type "1-LED Blue" (SL-1B of SIGNLED) gets a drawing
# with a hole of radius 0.05 beside its centre.
mkdir -p "$LUMAFORM_DATA/LED/Drawings/SIGNLED"
cp "$here/tests/fixtures/led/drawings/offset-with-centre.lmmd" \
  "$LUMAFORM_DATA/LED/Drawings/SIGNLED/1-LED Blue - SL-1B.lmmd"

start "$layout"
menu e a
menu l c
shot 1-ledized.png

# "Create Router Layer" and "Create holes from the module drawings" are
# the menu's items 23 and 25.
click_led_item 23 2-menu.png
xdotool mousemove 800 990
sleep 0.5
shot 3-router.png
convert "$out/3-router.png" -crop 1035x775+217+150 +repage "$work/view3.png"
lines="$(count_of "$work/view3.png" "rgb(200,0,200)")"
echo "$lines magenta pixels of module markings"
[ "$lines" -gt 50 ] || fail "no module markings on the screen"

click_led_item 25 3b-menu.png
xdotool mousemove 800 990
sleep 0.5
shot 4-holes.png
# The circles: magenta pixels that were not magenta before (the circles are
# thin: their smoothed pixels count too).
convert "$out/4-holes.png" -crop 1035x775+217+150 +repage "$work/view4.png"
magenta_mask() {
  convert "$1" -fuzz 25% -fill black +opaque "rgb(200,0,200)" -fill white -opaque "rgb(200,0,200)" "$2"
}
magenta_mask "$work/view3.png" "$work/mask3.png"
magenta_mask "$work/view4.png" "$work/mask4.png"
convert "$work/mask4.png" "$work/mask3.png" -compose minus_src -composite "$out/holes.png"
added="$(count_of "$out/holes.png" "rgb(255,255,255)")"
echo "$added magenta pixels added by the holes"
[ "$added" -gt 20 ] || fail "the holes added nothing"

xdotool mousemove 1462 540 click 1
wait_idle
shot 5-layers.png
exit_without_saving
echo "screenshots in $out"
