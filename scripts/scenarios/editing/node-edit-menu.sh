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
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
pick_upper_left_node_of_l

# Opens Tools > Node Editing by keys (Up from the Tools menu's first row to
# its last, Right into the pop-up), shooting the Tools menu as 4-tools.png
# and the pop-up as NAME; sets the pop-up's box: sw sh sx sy.
open_node_editing() {
  xdotool mousemove 1500 950
  wait_idle
  open_menu t || fail "the Tools menu did not open"
  xdotool key Up
  sleep 0.5
  shot 4-tools.png >/dev/null
  xdotool key Right
  opened() {
    read -r sw sh sx sy < <(changed_box "$out/4-tools.png" "$out/$1")
    [ "${sh:-0}" -gt 200 ]
  }
  shot_until "$1" opened "$1"
  read -r sw sh sx sy < <(changed_box "$out/4-tools.png" "$out/$1")
  echo "the Node Editing pop-up: ${sw}x${sh} at $sx,$sy"
  [ "${sh:-0}" -gt 200 ] || fail "Tools > Node Editing opened no pop-up"
}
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

exit_without_saving
echo "screenshots in $out"
