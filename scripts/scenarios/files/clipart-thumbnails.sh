#!/usr/bin/env bash
# File > Browse (the clip-art browser) on the folder of the shipped sample
# layouts ("data/layouts", typed into the folder box):
#   1-browser.png  the browser listing "Sample.lm": its cell shows the
#                  layout's picture (the sign's blue blank and red letters),
#                  matching a kept picture, not a white cell
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/clipart-thumbnails"
start
browse_clip_art "$here/data/layouts"
park_shot 1-browser.png
# The cell's picture: the red letters inside the dialog's listing, and the
# box around them against the kept picture.
convert "$out/1-browser.png" -crop "600x300+$dx+$((dy + 60))" +repage "$work/listing.png"
read -r rw rh rx ry <<<"$(box_of "$work/listing.png" "rgb(255,0,0)")"
red="$(count_of "$work/listing.png" "rgb(255,0,0)")"
echo "red letters in the listing: $red pixels, ${rw}x${rh} at $rx,$ry"
[ "$red" -gt 150 ] || fail "the cell of Sample.lm shows no picture of the layout"
left=$((dx + rx - 6)) top=$((dy + 60 + ry - 12)) width=$((rw + 12)) height=$((rh + 24))
off="$(differs_from_kept "$out/1-browser.png" "$kept/sample-cell.png" "$width" "$height" "$left" "$top")"
echo "the cell differs from the kept picture in $off pixels"
[ "$off" -lt 150 ] || fail "the cell of Sample.lm differs from the kept picture by $off pixels"
press_in "$dialog" Escape
await_closed "Clip-Art Browser" "Escape left the clip-art browser open"
exit_without_saving
echo "screenshots in $out"
