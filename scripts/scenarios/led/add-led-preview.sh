#!/usr/bin/env bash
# LED | Add LED Preview on the shipped "sample.lyt" (a copy) after LED
# Channel:
#   1-channel.png  Edit | Select All and LED | LED Channel: each letter a
#                  channel with its modules, after the message naming the
#                  "o" and the "c", which no module fits, answered with
#                  Return
#   2-menu.png     the LED menu with "Add LED Preview"
#   3-preview.png  Edit | Select All and Add LED Preview: every letter's face
#                  lit by its modules, bright round them and dark where they
#                  do not reach (the channel's outline, the modules and the
#                  wires still drawn over it)
#   4-undone.png   Ctrl+Z twice (the selection's end, then the preview): the
#                  channels as in 1-channel.png
#   face-*.png     the red letters' box of 1 and 3
# Fails when LED Channel does not name the letters it leaves empty, when the
# preview changes too little of the letters' faces, or when Undo leaves it
# on the screen.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# A shallow can and a high white point: the lit faces show their hot spots
# and dark corners (at the default depth they are evenly white, as white as
# the page).
printf "LEDCanDepth: 1\nLEDWhitePoint: 4000\nLEDAmbientLumens: 3\n" >"$LUMAFORM_DATA/Options.dat"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start "$layout"
shot 0-start.png
# The red letters' box.
read -r lw lh lx ly < <(box_of "$out/0-start.png" "rgb(255,0,0)")
[ "$lw" -gt 10 ] || fail "no red letter on the screen"
answer_message "$work/said.txt" &
answerer=$!
led_channel_all 1-channel.png
wait "$answerer" || fail "LED Channel said nothing about the letters that hold no module"
echo "LED Channel says: $(cat "$work/said.txt")"
grep -q 'letters "o", "c"' "$work/said.txt" ||
  fail "LED Channel's message does not name the o and the c"
# The letters' modules: their dark pixels once they are channels.
dark() {
  convert "$out/$1" -crop "${lw}x${lh}+${lx}+${ly}" +repage -colorspace gray -threshold 25% \
    -negate -format "%[fx:round(mean*w*h)]" info:
}
modules="$(dark 1-channel.png)"
echo "the letters' dark pixels after LED Channel: $modules"
[ "$modules" -gt 100 ] || fail "the letters show no modules"

menu e a
# "Add LED Preview", the item after "Live LED Tool".
click_led_item 29 2-menu.png
xdotool mousemove 700 900 click 1
wait_idle 60
shot 3-preview.png
for n in 1-channel 3-preview; do
  convert "$out/$n.png" -crop "${lw}x${lh}+${lx}+${ly}" +repage "$out/face-${n%%-*}.png"
done
lit="$(differing "$out/1-channel.png" "$out/3-preview.png" "$lw" "$lh" "$lx" "$ly")"
echo "pixels of the letters' box that the preview changed: $lit of $((lw * lh))"
[ "$lit" -gt $((lw * lh / 20)) ] || fail "the preview did not light the faces ($lit pixels)"

# Ctrl+Z twice: the click away's end of the selection, then the preview.
xdotool key --window "$window" ctrl+z
wait_idle
xdotool key --window "$window" ctrl+z
wait_idle 30
xdotool mousemove 700 900
wait_idle 30
shot 4-undone.png
left="$(differing "$out/1-channel.png" "$out/4-undone.png" "$lw" "$lh" "$lx" "$ly")"
echo "pixels of the letters' box that differ from before the preview: $left"
[ "$left" -lt $((lw * lh / 50)) ] || fail "Undo left the preview on the screen"
exit_without_saving
echo "screenshots in $out"
