#!/usr/bin/env bash
# The freehand LED tool's guide paths on the letter "O"
# (tests/fixtures/editor/letter-o.lm, a copy), in the diagnostic mode:
#   1-selected.png  the O opened and selected
#   2-tool.png      F2: the tool on the O with the bar's automatic runs
#   3-runs4.png     4 typed into the bar's Runs box: two inline rings, drawn
#                   in light grey inside the stroke
#   zoom-*.png      the letter in 2 and 3
# Fails when the light grey of the rings does not grow inside the letter's
# box with four runs, or when the rings leave the letter's box.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png
xdotool key --window "$window" F2
sleep 3
xdotool mousemove 1500 950
shot 2-tool.png

# The letter's box as F2 left it (the bar above the view moved it) from the
# tool's frame around the letter.
guide="rgb(200,200,200)"
grey_in() {
  convert "$out/$1" -crop "${w}x${h}+${lx}+${ly}" +repage -fill black -fuzz 2% +opaque "$guide" \
    -fill white -opaque "$guide" -format "%[fx:round(mean*w*h)]" info:
}
zoom() { convert "$out/$1.png" -crop "$((w + 40))x$((h + 40))+$((lx - 20))+$((ly - 20))" +repage "$out/zoom-$1.png"; }
# The letter's outline after F2 is black: its box is that of the dark
# pixels of the view below the bar.
convert "$out/2-tool.png" -crop 1300x800+70+150 +repage -colorspace gray -threshold 20% -negate \
  -format "%@\n" info: | sed 's/[x+]/ /g' >"$work/box"
read -r w h x y <"$work/box"
lx=$((x + 70))
ly=$((y + 150))
echo "the letter after F2: ${w}x${h} at ${lx},${ly}"
[ "$w" -gt 40 ] && [ "$h" -gt 40 ] || fail "no letter outline after F2"
zoom 2-tool
before="$(grey_in 2-tool.png)"
echo "guide pixels with the automatic runs: $before"

# The Runs box (the bar's first row, right of Run Gap): a double click
# selects its number, then 4 and Return.
xdotool mousemove 1085 57 click --repeat 2 --delay 80 1
sleep 0.5
xdotool type --delay 150 "4"
xdotool key Return
sleep 3
xdotool mousemove 1500 950
rings_drawn() { [ "$(grey_in 3-runs4.png)" -gt $((before + 200)) ]; }
shot_until 3-runs4.png rings_drawn
zoom 3-runs4
after="$(grey_in 3-runs4.png)"
echo "guide pixels with four runs: $after"
[ "$after" -gt $((before + 200)) ] || fail "four runs drew no more guide rings ($before, then $after)"
# Nothing of the rings outside the letter: the grey outside its box stays.
outside_before="$(convert "$out/2-tool.png" -crop 1300x800+70+150 +repage -fill black -fuzz 2% \
  +opaque "$guide" -fill white -opaque "$guide" -format "%[fx:round(mean*w*h)]" info:)"
outside_after="$(convert "$out/3-runs4.png" -crop 1300x800+70+150 +repage -fill black -fuzz 2% \
  +opaque "$guide" -fill white -opaque "$guide" -format "%[fx:round(mean*w*h)]" info:)"
echo "guide pixels in the whole view: $outside_before, then $outside_after"
[ $((outside_after - outside_before)) -le $((after - before + 100)) ] ||
  fail "guide paths drawn outside the letter"
xdotool key --window "$window" Escape
sleep 1
exit_without_saving
echo "screenshots in $out"
