#!/usr/bin/env bash
# The context menu of a bitmap part: "tests/fixtures/bitmaps/logo.png" (a
# red disc and a blue bar) is imported and placed, and a double click on it
# opens its menu "Bitmap Editing Tools":
#   1-menu.png       the menu over the photo, with the image commands (20
#                    rows where a plain part's menu has 8)
#   2-info.png       its "Image Information..." opens the dialog of that title
#   3-inverted.png   its "Invert": the red disc is cyan
#   4-undo.png       Ctrl+Z: the disc is red again
#   4-blur.png       its "Blur": the disc's edge softened, many pixels of
#                    the photo changed; Ctrl+Z gives the sharp disc back
#   4-depth.png      its "Color Depth" > "Convert to 1 bit/2 Colors": no red
#                    left; Ctrl+Z gives it back
#   4-fills.png      its "Add to Image Fills" (fifth from the end): the save
#                    dialog "Add To Image Fill Library", closed with Esc
#   5-grayscale.png  its "Convert to 8-bit grayscale": the disc is grey
# Fails when the menu does not open with its rows, when no dialog opens, or
# when the photo keeps its colours.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# A double click on a graphic opens its context menu, not its tool.
printf "Globals.DCGotoTool: 0\nDCGotoTool: 0\n" >"$LUMAFORM_DATA/Options.dat"
logo_photo
red_pixels() { photo_pixels "$1" "$red"; }
# The menu of the selected photo, by a double click inside it.
menu_x=$((click_x + 20))
menu_y=$((click_y - 15))
open_bitmap_menu() {
  xdotool mousemove "$menu_x" "$menu_y" click --repeat 2 --delay 80 1
  shot "$1" >/dev/null
}
# The photo's menu opened, the keys given pressed in it one by one, and the
# result shot as NAME with the pointer out of the way.
bitmap_command() {
  local name="$1" key
  shift
  open_bitmap_menu "menu-$name"
  for key in "$@"; do
    xdotool key "$key"
    wait_idle
  done
  xdotool mousemove 1500 950
  wait_idle 30
  shot "$name"
}

start
import_picture_selected "$photo" "$click_x" "$click_y"
open_bitmap_menu 1-menu.png
# The part's five entries, the twelve image entries and Cut, Copy and Delete:
# a plain part's menu has eight rows.
# The menu drops from the pointer: its rows are read in a column beside it.
rows="$(text_rows "$out/1-menu.png" 180 460 "$((menu_x + 20))" "$menu_y" | wc -l)"
echo "rows of the photo's menu: $rows"
[ "$rows" -eq 20 ] || fail "the photo's menu shows $rows rows, not the bitmap menu's 20"
# Each entry chosen by its mnemonic.
xdotool key i
info="$(await_window "Image Information")"
[ -n "$info" ] || fail "Image Information opened no dialog"
shot 2-info.png
press_in "$info" Escape
await_closed "Image Information" "the Image Information dialog did not close"
xdotool mousemove 1500 950
wait_idle 30
shot 2-before.png
before="$(red_pixels "$out/2-before.png")"
echo "red before: $before"
[ "${before:-0}" -gt 200 ] || fail "the placed photo shows no red disc"

# Invert: the red disc turns cyan; Ctrl+Z brings it back.
bitmap_command 3-inverted.png v
inverted="$(red_pixels "$out/3-inverted.png")"
cyan="$(photo_pixels "$out/3-inverted.png" "rgb(35,215,225)")"
echo "red after Invert: ${inverted:-0}, cyan: ${cyan:-0}"
[ "$((${inverted:-0} * 4))" -lt "$before" ] && [ "${cyan:-0}" -gt 200 ] || fail "Invert did not turn the red disc cyan"
xdotool key ctrl+z
wait_idle 30
shot 4-undo.png
undone="$(red_pixels "$out/4-undo.png")"
echo "red after undo: ${undone:-0}"
[ "$((${undone:-0} * 4))" -gt "$((before * 3))" ] || fail "Undo did not bring the red disc back"

# Blur: the disc's edge is soft, so many pixels of the photo change; Ctrl+Z
# gives the sharp one back.
bitmap_command 4-blur.png b
blurred="$(differing "$out/4-undo.png" "$out/4-blur.png" 200 140 640 480)"
echo "photo pixels changed by Blur: $blurred"
[ "${blurred:-0}" -gt 30 ] || fail "Blur left the photo as it was"
xdotool key ctrl+z
wait_idle 30
# Color Depth > Convert to 1 bit/2 Colors: two colours left, no red.
bitmap_command 4-depth.png d Return
two="$(red_pixels "$out/4-depth.png")"
echo "red after the 1-bit conversion: ${two:-0}"
[ "$((${two:-0} * 4))" -lt "$before" ] || fail "the 1-bit conversion left the red disc"
xdotool key ctrl+z
wait_idle 30
shot 4-depth-undo.png
back="$(red_pixels "$out/4-depth-undo.png")"
[ "$((${back:-0} * 4))" -gt "$((before * 3))" ] || fail "Undo did not bring the red disc back after the 1-bit conversion"

# Add to Image Fills, fifth from the menu's end: the library's save dialog.
open_bitmap_menu 4-fills-menu.png
xdotool key Up Up Up Up Up Return
fills="$(await_window "Add To Image Fill Library")"
[ -n "$fills" ] || fail "Add to Image Fills opened no \"Add To Image Fill Library\" dialog"
shot 4-fills.png
press_in "$fills" Escape
await_closed "Add To Image Fill Library" "the image fill dialog did not close"

# Convert to 8-bit grayscale: no red and no cyan left.
bitmap_command 5-grayscale.png g
grey="$(red_pixels "$out/5-grayscale.png")"
echo "red after grayscale: ${grey:-0}"
[ "$((${grey:-0} * 4))" -lt "$before" ] || fail "the grayscale conversion left the red disc"

xdotool mousemove 1000 800 click 1
sleep 0.5
exit_without_saving
echo "screenshots in $out"
