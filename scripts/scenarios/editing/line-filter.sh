#!/usr/bin/env bash
# View > Display > Show Vector Handles, Tools > Line Filter and Tools >
# In/Outline on a filled square whose sides are each three collinear lines
# ("tests/fixtures/editor/split-square.lm", a copy), with real mouse and
# keys:
#   1-selected.png  the square opened and selected; the info bar reads
#                   "12 lines"
#   2-display.png   View > Display opened: Show Vector Handles checked (a
#                   layout shows them from the start)
#   3-handles.png   Show Vector Handles chosen: the markers of the
#                   square's twelve nodes drawn along its edges
#   4-display.png   View > Display again: Show Vector Handles unchecked
#   5-filtered.png  Tools > Line Filter: the collinear lines merged, the
#                   info bar reads
#                   "5 Vectors ... 4 lines" and the square is drawn as before
#   6-inoutline.png Tools > In/Outline: the Outline bar above the view
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/split-square.lm"
cp "$here/tests/fixtures/editor/split-square.lm" "$layout"
fill="rgb(192,64,32)"
# The info bar's figures: its text left of the fill swatch.
info_bar() { convert "$1" -crop 900x16+70+106 +repage "$work/$2"; }
# View > Display opened and shot; the display pop-up's box.
display_menu() {
  open_menu v || fail "the View menu did not open"
  xdotool key Up Right
  sleep 0.5
  shot "$1" >/dev/null
  xdotool key Escape Escape Escape
  wait_idle
}
start "$layout"
shot 0-start.png
find_o "$out/0-start.png"
xdotool mousemove $((lx + w / 2)) $((ly + h / 2)) click 1
wait_idle
shot 1-selected.png
find_o "$out/1-selected.png"
ring="$((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20))"

display_menu 2-display.png
menu v Up Right Down Down Down Down Down Down Down Down Down Down Down Return
xdotool mousemove 1500 950
wait_idle
shot 3-handles.png
# The node markers are drawn inverted over the letter's edges.
marks="$(differing "$out/1-selected.png" "$out/3-handles.png" $ring)"
echo "pixels changed by Show Vector Handles: $marks"
[ "$marks" -gt 150 ] || fail "Show Vector Handles drew no node markers"
display_menu 4-display.png
# Only the check mark of Show Vector Handles differs between the pop-ups'
# check columns (the letter under the pop-up changed too).
for f in 2-display 4-display; do
  convert "$out/$f.png" -crop 40x420+300+530 +repage "$work/$f-checks.png"
done
read -r cw ch cx cy < <(changed_box "$work/2-display-checks.png" "$work/4-display-checks.png")
echo "what differs between the two check columns: ${cw}x${ch} at $cx,$cy"
[ "$cw" -gt 4 ] && [ "$cw" -lt 30 ] && [ "$ch" -gt 4 ] && [ "$ch" -lt 30 ] ||
  fail "the check mark of Show Vector Handles did not change (${cw}x${ch})"

# Tools > Line Filter (clicked in the Tools pop-up: it has no mnemonic).
info_bar "$out/4-display.png" info-before.png
open_menu t || fail "the Tools menu did not open"
sleep 0.3
shot 5-tools.png >/dev/null
xdotool mousemove 280 786 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle
# The info bar shows the filtered square's figures at once.
shot 5-filtered.png
info_bar "$out/5-filtered.png" info-after.png
bar="$(compare -metric AE -fuzz 4% "$work/info-before.png" "$work/info-after.png" null: 2>&1 || true)"
echo "pixels of the info bar changed by Line Filter: $bar"
[ "$bar" -gt 20 ] || fail "Line Filter left the letter's figures on the info bar as they were"
filtered="$(differing "$out/3-handles.png" "$out/5-filtered.png" $ring)"
echo "pixels of the letter changed by Line Filter: $filtered"
[ "$filtered" -gt 100 ] || fail "Line Filter did not change the letter"
find_o "$out/5-filtered.png"
[ "$w" -gt 470 ] && [ "$h" -gt 470 ] || fail "the square is not drawn whole after Line Filter"

# Tools > In/Outline: the outline tool with its bar.
open_menu t || fail "the Tools menu did not open"
sleep 0.3
xdotool mousemove 280 498 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 6-inoutline.png
bar="$(differing "$out/5-filtered.png" "$out/6-inoutline.png" 1300 30 0 42)"
echo "the bar row changed $bar pixels"
[ "$bar" -gt 500 ] || fail "In/Outline showed no Outline bar"
exit_without_saving
echo "screenshots in $out"
