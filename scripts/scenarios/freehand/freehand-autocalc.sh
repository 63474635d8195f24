#!/usr/bin/env bash
# The freehand LED bar's automatic settings on the shipped "sample.lyt" (a
# copy): F2 on the L, then a can depth of 80 mm typed into the bar with
# real keys; the bar takes runs and clearance from the density guide
# (data/LED/DensityGuide.xml) and the info bar says "Using density record".
#   1-bar.png      the bar after F2 (can depth 127 mm)
#   2-info.png     just after typing 80 into Can Depth: the info bar
#   2-typed.png    once they follow: the boxes
#   runs-*.png, clearance-*.png, info-*.png   the boxes and the info bar
#                  before and after
# The Run Gap box (two runs: the run gap stays 76.2 mm) and the info bar's
# "Using density record: Clearance: 0.55   Runs: 2" are compared with the
# kept pictures in freehand-autocalc/ (rungap.png, info.png).
# Fails when the Runs or Clearance box or the info bar does not change, or
# when the Run Gap box or the info text differs from its kept picture.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/freehand-autocalc"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start_find_l
xdotool mousemove $((70 + x + hit + 2)) $((70 + row)) click 1
wait_idle
xdotool key --window "$window" F2
shot 1-bar.png
# The Can Depth box (the bar docks below the toolbar, its first row after
# the module and face combos): a double click selects its number, then 8
# and 0.
xdotool mousemove 480 57 click --repeat 2 --delay 80 1
wait_idle
# The boxes right of Can Depth (Clearance, Run Gap, Runs) as they were.
boxes="420 14 690 50"
old="$(screen_hash $boxes)"
xdotool type --delay 150 "80"
# The info bar at once (the tool's recomputation a second later writes its
# own text there), then the boxes once the delayed notification changed
# them.
import -window root "$out/2-info.png"
await_box_settled "$old" "the boxes did not follow the can depth" $boxes
shot 2-typed.png
check() {
  local name="$1" after="$2" w="$3" h="$4" x="$5" y="$6"
  convert "$out/1-bar.png" -crop "${w}x${h}+${x}+${y}" +repage "$out/$name-before.png"
  convert "$out/$after" -crop "${w}x${h}+${x}+${y}" +repage "$out/$name-after.png"
  local n
  n="$(differing "$out/1-bar.png" "$out/$after" "$w" "$h" "$x" "$y")"
  echo "$name: $n pixels changed"
  [ "$n" -gt 10 ] || fail "the $name did not change after the can depth"
}
check runs 2-typed.png 30 14 1070 50
check clearance 2-typed.png 45 14 690 50
check info 2-info.png 500 20 0 978
# What the automatic settings show: the Run Gap box's number and the info
# text, each as its kept picture.
n="$(differs_from_kept "$out/2-typed.png" "$kept/rungap.png" 44 14 821 50)"
echo "run gap box: $n pixels differ from the kept picture"
[ "$n" -lt 10 ] || fail "the Run Gap box does not show the expected run gap"
n="$(differs_from_kept "$out/2-info.png" "$kept/info.png" 300 18 0 978)"
echo "info bar: $n pixels differ from the kept picture"
[ "$n" -lt 10 ] || fail "the info bar does not say which density record is used"
# Escape ends the tool (the focus is in the bar), then File | Exit.
escape_and_exit
echo "screenshots in $out"
