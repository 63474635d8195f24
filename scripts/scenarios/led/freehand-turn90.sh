#!/usr/bin/env bash
# A module of the populated letter "O" turned by the freehand LED tool's
# 90 degree key (tests/fixtures/editor/letter-o.lm, a copy):
#   2-populated.png  F2, the bar's smallest module, Shift+Q: the ring is
#                    populated
#   3-clicked.png    a click on one module of the ring: it is current
#   4-turned.png     Ctrl+=: the module turned by a quarter turn
#   5-undone.png     Ctrl+Z: the module as in 3
#   zoom-*.png       the module's neighbourhood in 3 to 5
# Fails when the key turns nothing or the undo does not turn it back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png
freehand_with_smallest_module
# The keyboard to the view: the bar's "Done" button.
xdotool mousemove 911 80 click 1
sleep 1
park() { xdotool mousemove $((lx - 300)) $((ly + h + 60)); sleep 2; }
park
xdotool key --window "$window" shift+q
sleep 6
wait_idle 60
park
shot 2-populated.png

# A module's LED (its blue) on the ring's left side, where the stroke is
# straight up.
crop="$((w / 4))x$((h / 3))+$lx+$((ly + h / 3))"
hit="$(convert "$out/2-populated.png" -crop "$crop" +repage -fuzz 8% -fill black \
  +opaque "rgb(0,80,255)" txt:- | grep -v -i "#000000" | sed -n 2p | cut -d: -f1)"
[ -n "$hit" ] || fail "no module found on the ring's left side"
mx=$((lx + ${hit%,*}))
my=$((ly + h / 3 + ${hit#*,}))
echo "module at $mx,$my"
xdotool mousemove "$mx" "$my" click 1
sleep 2
park
shot 3-clicked.png

# The module's neighbourhood: the quarter turn shows there.
around="80 80 $((mx - 40)) $((my - 40))"
xdotool key --window "$window" ctrl+equal
sleep 2
park
shot 4-turned.png
n="$(differing "$out/3-clicked.png" "$out/4-turned.png" $around)"
echo "pixels around the module that Ctrl+= changed: $n"
[ "$n" -gt 20 ] || fail "Ctrl+= turned no module ($n pixels)"

xdotool key --window "$window" ctrl+z
sleep 3
park
shot 5-undone.png
n="$(differing "$out/3-clicked.png" "$out/5-undone.png" $around)"
echo "pixels around the module that differ from before Ctrl+= after Ctrl+Z: $n"
[ "$n" -lt 10 ] || fail "Ctrl+Z did not turn the module back ($n pixels)"
for s in 3-clicked 4-turned 5-undone; do
  convert "$out/$s.png" -crop "80x80+$((mx - 40))+$((my - 40))" +repage -scale 300% \
    "$out/zoom-$s.png"
done
xdotool key --window "$window" Escape
sleep 1
exit_without_saving
echo "screenshots in $out"
