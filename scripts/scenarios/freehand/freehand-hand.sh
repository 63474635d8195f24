#!/usr/bin/env bash
# The freehand LED tool worked by hand with real mouse events on the
# letter "O" (tests/fixtures/editor/letter-o.lm, a copy):
#   1-selected.png  the O opened and selected
#   2-tool.png      F2, the bar's smallest module picked
#   3-left.png      the pointer on the ring's left side: the preview module
#                   stands there across the stroke
#   4-bottom.png    the pointer on the ring's bottom: the preview follows
#   5-click.png     a click on the left side: a module is added there
#   6-run.png       a drag down the ring's right side: a run along it
#   7-undo.png      Undo: the run goes, the clicked module stays
#   zoom-*.png      the letter in 5, 6 and 7
# Fails when the preview does not follow the pointer, when the click adds
# nothing, when the drag draws nothing or when Undo leaves the run.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png
freehand_with_smallest_module
shot 2-tool.png

# The ring's middle on its left side, at its bottom and on its right side.
stroke=$((w / 12))
leftx=$((lx + stroke))
midy=$((ly + h / 2))
bottomx=$((lx + w / 2))
bottomy=$((ly + h - stroke))
rightx=$((lx + w - stroke))
# A square of 60 pixels around a point: "x y" -> the crop's size and corner.
around() { echo "60 60 $(($1 - 30)) $(($2 - 30))"; }

xdotool mousemove "$leftx" "$midy"
wait_idle
xdotool mousemove "$((leftx + 1))" "$midy"
shot 3-left.png
xdotool mousemove "$bottomx" "$bottomy"
wait_idle
xdotool mousemove "$bottomx" "$((bottomy + 1))"
shot 4-bottom.png
# The preview left the ring's left side and came to its bottom.
expect_pixels "$(differing "$out/3-left.png" "$out/4-bottom.png" $(around "$leftx" "$midy"))" -gt 20 \
  "pixels at the left side that changed when the pointer left" "the preview module did not follow the pointer"
expect_pixels "$(differing "$out/3-left.png" "$out/4-bottom.png" $(around "$bottomx" "$bottomy"))" -gt 20 \
  "pixels at the bottom that changed when the pointer came" "the preview module did not come to the pointer"

# A click on the left side adds a module there.
xdotool mousemove "$leftx" "$midy"
wait_idle
xdotool click 1
wait_idle 30
# The pointer off the letter, so that the preview stands elsewhere.
xdotool mousemove "$bottomx" "$bottomy"
shot 5-click.png
expect_pixels "$(differing "$out/4-bottom.png" "$out/5-click.png" $(around "$leftx" "$midy"))" -gt 20 \
  "pixels at the left side that the click changed" "the click added no module"

# A drag down the right side of the ring draws a run along it.
top=$((ly + h / 4))
xdotool mousemove "$rightx" "$top"
wait_idle
xdotool mousedown 1
for i in $(seq 1 20); do
  xdotool mousemove "$rightx" $((top + i * h / 40))
  sleep 0.1
done
xdotool mouseup 1
wait_idle 30
xdotool mousemove "$bottomx" "$bottomy"
shot 6-run.png
runbox="40 $((h / 2)) $((rightx - 20)) $top"
expect_pixels "$(differing "$out/5-click.png" "$out/6-run.png" $runbox)" -gt 40 \
  "pixels of the right side that the drag changed" "the drag drew no run"

# Undo (the toolbar's Undo button; the keyboard focus stayed in the bar's
# module combo) takes the run back; the clicked module stays.
xdotool mousemove 88 33 click 1
wait_idle 30
xdotool mousemove "$bottomx" "$((bottomy + 1))"
shot 7-undo.png
expect_pixels "$(differing "$out/5-click.png" "$out/7-undo.png" $runbox)" -lt 20 \
  "pixels of the right side that differ from before the drag after Undo" "Undo left the run"
n="$(differing "$out/4-bottom.png" "$out/7-undo.png" $(around "$leftx" "$midy"))"
[ "$n" -gt 20 ] || fail "Undo took the clicked module too"
box="$((w + 40))x$((h + 40))+$((lx - 20))+$((ly - 20))"
keep_zooms "$box" 5-click 6-run 7-undo
escape_and_exit
echo "screenshots in $out"
