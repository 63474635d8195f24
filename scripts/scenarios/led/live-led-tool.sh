#!/usr/bin/env bash
# LED | Live LED Tool on the L of the shipped "sample.lyt" (a copy):
#   1-letter.png   the L clicked
#   2-tool.png     the tool on the L: its face as the simulation's cells
#                  (dark: no light yet)
#   3-lights.png   three clicks down the stem: three lights, each lighting
#                  the face around it
#   4-cellmap.png  M: the cell map over the letter
#   5-undo.png     M again, then Ctrl+Z: the last light taken back
# Fails when the tool shows no cells, when the clicks light nothing, when M
# changes nothing, or when Ctrl+Z leaves the lights as they were.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start_find_l
sx=$((70 + x + hit + 6))
xdotool mousemove "$sx" $((70 + row)) click 1
wait_idle
park_shot 1-letter.png
find_l "$out/1-letter.png"
sx=$((70 + x + hit + 6))
box="$((w + 40)) $((h + 40)) $((70 + x - 20)) $((70 + y - 20))"
click_led_item 28 1-menu.png
wait_idle 30
park_shot 2-tool.png
# shellcheck disable=SC2086
started="$(differing "$out/1-letter.png" "$out/2-tool.png" $box)"
echo "pixels changed by the tool's start: $started"
[ "$started" -gt 200 ] || fail "the tool drew no cells on the L"

for part in 25 40 55; do
  xdotool mousemove "$sx" $((70 + y + h * part / 100)) click 1
  wait_idle
done
park_shot 3-lights.png
# shellcheck disable=SC2086
lit="$(differing "$out/2-tool.png" "$out/3-lights.png" $box)"
echo "pixels changed by three clicks: $lit"
[ "$lit" -gt 300 ] || fail "the clicks placed no lights"

xdotool key m
shot 4-cellmap.png
# shellcheck disable=SC2086
map="$(differing "$out/3-lights.png" "$out/4-cellmap.png" $box)"
echo "pixels changed by M: $map"
[ "$map" -gt 100 ] || fail "M showed no cell map"

xdotool key m
wait_idle 30
xdotool key ctrl+z
wait_idle 30
park_shot 5-undo.png
# shellcheck disable=SC2086
undone="$(differing "$out/3-lights.png" "$out/5-undo.png" $box)"
echo "pixels changed by Ctrl+Z: $undone"
[ "$undone" -gt 50 ] || fail "Ctrl+Z took no light back"
exit_without_saving
echo "screenshots in $out"
