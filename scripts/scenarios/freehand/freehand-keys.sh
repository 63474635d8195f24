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
expect_pixels "$(changed 1-selected 2-populated)" -gt 200 \
  "pixels of the letter that the population changed" "Shift+Q placed no modules"

key_shot shift+a 30 3-all.png park_beside_o
expect_pixels "$(changed 2-populated 3-all)" -gt 20 \
  "pixels that Shift+A changed" "Shift+A marked no module"

key_shot ctrl+4 30 4-turned.png park_beside_o
expect_pixels "$(leds_changed 3-all 4-turned)" -gt 20 \
  "pixels that Ctrl+4 changed" "Ctrl+4 turned no module"

key_shot ctrl+z 30 5-undone.png park_beside_o
expect_pixels "$(leds_changed 3-all 5-undone)" -lt 10 \
  "pixels that differ from before Ctrl+4 after Ctrl+Z" "Ctrl+Z did not turn the modules back"

# The stroke circle is drawn at the pointer inside the letter.
xdotool mousemove $((lx + w / 2)) $((ly + h / 8))
wait_idle
xdotool mousemove $((lx + w / 2)) $((ly + h / 8 + 1))
shot 5b-pointer.png
xdotool key --window "$window" n
wait_idle 30
xdotool mousemove $((lx + w / 2)) $((ly + h / 8))
shot 6-circle.png
expect_pixels "$(changed 5b-pointer 6-circle)" -gt 20 \
  "pixels that N changed" "N showed no stroke circle"
xdotool key --window "$window" n
wait_idle

park_beside_o
shot 6b-before-clear.png
key_shot ctrl+shift+d 30 7-cleared.png park_beside_o
expect_pixels "$(changed 6b-before-clear 7-cleared)" -gt 200 \
  "pixels that Ctrl+Shift+D changed" "Ctrl+Shift+D removed no modules"

key_shot ctrl+z 30 8-restored.png park_beside_o
expect_pixels "$(leds_changed 6b-before-clear 8-restored)" -lt 10 \
  "pixels that differ from before Ctrl+Shift+D after Ctrl+Z" "Ctrl+Z did not bring the modules back"
keep_zooms "$box" 2-populated 3-all 4-turned 5-undone 6-circle 7-cleared 8-restored
escape_and_exit
echo "screenshots in $out"
