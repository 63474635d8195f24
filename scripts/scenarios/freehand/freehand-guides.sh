#!/usr/bin/env bash
# The freehand LED tool's guide paths on a large letter "O"
# (tests/fixtures/editor/letter-o-large.lm, a copy: 7 inches across, its
# stroke 1.5 wide; inline rings need loops wider or higher than the module's
# largest spacing), in the diagnostic mode:
#   1-selected.png  the O opened and selected
#   2-tool.png      F2, the bar's smallest module picked: the tool on the O
#                   with the bar's automatic values, one run along the
#                   stroke's centre path (light grey)
#   3-runs4.png     clearance 0.2, run gap 0.4 and 4 runs typed into the
#                   bar: two inline rings (two loops each), light grey
#                   inside the stroke
#   zoom-*.png      the letter in 2 and 3
# Fails when the light grey of the guide paths does not grow inside the
# letter's box with four runs, or when guide paths are drawn outside it.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
layout="$work/letter-o-large.lm"
cp "$here/tests/fixtures/editor/letter-o-large.lm" "$layout"
fill="rgb(192,64,32)"
start "$layout"
shot 0-start.png
find_o "$out/0-start.png"
select_ring
# The first selection shows the Object bar, which moves the view: a click
# beside the letter, and the letter looked for and selected again.
xdotool mousemove $((lx - 200)) $((ly + h / 2)) click 1
shot 0-bar.png
find_o "$out/0-bar.png"
select_ring
shot 1-selected.png
xdotool key --window "$window" F2
wait_idle 30
# The smallest module of the brand (the last of the module combo): the
# default module is longer than the O's stroke is wide.
xdotool mousemove 180 57 click 1
wait_idle 30
xdotool key End Return
wait_idle 30
xdotool mousemove 300 300 click 1
wait_idle
xdotool mousemove 1500 950
shot 2-tool.png

# The letter's box (the view stays where the selection's bar put it), with
# a margin; the guide paths' light grey inside it and in the whole view.
guide="rgb(200,200,200)"
lx=$((lx - 10))
ly=$((ly - 10))
w=$((w + 20))
h=$((h + 20))
grey_of() {
  convert "$out/$1" -crop "$2" +repage -fill black -fuzz 2% +opaque "$guide" \
    -fill white -opaque "$guide" -format "%[fx:round(mean*w*h)]" info:
}
grey_in() { grey_of "$1" "${w}x${h}+${lx}+${ly}"; }
grey_view() { grey_of "$1" 1300x780+70+150; }
zoom() { convert "$out/$1.png" -crop "$((w + 40))x$((h + 40))+$((lx - 20))+$((ly - 20))" +repage "$out/zoom-$1.png"; }
zoom 2-tool
before="$(grey_in 2-tool.png)"
echo "guide pixels with the automatic values: $before"
[ "$before" -gt 100 ] || fail "no centre path drawn after F2 ($before pixels)"

# Clearance 0.2, Run Gap 0.4 and Runs 4 typed into the bar's first row (a
# click in the box, Ctrl+A over its text): two rings fit the stroke.
type_box() {
  xdotool mousemove "$1" 57 click 1
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 150 "$2"
  xdotool key Return
  wait_idle 30
}
type_box 716 0.2
type_box 845 0.4
type_box 1085 4
xdotool mousemove 1500 950
rings_drawn() { [ "$(grey_in 3-runs4.png)" -gt $((before + 200)) ]; }
shot_until 3-runs4.png rings_drawn
zoom 3-runs4
after="$(grey_in 3-runs4.png)"
echo "guide pixels with four runs: $after"
[ "$after" -gt $((before + 200)) ] || fail "four runs drew no more guide paths ($before, then $after)"
# Nothing of the guide paths outside the letter's box.
outside_before=$(($(grey_view 2-tool.png) - before))
outside_after=$(($(grey_view 3-runs4.png) - after))
echo "guide pixels outside the letter: $outside_before, then $outside_after"
[ "$outside_after" -le $((outside_before + 50)) ] || fail "guide paths drawn outside the letter"
xdotool key --window "$window" Escape
wait_idle
exit_without_saving
echo "screenshots in $out"
