#!/usr/bin/env bash
# Editing placed modules in the freehand LED tool with real keys on the
# letter "O" (tests/fixtures/editor/letter-o.lm, a copy):
#   1-selected.png   the O opened and selected
#   2-populated.png  F2, the bar's smallest module, Shift+Q: the ring is
#                    populated
#   3-current.png    a click on the module of the ring's right side: it is
#                    the current module
#   4-deleted.png    D: the current module is gone
#   5-inserted.png   the pointer where the module stood, I: the tool's
#                    preview module is inserted there beside the new
#                    current one
#   6-undone.png     Ctrl+Z twice: the ring as it was before D
#   zoom-*.png       the letter in 3 to 6
# Fails when D removes nothing, when I adds nothing or when the two undo
# steps do not give back the ring of 3.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png
freehand_with_smallest_module
fill_letter_o_round 2-populated.png

# The module on the ring's right side (its LEDs' blue in the right quarter
# of the letter): a click on it makes it current.
qx=$((lx + 3 * w / 4))
convert "$out/2-populated.png" -crop "$((w / 4 + 20))x${h}+${qx}+${ly}" +repage "$work/quarter.png"
read -r bw bh bx by < <(box_of "$work/quarter.png" "rgb(0,80,255)")
[ "$bw" -gt 0 ] && [ "$bw" -lt 40 ] || fail "no module on the ring's right side"
mx=$((qx + bx + bw / 2))
my=$((ly + by + bh / 2))
echo "the module on the right side: $mx,$my"
xdotool mousemove "$mx" "$my" click 1
wait_idle 30
xdotool mousemove $((lx - 300)) $((ly + h + 60))
shot 3-current.png

xdotool key --window "$window" d
shot 4-deleted.png
expect_pixels "$(differing "$out/3-current.png" "$out/4-deleted.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)))" -gt 20 \
  "pixels of the letter that D changed" "D deleted no module"

# The pointer where the deleted module stood: the tool's preview module
# stands there, and I inserts it beside the current module.
xdotool mousemove "$mx" "$my"
wait_idle
xdotool mousemove "$mx" $((my + 1))
wait_idle 30
xdotool key --window "$window" i
wait_idle 30
xdotool mousemove $((lx - 300)) $((ly + h + 60))
shot 5-inserted.png
expect_pixels "$(differing "$out/4-deleted.png" "$out/5-inserted.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)))" -gt 20 \
  "pixels of the letter that I changed" "I inserted no module"

xdotool key --window "$window" ctrl+z
wait_idle 30
xdotool key --window "$window" ctrl+z
wait_idle 30
xdotool mousemove $((lx - 300)) $((ly + h + 61))
shot 6-undone.png
expect_pixels "$(differing "$out/3-current.png" "$out/6-undone.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)))" -lt 40 \
  "pixels of the letter that differ from before D after two undo steps" "Ctrl+Z did not give back the ring as it was"
keep_zooms "$box" 3-current 4-deleted 5-inserted 6-undone
escape_and_exit
echo "screenshots in $out"
