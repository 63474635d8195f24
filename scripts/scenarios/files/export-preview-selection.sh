#!/usr/bin/env bash
# The export dialog's preview of a small drawing selected on the new
# layout's large page (4000 x 3000 mm): the metafile of a red square and a
# blue circle ("tests/fixtures/metafile/square-circle.emf", 2 x 1 inches)
# pasted from the X clipboard and placed, the square clicked, File > Export:
#   1-selected.png  View > Zoom All and a click on the square: it is the
#                   current object
#   2-dialog.png    the export dialog: "Selection Only" is ticked and the
#                   preview shows the square large, filling the preview's
#                   width, not a speck on a white page
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start
metafile_on_clipboard "$here/tests/fixtures/metafile/square-circle.emf"
paste_then_move 400 700 0-placing.png
xdotool click 1
wait_idle
menu v a
wait_idle
xdotool mousemove 700 450 click 5
sleep 0.5
park_shot 0-zoomed.png
convert "$out/0-zoomed.png" -crop 1250x780+100+150 +repage "$work/view.png"
read -r rw rh rx ry <<<"$(box_of "$work/view.png" "rgb(255,0,0)")"
[ "$rw" -gt 100 ] || fail "no red square after the paste"
xdotool mousemove $((rx + 100 + rw / 2)) $((ry + 150 + rh / 2)) click 1
wait_idle
shot 1-selected.png

menu f e
await_window_at dialog Export "File | Export opened no dialog" x y
w=$WIDTH h=$HEIGHT
# The pane's preview lies in the dialog's right part: the square, alone on
# the preview's page, is drawn across most of it.
red_in_preview() {
  convert "$out/2-dialog.png" -crop "360x420+$((x + w - 360))+$((y + 10))" +repage "$work/pane.png"
  read -r pw ph px py <<<"$(box_of "$work/pane.png" "rgb(255,0,0)")"
  echo "red in the preview: ${pw}x${ph}"
  [ "$pw" -gt 150 ] && [ "$pw" -lt 360 ]
}
shot_until 2-dialog.png red_in_preview
red_in_preview || fail "the preview does not show the selected square large"
# Square as drawn.
[ $((pw - ph)) -le 3 ] && [ $((ph - pw)) -le 3 ] || fail "the previewed square is ${pw}x${ph}"
press_in "$dialog" Escape
wait_idle
[ -z "$(other_window Export)" ] || fail "Escape left the export dialog open"
exit_without_saving
echo "screenshots in $out"
