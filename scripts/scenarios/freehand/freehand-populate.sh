#!/usr/bin/env bash
# The freehand LED tool fills a letter by its population commands, on the
# letter "O" (tests/fixtures/editor/letter-o.lm, a copy), keys typed as a
# sign maker types them:
#   1-selected.png  the O opened and selected
#   2-tool.png      F2, the bar's smallest module picked in its combo
#   3-page.png      a click on the empty page: the keyboard is back in the
#                   view (it stayed in the combo before)
#   4-round.png     Shift+Q: a round population along the stroke's centre
#                   (the stroke is too narrow for an inline ring), the
#                   Summary tab lists the modules
#   5-undo.png      Ctrl+Z: the letter as before Shift+Q
#   6-symm.png      F4: a symmetrical population
#   zoom-*.png      the letter in 3 to 6
# Fails when a command places nothing, when the Summary tab stays empty or
# when Undo leaves modules.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png
freehand_with_smallest_module
shot 2-tool.png
xdotool mousemove 300 300 click 1
wait_idle
park_shot 3-page.png

# The letter's box with a margin for the modules' wires, and the Summary
# tab's table.
letter="$((w + 120)) $((h + 160)) $((lx - 60)) $((ly - 80))"
summary="180 300 1410 125"
zoom() { convert "$out/$1.png" -crop "$((w + 120))x$((h + 160))+$((lx - 60))+$((ly - 80))" +repage "$out/zoom-$1.png"; }
zoom 3-page

xdotool key shift+q
shot 4-round.png
zoom 4-round
expect_pixels "$(differing "$out/3-page.png" "$out/4-round.png" $letter)" -gt 300 \
  "letter pixels that Shift+Q changed" "Shift+Q placed no modules"
expect_pixels "$(differing "$out/3-page.png" "$out/4-round.png" $summary)" -gt 100 \
  "Summary pixels that Shift+Q changed" "the Summary tab lists no modules"

xdotool key ctrl+z
shot 5-undo.png
zoom 5-undo
expect_pixels "$(differing "$out/3-page.png" "$out/5-undo.png" $letter)" -lt 200 \
  "letter pixels that differ from before Shift+Q after Ctrl+Z" "Ctrl+Z left modules"

xdotool key F4
shot 6-symm.png
zoom 6-symm
expect_pixels "$(differing "$out/5-undo.png" "$out/6-symm.png" $letter)" -gt 300 \
  "letter pixels that F4 changed" "F4 placed no modules"
exit_without_saving
echo "screenshots in $out"
