#!/usr/bin/env bash
# The freehand LED tool's keys on the letter "O"
# (tests/fixtures/editor/letter-o.lm, a copy):
#   1-selected.png   the O opened and selected
#   2-populated.png  F2, the bar's smallest module, Shift+Q: the ring is
#                    populated
#   3-all.png        Shift+A: every module selected (marks drawn)
#   4-turned.png     Ctrl+4: the selected modules turned by 45 degrees
#   5-undone.png     Ctrl+Z: the modules as in 3
#   6-circle.png     N: the stroke circle at the pointer
#   7-cleared.png    Ctrl+Shift+D: the letter's modules removed
#   8-restored.png   Ctrl+Z: the modules back
#   zoom-*.png       the letter in 2 to 8
# Fails when a key changes nothing or an undo does not give back the
# screenshot before it.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
populate_o_by_keys
box="$((w + 40))x$((h + 40))+$((lx - 20))+$((ly - 20))"
changed() { differing "$out/$1.png" "$out/$2.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)); }
# Pixels where the modules' LEDs (their blue) differ between two
# screenshots inside the letter's box: undoing a module step redraws the
# letter's outline, so the undo checks look at the modules alone.
leds_changed() {
  local crop="$((w + 40))x$((h + 40))+$((lx - 20))+$((ly - 20))"
  for s in "$1" "$2"; do
    convert "$out/$s.png" -crop "$crop" +repage -fuzz 8% -fill black +opaque "rgb(0,80,255)" \
      -fill white -opaque "rgb(0,80,255)" "$work/leds-$s.png"
  done
  compare -metric AE "$work/leds-$1.png" "$work/leds-$2.png" null: 2>&1 || true
}
n="$(changed 1-selected 2-populated)"
echo "pixels of the letter that the population changed: $n"
[ "$n" -gt 200 ] || fail "Shift+Q placed no modules ($n pixels)"

xdotool key --window "$window" shift+a
wait_idle 30
park_beside_o
shot 3-all.png
n="$(changed 2-populated 3-all)"
echo "pixels that Shift+A changed: $n"
[ "$n" -gt 20 ] || fail "Shift+A marked no module ($n pixels)"

xdotool key --window "$window" ctrl+4
wait_idle 30
park_beside_o
shot 4-turned.png
n="$(leds_changed 3-all 4-turned)"
echo "pixels that Ctrl+4 changed: $n"
[ "$n" -gt 20 ] || fail "Ctrl+4 turned no module ($n pixels)"

xdotool key --window "$window" ctrl+z
wait_idle 30
park_beside_o
shot 5-undone.png
n="$(leds_changed 3-all 5-undone)"
echo "pixels that differ from before Ctrl+4 after Ctrl+Z: $n"
[ "$n" -lt 10 ] || fail "Ctrl+Z did not turn the modules back ($n pixels)"

# The stroke circle is drawn at the pointer inside the letter.
xdotool mousemove $((lx + w / 2)) $((ly + h / 8))
wait_idle
xdotool mousemove $((lx + w / 2)) $((ly + h / 8 + 1))
shot 5b-pointer.png
xdotool key --window "$window" n
wait_idle 30
xdotool mousemove $((lx + w / 2)) $((ly + h / 8))
shot 6-circle.png
n="$(changed 5b-pointer 6-circle)"
echo "pixels that N changed: $n"
[ "$n" -gt 20 ] || fail "N showed no stroke circle ($n pixels)"
xdotool key --window "$window" n
wait_idle

park_beside_o
shot 6b-before-clear.png
xdotool key --window "$window" ctrl+shift+d
wait_idle 30
park_beside_o
shot 7-cleared.png
n="$(changed 6b-before-clear 7-cleared)"
echo "pixels that Ctrl+Shift+D changed: $n"
[ "$n" -gt 200 ] || fail "Ctrl+Shift+D removed no modules ($n pixels)"

xdotool key --window "$window" ctrl+z
wait_idle 30
park_beside_o
shot 8-restored.png
n="$(leds_changed 6b-before-clear 8-restored)"
echo "pixels that differ from before Ctrl+Shift+D after Ctrl+Z: $n"
[ "$n" -lt 10 ] || fail "Ctrl+Z did not bring the modules back ($n pixels)"
keep_zooms "$box" 2-populated 3-all 4-turned 5-undone 6-circle 7-cleared 8-restored
escape_and_exit
echo "screenshots in $out"
