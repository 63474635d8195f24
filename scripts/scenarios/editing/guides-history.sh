#!/usr/bin/env bash
# Guides at the selection and the undo history pane, on the letter "O"
# ("tests/fixtures/editor/letter-o.lm"):
#   1-selected.png  the letter selected
#   2-layoutbar.png the frame's context menu, Toolbars > Layout: the Layout
#                   bar with its guide buttons, the vertical and horizontal
#                   centre last
#   3-guides.png    its Left Edge Guide, Top Edge Guide and Horizontal
#                   Center Guide buttons: a guide along the selection's left
#                   edge, one along its top and one across its middle
#   4-history.png   the history button of the Standard bar: the History
#                   pane lists the selections and the two guides
#   5-back.png      a click on the pane's first entry: the page as before
#                   the guides, the later entries grey
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_letter_o_selected 1-selected.png
# The frame's context menu, on the free end of the toolbar row; its
# entries are the bars, Layout the third. The keys wait for the pop-up.
before="$(visible_windows)"
xdotool mousemove 1200 31 click 3
for _ in $(seq 1 50); do
  [ "$(visible_windows)" -gt "$before" ] && break
  sleep 0.1
done
sleep 0.3
xdotool key Down Down Down Return
shot 2-layoutbar.png
# The new bar: what changed above the view.
read -r bw bh bx by < <(compare -fuzz 4% "$out/1-selected.png" "$out/2-layoutbar.png" \
  -compose src -highlight-color white -lowlight-color black - 2>/dev/null |
  convert - -crop 1600x200+0+0 +repage -format "%@\n" info: | sed 's/[x+]/ /g')
echo "the Layout bar: ${bw}x${bh} at $bx,$by"
[ "${bw:-0}" -gt 200 ] || fail "no Layout bar came"
# Its last six buttons put guides at the selection's left, top, right and
# bottom edges, its vertical centre and its horizontal centre.
bxr=$((bx + bw))
bmid=$((by + bh / 2))
xdotool mousemove $((bxr - 128)) "$bmid" click 1
wait_idle
xdotool mousemove $((bxr - 104)) "$bmid" click 1
wait_idle
xdotool mousemove $((bxr - 8)) "$bmid" click 1
wait_idle
# Pixels changed from the picture before the guides, in a thin column
# through the letter's left edge above it and a thin row through its top
# left of it (the guides' dotted lines; nothing else is drawn there).
guide_pixels() {
  echo "$(($(differing "$out/2-layoutbar.png" "$1" 7 $((ly - 200)) $((lx - 3)) 180) + \
    $(differing "$out/2-layoutbar.png" "$1" $((lx - 200)) 9 100 $((ly - 6)))))"
}
# The same in a thin row through the letter's middle, left of it.
middle_pixels() {
  differing "$out/2-layoutbar.png" "$1" $((lx - 200)) 9 100 $((ly + h / 2 - 4))
}
find_o "$out/2-layoutbar.png"
guides_shown() { [ "$(guide_pixels "$out/3-guides.png")" -gt 100 ]; }
shot_until 3-guides.png guides_shown
count="$(guide_pixels "$out/3-guides.png")"
echo "guide pixels: $count"
[ "$count" -gt 100 ] || fail "no guides at the selection's left and top edges"
middle="$(middle_pixels "$out/3-guides.png")"
echo "guide pixels across the letter's middle: $middle"
[ "$middle" -gt 40 ] || fail "no guide across the selection's middle"
# Nor one a little above or below it: the guide crosses the middle itself.
off="$(differing "$out/2-layoutbar.png" "$out/3-guides.png" $((lx - 200)) 9 100 $((ly + h / 2 - 24)))"
[ "$off" -lt 10 ] || fail "the centre guide stands above the selection's middle"
# The Standard bar's history button (after the layers button).
xdotool mousemove 241 31 click 1
wait_idle
# The pane's entries: the box of dark text in the pane below its tabs
# (sets tw, th, tx, ty).
entries() {
  read -r tw th tx ty < <(convert "$out/4-history.png" -crop 170x140+1420+556 +repage \
    -colorspace gray -threshold 50% -negate -format "%@\n" info: | sed 's/[x+]/ /g')
  [ "${th:-0}" -gt 40 ]
}
shot_until 4-history.png entries
entries || true
[ "$th" -gt 40 ] || fail "the History pane lists fewer than three entries"
xdotool mousemove $((1420 + tx + 30)) $((556 + ty + 6)) click 1
wait_idle
guides_gone() { [ "$(guide_pixels "$out/5-back.png")" -lt 20 ]; }
shot_until 5-back.png guides_gone
count="$(guide_pixels "$out/5-back.png")"
echo "guide pixels after the first entry: $count"
[ "$count" -lt 20 ] || fail "the guides are still there after going back to the first entry"
[ "$(middle_pixels "$out/5-back.png")" -lt 10 ] ||
  fail "the centre guide is still there after going back to the first entry"
# The first entry's text stays black, the later ones turn grey.
darkest() {
  convert "$out/5-back.png" -crop "140x12+$((1420 + tx))+$((556 + ty + $1 - 2))" +repage \
    -format "%[fx:int(minima.r*255)]\n" info:
}
first="$(darkest 0)"
later="$(darkest $((th - 10)))"
echo "darkest text of the first and the last entry: $first, $later"
[ "$first" -lt 40 ] && [ "$later" -gt 60 ] || fail "the undone entries are not grey"
exit_without_saving
echo "screenshots in $out"
