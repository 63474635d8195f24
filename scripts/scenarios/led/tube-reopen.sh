#!/usr/bin/env bash
# A tube letter saved and opened again: the letter laid freehand with one
# run of flexible tube modules ("tests/fixtures/led/tube-letter.lm", a copy)
# gets its tube through LED | Test | LT in the developer mode, is saved with
# File | Save and opened again through File | Open:
#   1-tube.png     the tube built (the tube tool with its "Glow" bar)
#   2-saved.png    after File | Save
#   3-reopened.png after File | Open of the same file: the same tube
# Fails when LT draws no tube, or when the reopened view differs from the
# view before saving.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
layout="$work/tube-letter.lm"
cp "$here/tests/fixtures/led/tube-letter.lm" "$layout"

start "$layout"
xdotool mousemove 800 520 click 1
wait_idle
park_shot 0-letter.png
lt_tube "$out/0-letter.png" 1-tube.png

menu f s
wait_idle 30
park_shot 2-saved.png

file_dialog Open "$layout" f o
wait_idle 30
park_shot 3-reopened.png
# The tube's band across the letter (the letter's glow around it is the
# soft shadow's, which the tube tool's bar sets while it runs).
changed="$(differing "$out/1-tube.png" "$out/3-reopened.png" 1000 100 215 460)"
echo "pixels of the tube's band that differ after reopening: $changed"
[ "$changed" -lt 200 ] || fail "the reopened letter does not show its tube as before"
exit_without_saving
echo "screenshots in $out"
