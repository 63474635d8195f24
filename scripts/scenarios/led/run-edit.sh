#!/usr/bin/env bash
# The run edit tool of the "LED Tools" bar on the LEDized "O" of "LUMAFORM"
# ("tests/fixtures/led/lumaform.lm", a copy), whose two loops (the outer
# and the inner ring) are two runs:
#   1-ledized.png   Edit | Select All, LED | Convert directly to LED
#   2-selected.png  a click on the O's ring: the LED Tools bar shows
#   3-tool.png      the bar's "Runs" button: the run edit tool is current
#   4-opened.png    Shift+click on the inner ring's bottom: the ring opens,
#                   the modules placed anew on it
#   5-dragged.png   a drag from the outer ring's right to the inner ring's
#                   top, held: the rubber band and the inner ring marked red
#   6-rerouted.png  released: the outer ring cut and joined by a line to
#                   the inner one, one path, the modules placed along it
#   7-undone.png    Ctrl+Z: the two rings (two runs) of 4-opened.png again,
#                   their module marks where 4-opened.png shows them
# Fails when the opening, the rubber band, the reroute or the undo do not
# show, or when the module marks do not follow the reroute and its undo.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_lumaform_ledized 1-ledized.png

# The O, the word's sixth eighth, selected alone: its centre and the radii
# of its two rings.
select_lumaform_o "$out/1-ledized.png" 2-selected.png
echo "the O: centre $cx,$cy, rings of radius $ri and $r"
box="$((2 * r + 60)) $((2 * r + 60)) $((cx - r - 30)) $((cy - r - 30))"

# "Runs" is the bar's third button, left on its first row.
xdotool mousemove 99 57 click 1
wait_idle
park_shot 3-tool.png

xdotool mousemove "$cx" $((cy + ri)) sleep 0.3 keydown shift click 1 keyup shift
sleep 1
park_shot 4-opened.png
opened="$(differing "$out/3-tool.png" "$out/4-opened.png" $box)"
echo "$opened pixels changed by the opening"
[ "$opened" -gt 20 ] || fail "the Shift-click opened nothing"

# From the outer ring's right, its start node, to the top of the inner
# ring: the module is longer than the inner ring's radius, and the opening
# at its bottom leaves only the piece round its top.
xdotool mousemove $((cx + r - 1)) "$cy" sleep 0.3 mousedown 1
for d in 4 8 12 16; do
  xdotool mousemove $((cx + r - 1 - d * (r - 1) / 16)) $((cy - d * (ri - 1) / 16))
  sleep 0.2
done
sleep 0.5
import -window root "$out/5-dragged.png"
xdotool mouseup 1
wait_idle
park_shot 6-rerouted.png
band="$(differing "$out/4-opened.png" "$out/5-dragged.png" $box)"
echo "$band pixels of the rubber band and the red loop"
[ "$band" -gt 20 ] || fail "no rubber band or loop mark during the drag"
rerouted="$(differing "$out/4-opened.png" "$out/6-rerouted.png" $box)"
echo "$rerouted pixels changed by the reroute"
[ "$rerouted" -gt 20 ] || fail "the drag rerouted nothing"

xdotool key --window "$window" ctrl+z
shot 7-undone.png
# The bar's "# of Runs" box: the joined path's runs after the reroute, two
# again after Ctrl+Z, as after the opening.
runs="40 20 262 70"
[ "$(differing "$out/6-rerouted.png" "$out/7-undone.png" $runs)" -gt 5 ] ||
  fail "Ctrl+Z left the run count of the reroute"
[ "$(differing "$out/4-opened.png" "$out/7-undone.png" $runs)" -lt 5 ] ||
  fail "Ctrl+Z did not give the opened O's runs back"
# The module marks: moved by the reroute, back where the opening put them
# after Ctrl+Z.
moved="$(led_marks_differing "$out/4-opened.png" "$out/6-rerouted.png" $box)"
echo "$moved mark pixels moved by the reroute"
[ "$moved" -gt 20 ] || fail "the reroute did not move the module marks"
back="$(led_marks_differing "$out/4-opened.png" "$out/7-undone.png" $box)"
echo "$back mark pixels differ from the opened O after Ctrl+Z"
[ "$back" -lt 10 ] || fail "Ctrl+Z left the module marks of the reroute ($back pixels)"
left="$(differing "$out/3-tool.png" "$out/7-undone.png" $box)"
echo "$left pixels differ from the closed O after Ctrl+Z"
[ "$left" -gt 20 ] || fail "Ctrl+Z took back the opening too"
exit_without_saving
echo "screenshots in $out"
