#!/usr/bin/env bash
# File > Import of an enhanced metafile logo ("tests/fixtures/metafile/
# logo.emf": a red square with a blue triangle) and of a Windows metafile
# ("logo.wmf", with its placeable header: a green rectangle with a magenta
# triangle), each placed with a click:
#   1-import-emf.png  the Import dialog with the EMF's path
#   2-emf-placed.png  after a click at (300, 700): the red and blue logo on
#                     the page, its lower-left corner at the click
#   3-wmf-placed.png  the WMF imported and placed with a click at (700, 800):
#                     green and magenta beside the first logo
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
cp "$here/tests/fixtures/metafile/logo.emf" "$work/logo.emf"
cp "$here/tests/fixtures/metafile/logo.wmf" "$work/logo.wmf"

# Imports the file and places it with a click at the point.
import_and_place() {
  local file="$1" x="$2" y="$3" shotName="${4:-}"
  menu f i
  local dialog
  dialog="$(await_window Import)"
  [ -n "$dialog" ] || fail "File | Import opened no dialog"
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$file"
  [ -z "$shotName" ] || shot "$shotName"
  xdotool key Return
  for _ in $(seq 1 20); do
    [ -z "$(other_window Import)" ] && break
    sleep 0.5
  done
  [ -z "$(other_window Import)" ] || fail "the Import dialog stayed open"
  wait_idle
  [ -z "$(other_window)" ] || fail "the import of $file showed a message"
  xdotool mousemove 600 400 sleep 0.3 mousemove "$x" "$y"
  wait_idle
  xdotool click 1
  wait_idle
  xdotool mousemove 1500 950
  wait_idle
}

# The box "W H X Y" of a colour inside the view, in screen pixels.
view_box() {
  convert "$1" -crop "1300x785+70+140" +repage "$work/view.png"
  local w h x y
  read -r w h x y <<<"$(box_of "$work/view.png" "$2")"
  echo "$w $h $((x + 70)) $((y + 140))"
}

start
import_and_place "$work/logo.emf" 300 700 1-import-emf.png
has_red() { [ "$(count_of "$out/2-emf-placed.png" "rgb(255,0,0)" 1300 785 70 140)" -gt 400 ]; }
shot_until 2-emf-placed.png has_red
red="$(count_of "$out/2-emf-placed.png" "rgb(255,0,0)" 1300 785 70 140)"
blue="$(count_of "$out/2-emf-placed.png" "rgb(0,0,255)" 1300 785 70 140)"
echo "EMF logo: $red red and $blue blue pixels"
[ "$red" -gt 400 ] || fail "no red square after placing the EMF"
[ "$blue" -gt 200 ] || fail "no blue triangle after placing the EMF"
read -r w h x y <<<"$(view_box "$out/2-emf-placed.png" "rgb(255,0,0)")"
echo "red square: ${w}x${h} at $x,$y (click at 300,700)"
[ "$x" -ge 294 ] && [ "$x" -le 306 ] || fail "the EMF logo does not start at the click"
[ $((y + h)) -ge 694 ] && [ $((y + h)) -le 706 ] || fail "the EMF logo does not reach down to the click"

import_and_place "$work/logo.wmf" 700 800
has_green() { [ "$(count_of "$out/3-wmf-placed.png" "rgb(0,255,0)" 1300 785 70 140)" -gt 400 ]; }
shot_until 3-wmf-placed.png has_green
green="$(count_of "$out/3-wmf-placed.png" "rgb(0,255,0)" 1300 785 70 140)"
magenta="$(count_of "$out/3-wmf-placed.png" "rgb(255,0,255)" 1300 785 70 140)"
echo "WMF logo: $green green and $magenta magenta pixels"
[ "$green" -gt 400 ] || fail "no green rectangle after placing the WMF"
[ "$magenta" -gt 200 ] || fail "no magenta triangle after placing the WMF"
red_after="$(count_of "$out/3-wmf-placed.png" "rgb(255,0,0)" 1300 785 70 140)"
[ "$red_after" -gt 400 ] || fail "the EMF logo went away"

exit_without_saving
echo "screenshots in $out"
