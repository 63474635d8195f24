#!/usr/bin/env bash
# Tools > Set Group Member Names Tool on a group of the two squares of
# "tests/fixtures/editor/two-squares.lm" (a copy), with real mouse and keys:
#   1-group.png   Ctrl+A and Ctrl+G: the squares made one group
#   2-naming.png  the tool (the Tools menu's sixth row): its naming hint in
#                 the status line
# Fails when the tool leaves the status line as it was.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/two-squares.lm"
cp "$here/tests/fixtures/editor/two-squares.lm" "$layout"

start "$layout"
xdotool mousemove 800 520 click 1
sleep 0.5
xdotool key --window "$window" ctrl+a
wait_idle
xdotool key --window "$window" ctrl+g
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 1-group.png
at="$(menu_rows t 2-menu.png | awk 'NR == 6 { print $3 + 10, int(($1 + $2) / 2) }')"
[ -n "$at" ] || fail "no sixth row in the Tools menu"
# shellcheck disable=SC2086
xdotool mousemove $at click 1
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 2-naming.png
hint="$(differing "$out/1-group.png" "$out/2-naming.png" 800 30 0 970)"
echo "status pixels changed by the naming tool: $hint"
[ "$hint" -gt 100 ] || fail "the Set Group Member Names Tool showed no hint"
xdotool key Escape
wait_idle
exit_without_saving
echo "screenshots in $out"
