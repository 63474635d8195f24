#!/usr/bin/env bash
# File > Import previews each file as the artwork it would import as: on a
# new layout, the Import dialog listing a folder with a copy of the shipped
# "Sample.lm" and a green PNG:
#   0-chosen.png   the layout clicked in the list: the dialog's art preview
#                  pane shows the red letters of the layout
#   1-picture.png  the PNG clicked instead: its picture in the pane
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
folder="$work/art"
mkdir -p "$folder"
cp "$here/data/layouts/Sample.lm" "$folder/Letters.lm"
picture="$folder/square.png"
convert -size 120x80 xc:"rgb(0,160,0)" "$picture"

start
menu f i
dialog="$(await_window Import)"
[ -n "$dialog" ] || fail "File | Import opened no dialog"
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$folder"
xdotool key Return
wait_idle 30
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The list's rows, by name: the layout, then the picture.
xdotool mousemove $((X + 90)) $((Y + 75)) click 1
shot 0-chosen.png
red="$(count_of "$out/0-chosen.png" "rgb(255,0,0)" "$WIDTH" "$HEIGHT" "$X" "$Y")"
echo "red letter pixels in the dialog: $red"
[ "$red" -gt 500 ] || fail "the Import dialog's preview shows no letters of the layout"

xdotool mousemove $((X + 90)) $((Y + 93)) click 1
shot 1-picture.png
green="$(count_of "$out/1-picture.png" "rgb(0,160,0)" "$WIDTH" "$HEIGHT" "$X" "$Y")"
red="$(count_of "$out/1-picture.png" "rgb(255,0,0)" "$WIDTH" "$HEIGHT" "$X" "$Y")"
echo "picture pixels in the dialog: $green green, $red red"
[ "$green" -gt 2000 ] && [ "$red" -lt 100 ] || fail "the Import dialog's preview does not show the picture"
press_in "$dialog" Escape
await_closed Import "the Import dialog stayed open"
exit_without_saving
echo "screenshots in $out"
