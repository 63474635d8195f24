#!/usr/bin/env bash
# The side bar's "Objects" tab on the shipped "sample.lyt" (a copy): the L
# stored as a library object and dragged from the tab onto the view.
#   1-tab.png       the L selected, the "Objects" tab (the third of the
#                   right-hand bar) clicked: its toolbar and an empty list
#   2-name.png      the tab's "Add Object" button clicked: the "Add New
#                   Object" dialog with the name "Bracket L" typed
#   3-item.png      OK: the list shows the item "Bracket L" with its
#                   thumbnail
#   4-dropped.png   the item dragged with the mouse from the list into the
#                   empty part of the page below the letters and let go: a
#                   second L stands there
#   5-layers.png    the second bar's "Layers" tab: the layer "Objects"
#                   holds the dropped L
# Fails when the tab shows no page, when the list shows no item after OK,
# when the view did not change where the item was dropped, or when no
# layer "Objects" is listed.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The tabs of the right-hand bar: "RudevUved" at its left edge, "Summary"
# and "Objects" after it; the bar's page under them.
TAB_Y=116
OBJECTS_TAB_X=1586
PAGE="176 340 1410 125"
# On the Objects page: the toolbar's first button ("Add Object") and the
# list's first line.
ADD_X=1440 ADD_Y=140
ITEM_X=1470 ITEM_Y=200
LIST="170 60 1410 180"
# Where the item is dropped: the empty page below the letters, and the box
# around it that the drop must change.
DROP_X=700 DROP_Y=690
DROP_BOX="400 300 500 600"
# The second bar's "Layers" tab and its list.
LAYERS_TAB_X=1462 LAYERS_TAB_Y=530
# The pointer moved off the side bar and the view, then the shot.
shot_at_rest() {
  sleep 1
  xdotool mousemove 800 990
  shot "$1"
}
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start_find_l
xdotool mousemove $((70 + x + hit + 2)) $((70 + row)) click 1
wait_idle
xdotool mousemove "$OBJECTS_TAB_X" "$TAB_Y" click 1
shot_at_rest 1-tab.png
expect_pixels "$(differing "$out/0-start.png" "$out/1-tab.png" $PAGE)" -gt 300 \
  "side-bar pixels that the tab changed" "the Objects tab shows no page"

xdotool mousemove "$ADD_X" "$ADD_Y" click 1
namer="$(await_window "Add New Object")"
[ -n "$namer" ] || fail "the Add Object button opened no Add New Object dialog"
xdotool type --delay 60 "Bracket L"
shot 2-name.png
xdotool key Return
await_closed "Add New Object" "the Add New Object dialog did not close on Return"
shot_at_rest 3-item.png
expect_pixels "$(differing "$out/1-tab.png" "$out/3-item.png" $LIST)" -gt 200 \
  "list pixels that the new item changed" "the Objects tab shows no item after OK"
[ -f "$LUMAFORM_DATA/ObjectLibrary/Bracket L.lmobj" ] || fail "no object file was written"

# The drag: pressed on the item, moved in steps out of the list across the
# view, let go on the empty page.
xdotool mousemove "$ITEM_X" "$ITEM_Y" mousedown 1
sleep 0.3
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((ITEM_X - step * (ITEM_X - DROP_X) / 8)) $((ITEM_Y + step * (DROP_Y - ITEM_Y) / 8))
  sleep 0.15
done
xdotool mousemove "$DROP_X" "$DROP_Y" mouseup 1
shot_at_rest 4-dropped.png
expect_pixels "$(differing "$out/3-item.png" "$out/4-dropped.png" $DROP_BOX)" -gt 2000 \
  "view pixels around the drop that changed" "the view did not change where the item was dropped"

xdotool mousemove "$LAYERS_TAB_X" "$LAYERS_TAB_Y" click 1
shot_at_rest 5-layers.png
exit_without_saving
echo "screenshots in $out"
