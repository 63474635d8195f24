#!/usr/bin/env bash
# Colour management switched from the Layout bar: "tests/fixtures/bitmaps/
# logo.png" (a red disc and a blue bar) tagged with the profile "Swapped
# Primaries" (red and green primaries exchanged; installed in the user's
# colour folder) is imported into a layout that is colour managed
# ("Globals.ICMMode" 2); the page is clicked empty and View | Layout Size
# shows the Layout bar:
#   1-managed.png    the disc shows green, as the profile says
#   2-unmanaged.png  the bar's colour-management button clicked: the disc
#                    shows the file's red, the button no longer pressed
#   3-managed.png    clicked again: the first picture back
# Fails when a click does not change the photo's colours or the button, when the
# unmanaged photo differs from the kept picture
# "colour-managed-switch/unmanaged.png", or when the second click does not
# give the first picture back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/colour-managed-switch"
photo="$work/photo.png"
swapped_primaries_photo "$photo"
printf "Globals.ICMMode: 2\nICMMode: 2\n" >"$LUMAFORM_DATA/Options.dat"

start
import_picture_selected "$photo" 700 560
# A click on the empty page ends the selection; View | Layout Size shows
# the Layout bar.
xdotool mousemove 1300 250 click 1
wait_idle
menu v z
xdotool mousemove 1500 950
wait_idle 30
shot 1-managed.png

# The colour-management button: its three discs' blue among the bars above
# the view.
read -r bw bh bx by <<<"$(convert "$out/1-managed.png" -crop 1600x140+0+0 +repage \
  -fuzz 3% -fill black +opaque "rgb(48,96,224)" -fill white -opaque "rgb(48,96,224)" \
  -format "%@\n" info: | sed 's/[x+]/ /g')"
[ "${bw:-0}" -gt 2 ] && [ "$bw" -lt 12 ] || fail "no colour-management button on the bars"
button_x=$((bx + bw / 2))
button_y=$((by - 2))
echo "the colour-management button at $button_x,$button_y"

# The view alone (the palette and the icons hold red and green too).
disc() {
  convert "$out/$1" -crop 1200x785+170+140 +repage "$work/view.png"
  read -r w h _ _ <<<"$(box_of "$work/view.png" "$2")"
  echo "$w $h"
}
click_button() {
  xdotool mousemove "$button_x" "$button_y" click 1
  wait_idle
  xdotool mousemove 1500 950
  wait_idle 30
  shot "$1"
}
read -r gw gh <<<"$(disc 1-managed.png "rgb(36,221,24)")"
echo "managed: a green disc of ${gw}x${gh}"
[ "$gw" -gt 20 ] && [ "$gh" -gt 20 ] || fail "the managed photo does not show the green disc"

click_button 2-unmanaged.png
read -r rw rh <<<"$(disc 2-unmanaged.png "rgb(220,40,30)")"
read -r gw gh <<<"$(disc 2-unmanaged.png "rgb(36,221,24)")"
echo "unmanaged: a red disc of ${rw}x${rh}, green ${gw}x${gh}"
[ "$rw" -gt 20 ] && [ "$rh" -gt 20 ] || fail "the click did not show the file's red"
[ "$gw" -lt 5 ] || fail "the disc still shows green"
pressed="$(differing "$out/1-managed.png" "$out/2-unmanaged.png" 24 24 $((button_x - 12)) $((button_y - 10)))"
[ "$pressed" -gt 10 ] || fail "the button still shows the managed state"
expect_pixels "$(differs_from_kept "$out/2-unmanaged.png" "$kept/unmanaged.png" 1200 785 170 140)" -le 400 \
  "pixels that differ from the kept picture" "the unmanaged photo differs from the kept picture"

click_button 3-managed.png
expect_pixels "$(differing "$out/1-managed.png" "$out/3-managed.png" 1200 785 170 140)" -le 50 \
  "pixels that differ from the first picture" "the second click did not give the first picture back"
exit_without_saving
echo "screenshots in $out"
