#!/usr/bin/env bash
# The Import dialog of a PDF logo handed to the program on its command line
# ("tests/fixtures/pdf/logo.pdf": a red circle left, a blue "CutContour"
# square right), with its preview and a box dragged over the circle:
#   0-preview.png    the dialog as it opens: the logo's page drawn fitted
#                    into the preview pane, with the page row and counts
#   1-dragging.png   the box being dragged over the circle: the preview
#                    outside the box darkened
#   2-imported.png   after Import: the circle alone on the layout (the box
#                    left the square out)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
logo="$work/logo.pdf"
cp "$here/tests/fixtures/pdf/logo.pdf" "$logo"

start_until=(window_came Import)
start "$logo"
dialog="$(await_window Import)"
[ -n "$dialog" ] || fail "the handed-over PDF opened no Import dialog"
wait_idle 30
window_geometry "$dialog"
shot 0-preview.png
# The preview pane (200..548, 12..252 in the dialog) shows the red circle
# and the blue square.
red="$(count_of "$out/0-preview.png" "rgb(219,41,31)" 348 240 $((dx + 200)) $((dy + 12)))"
blue="$(count_of "$out/0-preview.png" "rgb(31,61,219)" 348 240 $((dx + 200)) $((dy + 12)))"
echo "preview: $red red, $blue blue pixels"
[ "$red" -gt 1000 ] || fail "the preview shows no red circle"
[ "$blue" -gt 100 ] || fail "the preview shows no blue square"
convert "$out/0-preview.png" -crop "348x240+$((dx + 200))+$((dy + 12))" +repage "$work/pane.png"
read -r cw ch cx cy <<<"$(box_of "$work/pane.png" "rgb(219,41,31)")"
cx=$((cx + dx + 200))
cy=$((cy + dy + 12))
echo "circle in the preview: ${cw}x${ch} at $cx,$cy"
[ "$cw" -gt 50 ] && [ "$cw" -lt 200 ] || fail "the circle in the preview is not of its size"

# A box from just above and left of the circle to just below and right of
# it, short of the square.
x0=$((cx - 8))
y0=$((cy - 8))
x1=$((cx + cw + 10))
y1=$((cy + ch + 8))
xdotool mousemove "$x0" "$y0" sleep 0.3 mousedown 1 sleep 0.3 mousemove $(((x0 + x1) / 2)) \
  $(((y0 + y1) / 2)) sleep 0.3 mousemove "$x1" "$y1"
sleep 0.5
shot 1-dragging.png
xdotool mouseup 1
sleep 0.5
# Inside the box the circle keeps its red; outside, the square is darkened.
red_box="$(count_of "$out/1-dragging.png" "rgb(219,41,31)" "$cw" "$ch" "$cx" "$cy")"
blue_left="$(count_of "$out/1-dragging.png" "rgb(31,61,219)" 348 240 $((dx + 200)) $((dy + 12)))"
dark_blue="$(count_of "$out/1-dragging.png" "rgb(15,30,109)" 348 240 $((dx + 200)) $((dy + 12)))"
echo "while dragging: $red_box red in the box, $blue_left blue and $dark_blue darkened blue"
[ "$red_box" -gt $((red / 2)) ] || fail "the circle inside the box is not shown as it was"
[ "$blue_left" -lt 20 ] && [ "$dark_blue" -gt 100 ] || fail "the square outside the box is not darkened"

press_in "$dialog" Return
wait_idle 30
[ -z "$(other_window Import)" ] || fail "the Import dialog stayed open"
# No cut-contour question: the square was not imported.
[ -z "$(other_window)" ] || fail "the import asked a question"
menu v a
park_shot 2-imported.png
red_layout="$(count_of "$out/2-imported.png" "rgb(219,41,31)" 1270 780 100 150)"
blue_layout="$(count_of "$out/2-imported.png" "rgb(31,61,219)" 1270 780 100 150)"
echo "layout: $red_layout red, $blue_layout blue pixels"
[ "$red_layout" -gt 1000 ] || fail "the circle was not imported"
[ "$blue_layout" -lt 20 ] || fail "the square was imported although the box left it out"

exit_without_saving
echo "screenshots in $out"
