#!/usr/bin/env bash
# The assign letters tool on the shipped sample layout
# ("data/layouts/Sample.lm", a copy), LEDized and grouped:
#   1-grouped.png  after Edit | Select All, LED | Convert directly to LED
#                  and Ctrl+G: the Group bar with its Assign button
#   2-tool.png     after a click on Assign: the Assign bar with its prompt
#                  and Apply, the first letter marked
#   3-named.png    after typing W, X, Y, Z and Q: each letter's name label
#                  on it (the fifth key names the first letter again), the
#                  Summary's letter column W..Z replaced
# Fails when the bar does not change with the tool, no label shows or the
# Summary's letters stay.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

start "$layout"
menu e a
menu l c
wait_idle
xdotool key --window "$window" ctrl+g
shot 1-grouped.png
# The Group bar's Assign button.
xdotool mousemove 288 79 click 1
wait_idle
xdotool mousemove 700 900
shot 2-tool.png
bar="$(differing "$out/1-grouped.png" "$out/2-tool.png" 1200 50 0 60)"
echo "bar pixels that changed with the tool: $bar"
[ "$bar" -gt 300 ] || fail "the Assign bar did not show ($bar pixels changed)"
xdotool windowfocus --sync "$window" || true
for k in W X Y Z Q; do
  xdotool key --window "$window" "$k"
  sleep 0.3
done
shot 3-named.png
labels="$(differing "$out/2-tool.png" "$out/3-named.png" 1300 700 70 140)"
echo "view pixels that changed with the names: $labels"
[ "$labels" -gt 200 ] || fail "no name labels on the letters ($labels pixels changed)"
letters="$(differing "$out/2-tool.png" "$out/3-named.png" 40 70 1490 172)"
echo "Summary letter pixels that changed: $letters"
[ "$letters" -gt 20 ] || fail "the runs' letters in the Summary stay ($letters pixels changed)"
escape_and_exit
echo "screenshots in $out"
