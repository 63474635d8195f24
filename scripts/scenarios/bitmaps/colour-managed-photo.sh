#!/usr/bin/env bash
# A colour-managed photo: "tests/fixtures/bitmaps/logo.png" (a red disc and
# a blue bar) tagged with the profile "Swapped Primaries"
# (tests/fixtures/colour/swapped-primaries.icc, made by
# make_swapped_primaries.cpp there: red and green primaries exchanged),
# which is installed in the user's colour folder. The picture is imported
# twice, in two runs of the program:
#   1-managed.png    colour management on for new layouts
#                    ("Globals.ICMMode" 2): the disc shows green, as the
#                    profile says (LittleCMS: 220,40,30 -> 36,221,24)
#   2-unmanaged.png  colour management off ("Globals.ICMMode" 1): the disc
#                    shows the file's red
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
photo="$work/photo.png"
swapped_primaries_photo "$photo"
click_x=700
click_y=560

# Imports the photo, places it at the click and takes the screenshot.
import_photo() {
  menu f i
  local dialog
  dialog="$(await_window Import)"
  [ -n "$dialog" ] || fail "File | Import opened no dialog"
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$photo"
  xdotool key Return
  wait_idle 30
  [ -z "$(other_window Import)" ] || fail "the Import dialog stayed open"
  [ -z "$(other_window)" ] || fail "the import showed a message"
  xdotool mousemove 600 400 sleep 0.3 mousemove "$click_x" "$click_y"
  sleep 0.5
  xdotool click 1
  wait_idle
  xdotool mousemove 1500 950
  wait_idle 30
  shot "$1"
  # The view alone is searched (the palette and the tool icons hold red
  # and green too).
  convert "$out/$1" -crop 1200x785+170+140 +repage "$work/view.png"
}

# The size "W H" of the disc of one colour in the view.
disc_of() {
  read -r w h _ _ <<<"$(box_of "$work/view.png" "$1")"
  echo "$w $h"
}

# One run of the program with the colour-management setting: the photo
# imported, then the colour the disc must show and the one it must not.
run_with() {
  printf "Globals.ICMMode: %s\nICMMode: %s\n" "$1" "$1" >"$LUMAFORM_DATA/Options.dat"
  start
  import_photo "$2"
  local sw sh nw nh
  read -r sw sh <<<"$(disc_of "$3")"
  read -r nw nh <<<"$(disc_of "$4")"
  echo "$2: disc of $3 ${sw}x${sh}, of $4 ${nw}x${nh}"
  [ "$sw" -gt 20 ] && [ "$sh" -gt 20 ] || fail "$2: the disc does not show $3"
  [ "$nw" -lt 5 ] || fail "$2: the disc still shows $4"
  exit_without_saving
}

run_with 2 1-managed.png "rgb(36,221,24)" "rgb(220,40,30)"
run_with 1 2-unmanaged.png "rgb(220,40,30)" "rgb(36,221,24)"
echo "screenshots in $out"
