#!/usr/bin/env bash
# LED Channel on the shipped "sample.lyt" (a copy in the work folder):
#   0-open.png      the main window on the sample: six letters
#   1-start.png     the same after Edit | Select All and a click away: the
#                   selection's Group bar above the view
#   2-channel.png   after Edit | Select All and LED | LED Channel: each letter
#                   a channel (a thin yellow outline) with its modules
#   letters.png     the letters' pixels of 1-start.png (white), grown by two
#                   pixels for the anti-aliased edge, in the letters' box
#   modules.png     the module pixels of 2-channel.png (white), same box
#   outside.png     module pixels that lie outside every letter (white)
#   wires-outside.png  wire pixels (grey) that lie outside every letter
# Fails when no module shows, when the J (the sample's letters stand away
# from the page's origin) holds no module on its stem, or when module or
# wire pixels lie outside the letters. The default module, 2.8 inches long,
# fits no place of the small "o" and "c", whose strokes of 0.7 inches bend
# round centre radii of about 1.1 inches: LED Channel says so in a message
# naming them, closed with Return. Fails too when that message does not
# come or does not name them.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

answer_message "$work/said.txt" &
answerer=$!
led_channel_pixels "$layout"
wait "$answerer" || fail "LED Channel said nothing about the letters that hold no module"
said="$(cat "$work/said.txt")"
echo "LED Channel says: $said"
grep -q 'letters "o", "c"' <<<"$said" && grep -q "narrow" <<<"$said" &&
  grep -q "for the module" <<<"$said" ||
  fail "LED Channel's message does not name the o and the c or say why they hold no module"
[ "$outside" -eq 0 ] || fail "$outside module pixels lie outside the letters (outside.png)"

# The J: the rightmost letter of letters.png; its module pixels.
read -r jw jh jx jy < <(convert "$out/letters.png" -define connected-components:verbose=true \
  -define connected-components:area-threshold=500 -connected-components 8 null: |
  awk '/gray\(255\)/ { split($2, b, /[x+]/); print b[3], b[1], b[2], b[4] }' | sort -n | tail -1 |
  awk '{ print $2, $3, $1, $4 }')
j="$(convert "$out/modules.png" -crop "${jw}x${jh}+${jx}+${jy}" +repage \
  -format "%[fx:round(mean*w*h)]" info:)"
echo "module pixels in the J: $j"
[ "$j" -gt 50 ] || fail "no module in the J ($j module pixels)"

led_channel_wires_outside
[ "$wires" -eq 0 ] || fail "$wires wire pixels lie outside the letters (wires-outside.png)"
# File | Exit asks about the change: "No".
exit_without_saving
echo "screenshots in $out"
