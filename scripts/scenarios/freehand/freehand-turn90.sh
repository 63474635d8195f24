#!/usr/bin/env bash
# A module of the populated letter "O" turned by the freehand LED tool's
# 90 degree key (tests/fixtures/editor/letter-o.lm, a copy):
#   2-populated.png  F2, the bar's smallest module, Shift+Q: the ring is
#                    populated
#   3-clicked.png    a click on one module of the ring: it is current
#   4-turned.png     Ctrl+=: the module turned by a quarter turn
#   3b-base.png      Ctrl+Z: the module back, the letter drawn unselected
#   4b-turned.png    Ctrl+= again
#   5-undone.png     Ctrl+Z: as in 3b
#   zoom-*.png       the module's neighbourhood in 3 to 5
# Fails when the key turns nothing or the undo does not turn it back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
populate_o_by_keys

# A module's LED (its blue) inside the letter.
crop="${w}x${h}+$lx+$ly"
hit="$(convert "$out/2-populated.png" -crop "$crop" +repage -fuzz 8% -fill black \
  +opaque "rgb(0,80,255)" txt:- | grep -v -i "#000000" | sed -n 2p | cut -d: -f1)"
[ -n "$hit" ] || fail "no module found in the letter"
mx=$((lx + ${hit%,*} + 2))
my=$((ly + ${hit#*,} + 2))
echo "module at $mx,$my"
xdotool mousemove "$mx" "$my" click 1
wait_idle 30
park_beside_o
shot 3-clicked.png

# The module's neighbourhood: the quarter turn shows there.
around="80 80 $((mx - 40)) $((my - 40))"
key_shot ctrl+equal 30 4-turned.png park_beside_o
expect_pixels "$(differing "$out/3-clicked.png" "$out/4-turned.png" $around)" -gt 20 \
  "pixels around the module that Ctrl+= changed" "Ctrl+= turned no module"

# Undo redraws the letter's outline unselected, so the undo is checked
# against a picture taken after an undo too: a turn and its undo first
# (3b), then the turn again (4b) and its undo (5) must give 3b back.
key_shot ctrl+z 30 3b-base.png park_beside_o
key_shot ctrl+equal 30 4b-turned.png park_beside_o
expect_pixels "$(differing "$out/3b-base.png" "$out/4b-turned.png" $around)" -gt 20 \
  "pixels around the module that the second Ctrl+= changed" "the second Ctrl+= turned no module"
key_shot ctrl+z 30 5-undone.png park_beside_o
expect_pixels "$(differing "$out/3b-base.png" "$out/5-undone.png" $around)" -lt 10 \
  "pixels around the module that differ after the second Ctrl+Z" "Ctrl+Z did not turn the module back"
for s in 3-clicked 4-turned 3b-base 4b-turned 5-undone; do
  convert "$out/$s.png" -crop "80x80+$((mx - 40))+$((my - 40))" +repage -scale 300% \
    "$out/zoom-$s.png"
done
escape_and_exit
echo "screenshots in $out"
