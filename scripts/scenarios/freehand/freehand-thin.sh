#!/usr/bin/env bash
# Shift+U, the freehand LED tool's thin-stroke fill, with real keys on an
# "L" (tests/fixtures/editor/letter-l-thin.lm, a copy) whose stem is 1.2
# wide and whose foot, 6.8 long, is 0.5 high, narrower than twice the
# clearance:
#   1-selected.png   the L opened and selected
#   2-tool.png       F2, the bar's smallest module and 2 runs: the tool on
#                    the letter, no modules yet
#   3-thin.png       Shift+U: a run of modules in the foot, along its
#                    middle, every one drawn (their LED marks counted);
#                    the stem, too wide for a thin stroke, stays empty
#   4-undone.png     Ctrl+Z: the foot's run taken away again
#   zoom-*.png       the letter in 2 to 4
# Fails when Shift+U puts no modules in the foot, when fewer than 4 of its
# modules are drawn or they do not reach along it, when it puts any in the
# stem, or when Ctrl+Z does not give back the letter of 2.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png letter-l-thin.lm
freehand_with_smallest_module
# Two runs: the guide rings keep the clearance from the walls, so that the
# foot, narrower than twice the clearance, has none and is a thin stroke.
xdotool mousemove 1093 58 click --repeat 3 1
sleep 0.5
xdotool key ctrl+a
xdotool type 2
xdotool key Return
wait_idle 30
# The keyboard to the view: the bar's "Done" button.
xdotool mousemove 911 80 click 1
wait_idle
park_beside_o
shot 2-tool.png
box="$((w + 40))x$((h + 40))+$((lx - 20))+$((ly - 20))"
# The foot: the letter's lower band right of the stem (the stem is 1.2 of
# the letter's 8 wide, the foot 0.5 of its 4 high); the stem: its upper
# part, above the foot.
foot_w=$((w * 66 / 80)) foot_h=$((h * 50 / 400 + 6))
foot_x=$((lx + w * 14 / 80)) foot_y=$((ly + h - foot_h + 3))
stem_w=$((w * 12 / 80 + 4)) stem_h=$((h * 3 / 4))
stem_x=$((lx - 2)) stem_y=$((ly - 2))

key_shot shift+u 60 3-thin.png park_beside_o 1
expect_pixels "$(differing "$out/2-tool.png" "$out/3-thin.png" "$foot_w" "$foot_h" "$foot_x" "$foot_y")" -gt 40 \
  "pixels of the foot that Shift+U changed" "Shift+U put no modules in the thin foot"
# Every module of the foot's run drawn: its marks reach from the foot's
# first quarter past two thirds of its length.
read -r marks first last < <(led_marks "$out/3-thin.png" "$foot_w" "$foot_h" "$foot_x" "$foot_y")
echo "module marks drawn in the foot: $marks (left edges $first to $last of $foot_w)"
[ "$marks" -ge 4 ] || fail "only $marks module marks drawn in the thin foot"
[ "$first" -lt $((foot_w / 4)) ] && [ "$last" -gt $((foot_w * 2 / 3)) ] ||
  fail "the module marks do not reach along the foot ($first to $last of $foot_w)"
expect_pixels "$(differing "$out/2-tool.png" "$out/3-thin.png" "$stem_w" "$stem_h" "$stem_x" "$stem_y")" -lt 40 \
  "pixels of the stem that Shift+U changed" "Shift+U filled the wide stem as a thin stroke"

key_shot ctrl+z 30 4-undone.png park_beside_o
expect_pixels "$(differing "$out/2-tool.png" "$out/4-undone.png" "$foot_w" "$foot_h" "$foot_x" "$foot_y")" -lt 40 \
  "pixels of the foot that differ from before Shift+U after Ctrl+Z" "Ctrl+Z did not take the foot's modules away"
read -r marks _ < <(led_marks "$out/4-undone.png" "$foot_w" "$foot_h" "$foot_x" "$foot_y")
[ "$marks" -eq 0 ] || fail "$marks module marks left in the foot after Ctrl+Z"
keep_zooms "$box" 2-tool 3-thin 4-undone
escape_and_exit
echo "screenshots in $out"
