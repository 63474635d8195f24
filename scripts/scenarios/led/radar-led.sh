#!/usr/bin/env bash
# LED | Radar LED Tool on the L of the shipped "sample.lyt" (a copy), with
# a module clearance of 0.35 inch:
#   1-letter.png   the L clicked
#   2-tool.png     the tool on the L: its cells in light grey, the source
#                  nodes and inline cells inverted, the inset outline
#   3-modules.png  Ctrl+M: modules placed along the outline by radar steps
#   4-coverage.png O: module discs dropped on the inline cells by coverage
#                  (the cells they cover dark)
#   5-led.png      L: the "RadarLED" graphic made from the modules, the
#                  tool ended
# Fails when no cells show, when Ctrl+M or O change nothing, or
# when L leaves the letter as it was.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"
# The clearance, and the smallest module of the shipped brand "XYZ" as the
# last used one.
printf "m_nDefLEDClearance: 0.35\nLEDLastUsedBrand: XYZ\nLEDLastUsedModule: 1-LED White 35 - XYZ-35W\n" \
  >>"$LUMAFORM_DATA/Options.dat"

start_find_l
xdotool mousemove $((70 + x + hit + 2)) $((70 + row)) click 1
shot 1-letter.png
# 1.6 times the size (9.6 inches high) in the Object bar's Scale box, so
# that the module fits across the L's strokes; a click on the L gives the
# keyboard back to the view.
xdotool mousemove 40 57 click --repeat 3 1
xdotool type --delay 50 "1.6"
xdotool key Return
wait_idle 30
park_shot 1-scaled.png
find_l "$out/1-scaled.png"
xdotool mousemove $((70 + x + hit + 2)) $((70 + row)) click 1
wait_idle
xdotool mousemove 1500 950
wait_idle
box="$((w + 40)) $((h + 40)) $((70 + x - 20)) $((70 + y - 20))"
menu l l
wait_idle 30
park_shot 2-tool.png
# The cells' light grey (220) inside the letters' box.
expect_pixels "$(count_of "$out/2-tool.png" "rgb(220,220,220)" $box)" -gt 200 \
  "cell pixels" "no cells on the L"

xdotool key --window "$window" ctrl+m
shot 3-modules.png
# shellcheck disable=SC2086
expect_pixels "$(differing "$out/2-tool.png" "$out/3-modules.png" $box)" -gt 50 \
  "pixels changed by Ctrl+M" "Ctrl+M placed no modules"

# O: module discs dropped on the inline cells by the coverage rule; the
# cells they cover turn dark.
xdotool key --window "$window" o
shot 4-coverage.png
expect_pixels "$(count_of "$out/4-coverage.png" "rgb(60,60,60)" $box)" -gt 20 \
  "covered cell pixels" "O covered no cells"

xdotool key --window "$window" l
shot 5-led.png
# shellcheck disable=SC2086
expect_pixels "$(differing "$out/0-start.png" "$out/5-led.png" $box)" -gt 50 \
  "pixels changed by L" "L made no RadarLED graphic"
exit_without_saving
echo "screenshots in $out"
