#!/usr/bin/env bash
# The keys of the vector edit tool and its context menu on a picked node
# (the shipped "Sample.lm", a copy):
#   0-start.png    the sample as it opens
#   1-tool.png     the toolbox's node-editing button clicked: the tool runs
#   2-letter.png   a click on the L's left edge: its node markers show
#   3-node.png     a click on the L's upper-left node: the node is picked
#   4-arc.png      A: the picked edge bows out into an arc (the info bar
#                  reads ARC)
#   5-line.png     L: the edge is a line again, the L as it was (LINE)
#   6-delete.png   D: delete mode, its hint reads MODAL DELETE ... <D>=Quit
#   7-deleted.png  a click on the node: its edge is deleted, the L's stem
#                  cut by a slanted edge (the L's centre line shows where
#                  the fill was)
#   8-edit.png     D again: the tool edits again (VECTOR EDIT)
#   9-back.png     Ctrl+Z: the edge is back, the L as it was
#   10-menu.png    a double click on the node: the context menu, its rows
#                  Insert, To Line (greyed), To Arc, ..., Delete
# (A right click is the editor's zoom click; the menu opens on a double
# click or the editor's context-menu request.)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
pick_upper_left_node_of_l

# The hint line at the foot of the window and the info bar above the view.
hint_words() {
  convert "$1" -crop 700x22+0+976 +repage -resize 300% -colorspace gray -threshold 60% \
    "$work/hint.png"
  tesseract "$work/hint.png" - --psm 7 2>/dev/null | tr '\n' ' '
}
info_words() {
  convert "$1" -crop 1300x24+60+$((top - 24)) +repage -resize 300% -colorspace gray \
    -threshold 60% "$work/info.png"
  tesseract "$work/info.png" - --psm 7 2>/dev/null | tr '\n' ' '
}
# Pixels round the node that differ from the shot given.
round_node() {
  differing "$out/3-node.png" "$out/$1" 300 300 $((nodex - 150)) $((nodey - 150))
}

xdotool key --window "$window" a
bowed() { [ "$(round_node 4-arc.png)" -gt 40 ]; }
shot_until 4-arc.png bowed
d="$(round_node 4-arc.png)"
echo "A changed $d pixels round the node"
[ "$d" -gt 40 ] || fail "A left the picked line as it was"
expect_words "$(info_words "$out/4-arc.png")" "ARC" "the info bar after A"

xdotool key --window "$window" l
straight() { [ "$(round_node 5-line.png)" -lt 40 ]; }
shot_until 5-line.png straight
d="$(round_node 5-line.png)"
echo "after L $d pixels round the node differ from the pick"
[ "$d" -lt 40 ] || fail "L did not make the arc a line again"
expect_words "$(info_words "$out/5-line.png")" "LINE" "the info bar after L"

xdotool key --window "$window" d
deleting() { grep -qF "MODAL DELETE" <<<"$(hint_words "$out/6-delete.png")"; }
shot_until 6-delete.png deleting
expect_words "$(hint_words "$out/6-delete.png")" "MODAL DELETE" "the hint after D"

xdotool mousemove "$nodex" "$nodey" click 1
cut() { [ "$(round_node 7-deleted.png)" -gt 40 ]; }
shot_until 7-deleted.png cut
d="$(round_node 7-deleted.png)"
echo "the click in delete mode changed $d pixels round the node"
[ "$d" -gt 40 ] || fail "the click in delete mode deleted nothing"
far="$(differing "$out/3-node.png" "$out/7-deleted.png" 300 300 1000 600)"
[ "$far" -lt 40 ] || fail "the deletion changed the view far from the L ($far pixels)"

xdotool key --window "$window" d
editing() { grep -qF "VECTOR EDIT" <<<"$(hint_words "$out/8-edit.png")"; }
shot_until 8-edit.png editing
expect_words "$(hint_words "$out/8-edit.png")" "VECTOR EDIT" "the hint after D again"

xdotool key --window "$window" ctrl+z
restored() { [ "$(differing "$out/3-node.png" "$out/9-back.png" 1300 800 80 "$top")" -lt 200 ]; }
shot_until 9-back.png restored
d="$(differing "$out/3-node.png" "$out/9-back.png" 1300 800 80 "$top")"
echo "after the undo $d pixels of the view differ from the pick"
[ "$d" -lt 200 ] || fail "Ctrl+Z did not give the deleted edge back"

double_click_menu "$nodex" "$nodey" 10-menu.png "the double click showed no context menu"
read -r mw mh mx my < <(changed_box "$out/9-back.png" "$out/10-menu.png")
convert "$out/10-menu.png" -crop "${mw}x${mh}+${mx}+${my}" +repage -resize 200% "$work/menu.png"
rows="$(tesseract "$work/menu.png" - --psm 6 2>/dev/null | tr '\n' ' ')"
# (To Line and Join Start/End are greyed for a picked line node: the
# reading leaves their grey rows out.)
for row in "Insert" "To Arc" "To Bezier" "Break Loop" "Set Start/End" "Delete"; do
  expect_words "$rows" "$row" "the context menu"
done
xdotool key Escape

exit_without_saving
echo "screenshots in $out"
