#!/usr/bin/env bash
# The info bar, the LED Tools bar and the Object bar follow the layout and
# the selection, with real mouse and key events:
#   0-start.png      the program with an empty layout: the LED Tools bar's
#                    boxes empty, the info bar telling "0 Objects"
#   1-imported.png   File > Import of "tests/fixtures/pdf/square.pdf" (one
#                    green rectangle): it lands on the empty page at once
#   2-away.png       a click on the empty page: the info bar's line of the
#                    layout as a deselection writes it
#   3-selected.png   Edit > Select All: the imported group selected
#   4-ungrouped.png  Arrange > Ungroup All: nothing selected
#   5-away.png       a click on the empty page again
#   6-ledized.png    "tests/fixtures/led/lumaform.lm" opened, its letters
#                    LEDized (Edit > Select All, LED > Convert directly to
#                    LED)
#   6-led-bar.png    the first letter clicked: the LED Tools bar with its
#                    name and module counts
#   7-second.png     "data/layouts/Sample.lm" (no LED letters) opened
#   8-picked.png     the sample's L clicked: the Object bar with its X
#   9-nudged.png     five presses of the left arrow key
#   10-undone.png    Edit > Undo five times
#   11-redone.png    Edit > Redo five times
#   12-away.png      a click beside the letters
#   13-again.png     a click on the moved L's left edge
# Fails when the info bar after the import, or after Ungroup All, differs
# from the line a deselection writes; when the LED Tools bar keeps the
# figures of the layout opened before; when the Object bar's X or the info
# bar stay as they were after the nudges, do not come back with the five
# undo steps and go again with the five redo steps, or differ from what a
# new pick of the moved letter shows.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The left part of the info bar, where its line of the layout or of the
# selection starts, on either of its rows (below a bar of two rows, or of
# three); the mouse is parked right of it, so that the ruler's mark of the
# pointer is not in it either.
info_bar="600 44 70 103"
# The X box of the Object bar, and the boxes Name to Modules of the LED
# Tools bar.
x_box="56 22 412 45"
led_boxes="470 28 0 66"

# Pixels that differ between two screenshots in a box "W H X Y".
differ() {
  local a="$1" b="$2" w h x y
  read -r w h x y <<<"$3"
  differing "$out/$a" "$out/$b" "$w" "$h" "$x" "$y"
}
# Fails unless the two screenshots show the same in the box.
same() {
  local n
  n="$(differ "$1" "$2" "$3")"
  echo "$4: $n pixels differ between $1 and $2"
  [ "${n%%.*}" -eq 0 ] || fail "$4: $1 and $2 differ"
}
# Fails unless the two screenshots differ in the box.
changed() {
  local n
  n="$(differ "$1" "$2" "$3")"
  echo "$4: $n pixels changed from $1 to $2"
  [ "${n%%.*}" -gt 0 ] || fail "$4: $2 shows what $1 showed"
}
# Clicks an item of the Edit menu by its row (the Undo and Redo items'
# texts name the step, without a mnemonic).
undo_row=29
redo_row=51
edit_item() {
  open_menu e || fail "the Edit menu did not open"
  sleep 0.3
  xdotool mousemove 100 "$1" click 1
  wait_idle
}
park() {
  # Through the view right of the crops first: the rulers mark the last
  # place the pointer had in the view, which is then outside them too.
  xdotool mousemove 1200 880
  sleep 0.3
  xdotool mousemove 1500 950
  sleep 0.5
}
# File > Open of a layout, with No to the question whether the open one is
# to be saved.
open_layout() {
  file_dialog Open "$1" f o
  local question=""
  for _ in $(seq 1 20); do
    question="$(other_window)"
    [ -z "$question" ] || break
    sleep 0.5
  done
  [ -z "$question" ] || press_in "$question" alt+n
  wait_idle 60
  [ -z "$(other_window)" ] || fail "opening $1 left a window open"
}

start
park
shot 0-start.png

# The first artwork of a layout lands at once: the info bar counts it.
file_dialog Import "$here/tests/fixtures/pdf/square.pdf" f i
wait_idle
[ -z "$(other_window)" ] || fail "the import left a window open"
park
shot 1-imported.png
changed 0-start.png 1-imported.png "$info_bar" "the info bar after the import"
xdotool mousemove 900 400 click 1
wait_idle
park
shot 2-away.png
same 1-imported.png 2-away.png "$info_bar" "the info bar after the import"

# Select All, then Ungroup All: nothing is selected, and the info bar says
# so.
menu e a
park
shot 3-selected.png
changed 2-away.png 3-selected.png "$info_bar" "the info bar of the selection"
menu a l
park
shot 4-ungrouped.png
xdotool mousemove 900 400 click 1
wait_idle
park
shot 5-away.png
same 4-ungrouped.png 5-away.png "$info_bar" "the info bar after Ungroup All"

# An LED letter's figures on the LED Tools bar, then another layout.
layout="$work/lumaform.lm"
cp "$here/tests/fixtures/led/lumaform.lm" "$layout"
open_layout "$layout"
menu e a
menu l c
park
shot 6-ledized.png
convert "$out/6-ledized.png" -crop 1300x880+70+70 +repage "$work/view.png"
read -r w h x y < <(box_of "$work/view.png" "rgb(200,30,30)")
[ "$w" -gt 100 ] || fail "no red letters on the screen"
row=$((y + h / 2))
hit="$(convert "$work/view.png" -crop "$((w / 8))x1+${x}+${row}" txt:- |
  awk -F'[,: ]+' '!found && /#C[4-C]1[A-F]1[A-F]/ {print $1; found = 1}')"
[ -n "$hit" ] || fail "no red pixel on the first letter's middle row"
xdotool mousemove 1200 900 click 1
wait_idle
xdotool mousemove $((70 + x + hit)) $((70 + row)) click 1
wait_idle
park
shot 6-led-bar.png
changed 0-start.png 6-led-bar.png "$led_boxes" "the LED Tools bar of the LED letter"

sample="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$sample"
open_layout "$sample"
park
shot 7-second.png
same 0-start.png 7-second.png "$led_boxes" "the LED Tools bar of a layout without LED letters"

# The sample's L picked and nudged five times: the Object bar's X and the
# info bar follow each step, as a new pick of the moved letter shows them.
find_l "$out/7-second.png"
stem=$((70 + x + hit))
mid=$((70 + row))
xdotool mousemove "$stem" "$mid" click 1
wait_idle
park
shot 8-picked.png
for _ in 1 2 3 4 5; do
  xdotool key --window "$window" Left
  sleep 0.3
done
shot 9-nudged.png
changed 8-picked.png 9-nudged.png "$x_box" "the Object bar's X after the nudges"
changed 8-picked.png 9-nudged.png "$info_bar" "the info bar after the nudges"

# Each nudge is one undo step: five of them put the L and the bars back,
# five redo steps move them again.
for _ in 1 2 3 4 5; do edit_item "$undo_row"; done
park
shot 10-undone.png
same 8-picked.png 10-undone.png "$x_box" "the Object bar's X after five undo steps"
same 8-picked.png 10-undone.png "$info_bar" "the info bar after five undo steps"
for _ in 1 2 3 4 5; do edit_item "$redo_row"; done
park
shot 11-redone.png
same 9-nudged.png 11-redone.png "$x_box" "the Object bar's X after five redo steps"
same 9-nudged.png 11-redone.png "$info_bar" "the info bar after five redo steps"

# A new pick of the moved L shows what the bars showed after the nudges.
xdotool mousemove 1000 880 click 1
wait_idle
park
shot 12-away.png
# Each press moved the L by five window pixels (the default nudge): its
# left edge is picked where it went.
xdotool mousemove $((stem - 25)) "$mid" click 1
wait_idle
park
shot 13-again.png
same 9-nudged.png 13-again.png "$x_box" "the Object bar's X after the nudges"
same 9-nudged.png 13-again.png "$info_bar" "the info bar after the nudges"

exit_without_saving
echo "screenshots in $out"
