#!/usr/bin/env bash
# Colour vectorizing of a placed bitmap: "tests/fixtures/bitmaps/logo.png"
# (a red disc and a blue bar on white) scaled up, imported, placed and
# selected:
#   1-bitmap-bar.png  the bitmap bar of the selected bitmap
#   2-vectorize.png   its Vectorize button: the Vectorize bar, white (the
#                     bitmap's edge colour) already in its colour strip, the
#                     bitmap's selection marks gone so that they are not
#                     picked
#   3-picked.png      clicks on the red disc and the blue bar: three colours
#                     in the strip
#   3-styles.png      the bar's Settings: the image style dialog, folded to
#                     its list of styles (closed again with Escape)
#   4-traced.png      the bar's Vectorize: the traced outlines under the
#                     bitmap, which is 60 % transparent on top of them
#   5-moved.png       the bitmap dragged down: the red and blue outlines
#                     stay where it was
#   6-undone.png      Undo of the move and one Undo more: the bitmap as it
#                     was before the trace
#   7-nothing-left.png the bitmap dragged down again: no outline is left
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
photo="$work/logo.png"
convert "$here/tests/fixtures/bitmaps/logo.png" -scale 1000% -units PixelsPerInch -density 150 \
  "PNG32:$photo"
click_x=700
click_y=560

start
import_picture_selected "$photo" "$click_x" "$click_y"
shot 1-bitmap-bar.png
# The bitmap bar's Vectorize button.
xdotool mousemove 1169 58 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 2-vectorize.png
# The red disc and the blue bar as the view shows them (the colour strip
# on the bar and the palette on the right left out).
convert "$out/2-vectorize.png" -crop 1150x785+150+140 +repage "$work/view2.png"
read -r rw rh rx ry <<<"$(box_of "$work/view2.png" "rgb(220,40,30)")"
read -r bw bh bx by <<<"$(box_of "$work/view2.png" "rgb(30,60,220)")"
echo "red ${rw}x${rh} at $rx,$ry; blue ${bw}x${bh} at $bx,$by"
[ "$rw" -gt 10 ] && [ "$bw" -gt 10 ] || fail "the bitmap does not show"
# The black handle squares around the bitmap: its dark pixels, in screen
# pixels.
marks_near() {
  convert "$1" -crop "$((bx + bw - rx + 80))x$((rh + 80))+$((150 + rx - 40))+$((140 + ry - 40))" \
    +repage -colorspace gray -threshold 20% -negate -format "%[fx:round(mean*w*h)]" info:
}
before="$(marks_near "$out/1-bitmap-bar.png")"
after="$(marks_near "$out/2-vectorize.png")"
# (The marks of the selected bitmap may not be drawn yet on the first shot.)
echo "handle pixels around the bitmap: $before selected, $after with the pick tool"
[ "$after" -lt 10 ] || fail "the pick tool left the bitmap's selection marks on it"
xdotool mousemove "$((150 + rx + rw / 2))" "$((140 + ry + rh / 2))" click 1
wait_idle
xdotool mousemove "$((150 + bx + bw / 2))" "$((140 + by + bh / 2))" click 1
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 3-picked.png
convert "$out/3-picked.png" -crop 200x20+640+48 +repage "$work/strip.png"
[ "$(box_of "$work/strip.png" "rgb(30,60,220)" | cut -d' ' -f1)" -gt 5 ] ||
  fail "the blue bar's colour is not in the strip"
# The bar's Settings button: the image style dialog, folded to its list,
# the current style selected; Cancel closes it.
xdotool mousemove 895 57 click 1
styles="$(await_window "Vectorize")"
[ -n "$styles" ] || fail "Settings opened no style dialog"
shot 3-styles.png
press_in "$styles" Escape
for _ in $(seq 1 20); do
  [ -z "$(other_window "Vectorize")" ] && break
  sleep 0.5
done
[ -z "$(other_window "Vectorize")" ] || fail "Cancel did not close the style dialog"
# The bar's Vectorize button: the process dialog comes and goes.
xdotool mousemove 965 57 click 1
wait_idle 30
xdotool mousemove 1500 950
wait_idle 60
shot 4-traced.png
convert "$out/4-traced.png" -crop 1150x785+150+140 +repage "$work/view4.png"
changed="$(differing "$out/3-picked.png" "$out/4-traced.png" 400 300 500 380)"
echo "pixels changed by the trace: $changed"
[ "$changed" -gt 200 ] || fail "Vectorize changed nothing on the layout"
# The bitmap (on top) dragged down: the traced outlines stay where it was.
cx=$((150 + rx + rw / 2))
cy=$((140 + ry + rh / 2))
xdotool mousemove "$cx" "$cy" click 1
wait_idle
xdotool mousemove "$cx" "$cy" sleep 0.3 mousedown 1 sleep 0.3 mousemove "$cx" "$((cy + 100))" \
  sleep 0.3 mousemove "$cx" "$((cy + 250))" sleep 0.3 mouseup 1
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 5-moved.png
# The old place of the disc, in screen pixels.
old_place() {
  count_of "$1" "rgb(220,40,30)" "$((rw + 20))" "$((rh + 20))" "$((150 + rx - 10))" \
    "$((140 + ry - 10))"
}
stayed="$(old_place "$out/5-moved.png")"
echo "red where the disc was: $stayed pixels (before: $(old_place "$out/2-vectorize.png"))"
[ "$stayed" -gt 500 ] || fail "no traced red disc stayed where the bitmap was"
# Undo the move, then the trace: one step takes every outline away.
xdotool key ctrl+z
wait_idle
xdotool key ctrl+z
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 6-undone.png
undone="$(differing "$out/1-bitmap-bar.png" "$out/6-undone.png" 400 300 500 380)"
echo "pixels that differ from before the trace: $undone"
[ "$undone" -lt 100 ] || fail "Undo did not take the trace back"
# The bitmap dragged down again: nothing is left where it was.
xdotool mousemove "$cx" "$cy" click 1
wait_idle
xdotool mousemove "$cx" "$cy" sleep 0.3 mousedown 1 sleep 0.3 mousemove "$cx" "$((cy + 100))" \
  sleep 0.3 mousemove "$cx" "$((cy + 250))" sleep 0.3 mouseup 1
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 7-nothing-left.png
left="$(old_place "$out/7-nothing-left.png")"
echo "red left at the old place: $left"
[ "$left" -lt 20 ] || fail "outlines were left after Undo"
exit_without_saving
echo "screenshots in $out"
