#!/usr/bin/env bash
# LED | Power Supplies | Add Optimal Power Supplies by Letter on the shipped
# sample layout ("data/layouts/Sample.lm", a copy), LEDized first:
#   1-ledized.png   after Edit | Select All and LED | Convert directly to LED
#   2-supplies.png  after the command (the pane's first supply): the supply
#                   below the letters with its label, the leads (RGB 80 80 80)
#                   from the letters' runs to it
#   3-undo.png      after Ctrl+Z: the letters as LEDized, no supply and no
#                   lead
# Fails when no lead shows or nothing changes with the command, or when one
# undo leaves a lead.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

start "$layout"
menu e a
menu l c
shot 1-ledized.png
before="$(count_of "$out/1-ledized.png" "rgb(80,80,80)" 1300 820 70 120)"
view="1300 820 70 120"
old="$(screen_hash $view)"
menu l w o
await_box_settled "$old" "the command placed nothing" $view 60
# The mouse out of the view, over the bottom bar: the bar's tooltip shows
# after its hover delay.
windows="$(visible_windows)"
xdotool mousemove 900 960
await_more_windows "$windows" || fail "no tooltip over the bottom bar"
shot 2-supplies.png
expect_pixels "$(( $(count_of "$out/2-supplies.png" "rgb(80,80,80)" 1300 820 70 120) - before ))" -gt 40 \
  "lead pixels after the command" "no leads to power supplies after the command"
changed="$(differing "$out/1-ledized.png" "$out/2-supplies.png" 1300 820 70 120)"
echo "view pixels that changed with the command: $changed"
[ "$changed" -gt 500 ] || fail "no supplies placed ($changed pixels changed)"
old="$(screen_hash $view)"
xdotool key --window "$window" ctrl+z
await_box_settled "$old" "Ctrl+Z left the view as it was" $view 60
shot 3-undo.png
expect_pixels "$(( $(count_of "$out/3-undo.png" "rgb(80,80,80)" 1300 820 70 120) - before ))" -lt 10 \
  "lead pixels after Ctrl+Z" "leads stay after Ctrl+Z"
# The tooltip the mouse left over the bottom bar keeps the menu key from
# the window: it goes first.
xdotool mousemove 700 600 key --window "$window" Escape
await_fewer_windows "$windows" || fail "the tooltip over the bottom bar stayed"
exit_without_saving
echo "screenshots in $out"
