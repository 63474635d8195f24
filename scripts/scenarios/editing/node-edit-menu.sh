#!/usr/bin/env bash
# Tools > Node Editing, the last row of the Tools menu, with the node edit
# tool on a picked node of the L (the shipped "Sample.lm", a copy):
#   0-start.png ... 3-node.png  as in node-edit-keys.sh: the node picked
#   4-tools.png        Tools, its last row (Node Editing) highlighted
#   5-node-editing.png the pop-up: twelve rows, those that need no pick (and
#                      Make End, which needs one) enabled, Limit Vector
#                      Editing to Selected Object unchecked
#   6-limited.png      the pop-up again after Limit Vector Editing was
#                      chosen: its row checked
#   7-exit.png         Exit Mode chosen: the pick is dropped, the node and
#                      its edge lose the pick's marks
#   8-neon-settings.png Neon Settings (row 1): the Options dialog on its
#                      sixth page (LED: the neon and LED module settings)
#   9-picked.png       the node picked again (the info bar: LINE ... Tan)
#   10-make-end.png    Make End (row 5): the info bar reads (End)
#   12-mirrored.png    Mirrored Shape End (2) (row 3) on the node picked
#                      again: the L mirrored left to right
#   14-border.png      Mirrored Border End (4) (row 4): mirrored top to
#                      bottom as well, the shape spread far to the right
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
pick_upper_left_node_of_l

# The rows of the pop-up in NAME (text_rows: top, bottom, left, right,
# darkest grey), its check-mark column left out.
node_rows() {
  text_rows "$out/$1" $((sw - 50)) $((sh - 4)) $((sx + 26)) $((sy + 2))
}
# Dark pixels in the check-mark column of the pop-up row given (its top and
# bottom), in NAME.
check_marks() {
  convert "$out/$1" -crop "22x$(($3 - $2 + 4))+$((sx + 2))+$(($2 - 2))" +repage -colorspace gray \
    -threshold 50% -negate -format "%[fx:round(mean*w*h)]" info:
}

open_node_editing 5-node-editing.png
node_rows 5-node-editing.png >"$work/rows.txt"
cat "$work/rows.txt"
[ "$(wc -l <"$work/rows.txt")" -eq 12 ] || fail "Node Editing shows other rows than its twelve"
convert "$out/5-node-editing.png" -crop "${sw}x${sh}+${sx}+${sy}" +repage -resize 200% \
  "$work/pop.png"
words="$(tesseract "$work/pop.png" - --psm 6 2>/dev/null | tr '\n' ' ')"
for row in "Neon Settings" "Generate Neon Tubes" "Make End" "Circle Cursor Larger" \
  "Limit Vector Editing" "Exit Mode"; do
  expect_words "$words" "$row" "the Node Editing pop-up"
done
# By the tool's rules: the rows that need no pick, and Make End with the
# node picked, enabled (rows 2-7, 11 and 12; the first is the highlighted
# row); the housing rows 8 to 10 greyed, for the L's corner node is no
# loop's start or end.
shade() { awk -v k="$1" 'NR == k { print $5 }' "$work/rows.txt"; }
for k in 2 3 4 5 6 7 11 12; do
  [ "$(shade "$k")" -lt 100 ] || fail "row $k of Node Editing is greyed with the node picked"
done
for k in 8 9 10; do
  [ "$(shade "$k")" -gt 150 ] || fail "housing row $k of Node Editing is enabled on a corner node"
done
read -r ltop lbottom _ < <(sed -n 11p "$work/rows.txt")
before="$(check_marks 5-node-editing.png "$ltop" "$lbottom")"
echo "dark pixels by Limit Vector Editing before: $before"

# Limit Vector Editing to Selected Object: Up twice from the pop-up's first
# row (round to Exit Mode, then up to it).
xdotool key Up Up Return
wait_idle
open_node_editing 6-limited.png
after="$(check_marks 6-limited.png "$ltop" "$lbottom")"
echo "dark pixels by Limit Vector Editing after: $after"
[ "$after" -gt $((before + 10)) ] || fail "Limit Vector Editing to Selected Object shows no check"

# Exit Mode (Up once, round to the last row): the pick goes, and with it
# the highlight along the picked left edge of the L.
xdotool key Up Return
wait_idle
xdotool mousemove 1500 950
edge() { differing "$out/3-node.png" "$out/7-exit.png" 8 300 $((nodex - 4)) $((nodey + 10)); }
dropped() { [ "$(edge)" -gt 100 ]; }
shot_until 7-exit.png dropped
d="$(edge)"
echo "Exit Mode changed $d pixels along the picked edge"
[ "$d" -gt 100 ] || fail "Exit Mode left the edge picked"
far="$(differing "$out/3-node.png" "$out/7-exit.png" 300 300 1000 600)"
[ "$far" -lt 40 ] || fail "Exit Mode changed the view far from the L ($far pixels)"

# Neon Settings (the pop-up's first row, highlighted as it opens): the
# options dialog on its page of neon and LED settings (the sixth, LED).
open_node_editing 8-pop.png
xdotool key Return
sheet="$(await_window Options)"
[ -n "$sheet" ] || fail "Neon Settings opened no \"Options\" window"
sleep 0.5
shot 8-neon-settings.png >/dev/null
words="$(window_words "$sheet" 8-neon-settings.png)"
echo "the options dialog reads: $words"
expect_words "$words" "LED Module Spacing" "the options dialog of Neon Settings"
expect_words "$words" "Packing Adjustment" "the options dialog of Neon Settings"
press_in "$sheet" Escape
await_closed Options "the \"Options\" window did not close"

# Make End (row 5) on the node picked again: the info bar names the
# picked edge an end.
xdotool mousemove "$nodex" "$nodey" click 1
shot 9-picked.png >/dev/null
expect_no_end="$(info_bar_words "$out/9-picked.png")"
echo "the info bar with the node picked: $expect_no_end"
grep -qF "(End)" <<<"$expect_no_end" && fail "the picked edge is an end before Make End"
open_node_editing 10-pop.png
xdotool key Down Down Down Down Return
wait_idle
xdotool mousemove 1500 950
ended() { grep -qF "(End)" <<<"$(info_bar_words "$out/10-make-end.png")"; }
shot_until 10-make-end.png ended
expect_words "$(info_bar_words "$out/10-make-end.png")" "(End)" "the info bar after Make End"

# Mirrored Shape End (2) (row 3) on the node picked again: the L is laid
# out again as a shape mirrored left to right about the foot's end (a
# second stem there, the space between filled).
in_l() { differing "$out/$1" "$out/$2" 300 360 $((nodex - 40)) $((nodey - 20)); }
# The node picked again (shot PICKED), row K of Node Editing chosen (the
# pop-up shot as POP), and the shape round the L shot as NAME: fails with
# the message given unless it changed: mirror_row K PICKED POP NAME MESSAGE.
mirror_row() {
  local k d
  xdotool mousemove "$nodex" "$nodey" click 1
  shot "$2" >/dev/null
  open_node_editing "$3"
  for ((k = 1; k < $1; k++)); do xdotool key Down; done
  xdotool key Return
  wait_idle
  xdotool mousemove 1500 950
  changed_round_l() { [ "$(in_l "$2" "$4")" -gt 5000 ]; }
  shot_until "$4" changed_round_l "$@"
  d="$(in_l "$2" "$4")"
  echo "row $1 changed $d pixels round the L"
  [ "$d" -gt 5000 ] || fail "$5"
}
mirror_row 3 11-picked.png 12-pop.png 12-mirrored.png "Mirrored Shape End (2) left the L as it was"
# Mirrored Border End (4) (row 4): mirrored top to bottom as well.
mirror_row 4 13-picked.png 14-pop.png 14-border.png "Mirrored Border End (4) left the shape as it was"

exit_without_saving
echo "screenshots in $out"
