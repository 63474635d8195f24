#!/usr/bin/env bash
# The force-directed placement of the freehand LED tool ("Mag Pop") on the
# letter "O" (tests/fixtures/editor/letter-o.lm, a copy), in the developer
# mode that shows the "Beta Internal" menu:
#   1-selected.png  the O opened and selected
#   2-round.png     F2, the smallest module, Shift+Q: the O populated
#   3-menu.png      the "Beta Internal" menu opened on the menu bar
#   4-dialog.png    its item "Force": the "Use the Force, Luke" dialog
#   5-selected.png  the dialog's "Apply" clicked: with nothing selected,
#                   every module selected and none moved
#   6-applied.png   "Apply" again: the modules moved
#   7-undo.png      Ctrl+Z: the modules back as in 5-selected.png
#   zoom-*.png      the letter in 2, 5, 6 and 7
# Fails when the dialog does not open, when "Apply" moves nothing inside
# the letter, or when Ctrl+Z does not restore the picture.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png
freehand_with_smallest_module
xdotool mousemove 300 300 click 1
wait_idle
letter="$((w + 120)) $((h + 160)) $((lx - 60)) $((ly - 80))"
zoom() { convert "$out/$1.png" -crop "$((w + 120))x$((h + 160))+$((lx - 60))+$((ly - 80))" +repage "$out/zoom-$1.png"; }
xdotool key shift+q
wait_idle 30
park_shot 2-round.png
zoom 2-round

# "Beta Internal" has no mnemonic: it is clicked on the menu bar (left of
# "Beta 2"); "Force" is its sixth item.
xdotool mousemove 470 8 click 1
shot 3-menu.png
xdotool mousemove 470 $((32 + 5 * 22)) click 1
dialog="$(await_window "Use the Force, Luke")"
[ -n "$dialog" ] || fail "Beta Internal | Force opened no dialog"
# Clear of the letter, in the page's lower left.
xdotool windowmove "$dialog" 80 520
shot 4-dialog.png
# "Apply" is the dialog's first button, under its edit boxes. With nothing
# selected the first Mag Pop only selects every module; the second moves
# them.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
apply() {
  xdotool mousemove $((X + 50)) $((Y + 244)) click 1
  wait_idle 30
  xdotool mousemove 1500 950
}
apply
shot 5-selected.png
zoom 5-selected
apply
shot 6-applied.png
zoom 6-applied
expect_pixels "$(differing "$out/5-selected.png" "$out/6-applied.png" $letter)" -gt 100 \
  "letter pixels that the second Apply changed" "Apply moved no module"

xdotool windowfocus --sync "$window" || true
xdotool mousemove 300 300
key_shot ctrl+z 30 7-undo.png xdotool mousemove 1500 950
zoom 7-undo
# The modules' LED marks (blue) stand where they stood before the second
# Apply; the outlines around them are redrawn from the restored modules.
marks() {
  convert "$out/$1.png" -crop "$((w + 120))x$((h + 160))+$((lx - 60))+$((ly - 80))" +repage \
    -fuzz 15% -fill black +opaque "rgb(0,80,255)" -fill white -opaque "rgb(0,80,255)" "$work/$1-marks.png"
}
marks 5-selected
marks 6-applied
marks 7-undo
moved="$(compare -metric AE "$work/5-selected-marks.png" "$work/6-applied-marks.png" null: 2>&1 || true)"
n="$(compare -metric AE "$work/5-selected-marks.png" "$work/7-undo-marks.png" null: 2>&1 || true)"
echo "LED mark pixels moved by Apply: $moved; differing from before Apply after Ctrl+Z: $n"
[ "$moved" -gt 20 ] || fail "Apply moved no LED mark ($moved pixels)"
[ "$n" -le 5 ] || fail "Ctrl+Z did not restore the modules ($n pixels)"
exit_without_saving
echo "screenshots in $out"
