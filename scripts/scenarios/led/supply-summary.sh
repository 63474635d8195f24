#!/usr/bin/env bash
# The shipped sample "Sample.lm" LEDized, then its statistics, a power
# supply placed and connected, and the summary:
#   1-stats.png     Edit | Select All, LED | Convert directly to LED, F6:
#                   the letters' statistics labels under the letters, on
#                   the dark sign blank, in black on a white ground
#   (the program started afresh on the sample)
#   2-ledized.png   Select All and LED | Convert directly to LED
#   3-placed.png    a supply from the "PS" pane's "+" dropped under the
#                   blank: it feeds nothing, and the info bar says how to
#                   connect it
#   4-pstool.png    a click on a module of the L (the LED Tools bar shows)
#                   and its "PS" button
#   5-assigned.png  a drag from a module of the L onto the supply: its
#                   label's load and its entry in the "PS" pane change,
#                   and the Summary tab lists the
#                   supply with its load under the table's totals
# Fails when a label's black text stands on the blank, when the info bar
# says nothing after the drop, or when the drag leaves the supply's label
# or the summary as they were.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

# Pixels of black text in a box "W H X Y" of a screenshot.
black_text() {
  convert "$1" -crop "${2}x${3}+${4}+${5}" +repage \
    -fx "(r < 0.16 && g < 0.16 && b < 0.16) ? 1 : 0" -format "%[fx:round(mean*w*h)]" info:
}
# Pixels of black text beside the blank's dark blue (within two pixels) in
# a box "W H X Y" of a screenshot: text drawn straight onto the blank.
black_on_blank() {
  convert "$1" -crop "${2}x${3}+${4}+${5}" +repage "$work/band.png"
  convert "$work/band.png" -fx "(b > 0.16 && r < 0.2 && g < 0.2 && b - r > 0.1) ? 1 : 0" \
    -morphology Dilate Disk:2 "$work/blank.png"
  convert "$work/band.png" -fx "(r < 0.16 && g < 0.16 && b < 0.16) ? 1 : 0" "$work/black.png"
  convert "$work/blank.png" "$work/black.png" -compose Multiply -composite \
    -format "%[fx:round(mean*w*h)]" info:
}

start "$layout"
menu e a
menu l c
xdotool mousemove 700 950
press_in "$window" F6
wait_idle 30
# The letters' red, and the labels below them down to the view's end: the
# shot is taken again until their text shows.
labels_shown() {
  convert "$out/1-stats.png" -crop 1300x800+70+130 +repage "$work/view.png"
  read -r w h x y < <(box_of "$work/view.png" "rgb(255,0,0)")
  [ "${w:-0}" -gt 100 ] || return 1
  below=$((130 + y + h + 4))
  [ "$(black_text "$out/1-stats.png" 1300 $((920 - below)) 70 "$below")" -gt 300 ]
}
shot_until 1-stats.png labels_shown
labels_shown || fail "no statistics labels under the letters after F6"
bad="$(black_on_blank "$out/1-stats.png" 1300 $((920 - below)) 70 "$below")"
echo "black text pixels on the dark blank under the letters: $bad"
[ "$bad" -lt 40 ] || fail "the statistics labels print black text on the dark blank"
kill -9 "$pid" 2>/dev/null || true
pid=""
sleep 1
# The second start as fresh as the first: the first one's settings (its
# side bars' places among them) are gone.
rm -rf "$LUMAFORM_DATA" "$HOME"
mkdir -p "$LUMAFORM_DATA" "$HOME"

start "$layout"
menu e a
menu l c
shot 2-ledized.png
# The "PS" pane's "+" (right bar, below its tabs), then the supply dropped
# under the blank.
add_supply_from_pane 1420 565
xdotool mousemove 600 860
sleep 0.5
xdotool mousemove 640 880
sleep 1
xdotool click 1
shot 3-placed.png
# The info bar's text: the hint is a long line across the bar.
read -r _ _ _ right _ < <(text_rows "$out/3-placed.png" 1500 20 0 978 | tail -1)
echo "the info bar's text ends at x ${right:-0}"
[ "${right:-0}" -gt 600 ] || fail "the info bar says nothing about connecting the supply"

# A module of the L selects its centre line; the LED Tools bar's "PS".
xdotool mousemove 238 461 click 1
wait_idle
xdotool mousemove 69 58 click 1
shot 4-pstool.png
summary_before="$(text_rows "$out/4-pstool.png" 175 370 1412 128 | wc -l)"
xdotool mousemove 265 469 mousedown 1
for p in "300 550" "400 700" "500 800" "600 870" "650 885" "657 887"; do
  # shellcheck disable=SC2086
  xdotool mousemove $p
  sleep 0.3
done
xdotool mouseup 1
shot 5-assigned.png
load="$(differing "$out/4-pstool.png" "$out/5-assigned.png" 200 45 560 865)"
echo "pixels of the supply's label that changed with the drag: $load"
[ "$load" -gt 30 ] || fail "the supply's label shows no load after the drag"
# The "PS" pane's entry of the supply shows its load too.
entry="$(differing "$out/4-pstool.png" "$out/5-assigned.png" 175 70 1412 598)"
echo "pixels of the pane's entry that changed with the drag: $entry"
[ "$entry" -gt 30 ] || fail "the power-supply pane still shows the supply unloaded"
summary_after="$(text_rows "$out/5-assigned.png" 175 370 1412 128 | wc -l)"
echo "summary rows: $summary_before before the drag, $summary_after after"
[ "$summary_after" -ge $((summary_before + 2)) ] ||
  fail "the summary does not list the supply with its load"
exit_without_saving
echo "screenshots in $out"
