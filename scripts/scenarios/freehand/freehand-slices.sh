#!/usr/bin/env bash
# Slices and thin strokes in the freehand LED tool with real keys on the
# letter "O" (tests/fixtures/editor/letter-o.lm, a copy):
#   1-selected.png   the O opened and selected
#   2-populated.png  F2, the bar's smallest module, Shift+Q: the ring is
#                    populated
#   3-slice.png      the pointer on the ring's right side, L: a slice
#                    across the stroke, from wall to wall, and the ring's
#                    density segments, each outlined with its figure
#   4-hidden.png     Shift+L: the density segments hidden
#   5-shown.png      Shift+L: shown again
#   6-undone.png     Ctrl+Z: the slice undone, the ring one segment again
#   6b-hidden.png    Shift+L: the segments hidden, the ring as before L
#   7-thin.png       Shift+U: thin strokes filled (the O's ring is wider
#                    than twice the clearance, so it has none and the
#                    letter stays as it is)
#   zoom-*.png       the letter in 2 to 7
# Fails when L changes nothing, when Shift+L does not hide the segments or
# twice does not give back the letter of 3, or when Ctrl+Z does not take
# the slice away again.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
populate_o_by_keys
box="$((w + 40))x$((h + 40))+$((lx - 20))+$((ly - 20))"
diff_of() {
  differing "$out/$1.png" "$out/$2.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20))
}

# The pointer on the ring's right side at middle height, as the left side
# is picked to select the ring.
sx=$((lx + w - w / 12 - 2))
sy=$((ly + h / 2))
xdotool mousemove "$sx" "$sy"
wait_idle
xdotool mousemove "$sx" $((sy + 1))
wait_idle
key_shot l 30 3-slice.png park_beside_o 1
expect_pixels "$(diff_of 2-populated 3-slice)" -gt 20 \
  "pixels of the letter that L changed" "L showed no slice"

key_shot shift+l 30 4-hidden.png park_beside_o
expect_pixels "$(diff_of 3-slice 4-hidden)" -gt 100 \
  "pixels of the letter that Shift+L changed" "Shift+L did not hide the density segments"

key_shot shift+l 30 5-shown.png park_beside_o 1
expect_pixels "$(diff_of 3-slice 5-shown)" -lt 40 \
  "pixels of the letter that differ from 3 after Shift+L twice" "Shift+L did not show the segments again"

key_shot ctrl+z 30 6-undone.png park_beside_o
expect_pixels "$(diff_of 5-shown 6-undone)" -gt 20 \
  "pixels of the letter that Ctrl+Z changed" "Ctrl+Z did not take the slice away"
# With the segments hidden, where the slice stood (the ring's right
# quarter) the letter is as before L; elsewhere the undo step's current-run
# marks may show.
key_shot shift+l 30 6b-hidden.png park_beside_o
expect_pixels "$(differing "$out/2-populated.png" "$out/6b-hidden.png" $((w / 4 + 20)) "$h" $((lx + 3 * w / 4)) "$ly")" -lt 40 \
  "pixels of the ring's right quarter that differ from before L after Ctrl+Z" "Ctrl+Z did not take the slice away"

key_shot shift+u 60 7-thin.png park_beside_o 1
echo "pixels of the letter that Shift+U changed: $(diff_of 6-undone 7-thin)"
keep_zooms "$box" 2-populated 3-slice 4-hidden 5-shown 6-undone 6b-hidden 7-thin
escape_and_exit
echo "screenshots in $out"
