#!/usr/bin/env bash
# LEDize draws the modules of every letter with their LED marks and the
# wires between them ("tests/fixtures/led/lumaform.lm", a copy):
#   1-start.png    the letters of "LUMAFORM" as opened
#   2-ledized.png  after Edit | Select All and LED | Convert directly to LED
# The modules' LED marks (their colour, RGB 0 80 255) lie in every eighth of
# the word's width, and grey wires are drawn about the letters.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/lumaform.lm"
cp "$here/tests/fixtures/led/lumaform.lm" "$layout"

start "$layout"
shot 1-start.png
menu e a
menu l c
shot 2-ledized.png
# The letters' red, and the word's box with room for the wires' bends.
# (Inside the view: the toolbox and the palette hold red too.)
convert "$out/2-ledized.png" -crop 1300x850+70+70 +repage "$work/view.png"
read -r w h x y < <(box_of "$work/view.png" "rgb(200,30,30)")
x=$((x + 70)) y=$((y + 70))
[ "$w" -gt 100 ] && [ "$h" -gt 20 ] || fail "no red letters on the screen"
y=$((y - 60)) h=$((h + 120))
marks="$(count_of "$out/2-ledized.png" "rgb(0,80,255)" "$w" "$h" "$x" "$y")"
echo "the word: ${w}x${h} at $x,$y; $marks pixels of LED marks"
# Each of the eight letters holds marks.
for i in 0 1 2 3 4 5 6 7; do
  part=$((w / 8))
  n="$(count_of "$out/2-ledized.png" "rgb(0,80,255)" "$part" "$h" $((x + i * part)) "$y")"
  [ "$n" -gt 4 ] || fail "no LED marks in letter $((i + 1)) of 8"
done
wires="$(count_of "$out/2-ledized.png" "rgb(180,180,180)" "$w" "$h" "$x" "$y")"
echo "$wires pixels of grey wires"
[ "$wires" -gt 20 ] || fail "no grey wires between the modules"
exit_without_saving
echo "screenshots in $out"
