#!/usr/bin/env bash
# LED | Power Supplies | Add Optimal Power Supplies by Letter on the shipped
# sample layout ("data/layouts/Sample.lm", a copy), LEDized first:
#   1-ledized.png   after Edit | Select All and LED | Convert directly to LED
#   2-supplies.png  after the command (the pane's first supply): the supply
#                   below the letters with its label (black), the leads
#                   (RGB 80 80 80) from the letters' runs to it
#   3-undo.png      after Ctrl+Z: the letters as LEDized, no supply and no
#                   lead
# Fails when no lead or no supply shows after the command, or when one undo
# leaves a lead or a supply.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The view's black pixels: the supplies' labels and frames.
supply_fill() {
  convert "$1" -crop 1300x820+70+120 +repage -colorspace gray -threshold 12% -negate \
    -format "%[fx:mean*w*h]" info: | awk '{printf "%d\n", $1 + 0.5}'
}
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

start "$layout"
menu e a
menu l c
sleep 1
shot 1-ledized.png
before="$(count_of "$out/1-ledized.png" "rgb(80,80,80)" 1300 820 70 120)"
menu l w o
sleep 2
wait_idle
xdotool mousemove 900 960
sleep 1
shot 2-supplies.png
leads="$(( $(count_of "$out/2-supplies.png" "rgb(80,80,80)" 1300 820 70 120) - before ))"
echo "lead pixels after the command: $leads"
[ "$leads" -gt 40 ] || fail "no leads to power supplies after the command ($leads pixels)"
fill0="$(supply_fill "$out/1-ledized.png")"
fill="$(( $(supply_fill "$out/2-supplies.png") - fill0 ))"
echo "supply label pixels after the command: $fill"
[ "$fill" -gt 500 ] || fail "no supplies placed ($fill pixels of their labels)"
xdotool key --window "$window" ctrl+z
sleep 2
wait_idle
shot 3-undo.png
left="$(( $(count_of "$out/3-undo.png" "rgb(80,80,80)" 1300 820 70 120) - before ))"
echo "lead pixels after Ctrl+Z: $left"
[ "$left" -lt 10 ] || fail "leads stay after Ctrl+Z ($left pixels)"
back="$(( $(supply_fill "$out/3-undo.png") - fill0 ))"
echo "supply label pixels after Ctrl+Z: $back"
[ "$back" -lt 100 ] || fail "supplies stay after Ctrl+Z ($back pixels of their labels)"
exit_without_saving
echo "screenshots in $out"
