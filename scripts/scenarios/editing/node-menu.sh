#!/usr/bin/env bash
# The context menu and keys of the vector edit tool on a picked node (the
# shipped "Sample.lm", a copy):
#   0-start.png    the sample as it opens
#   1-tool.png     the toolbox's node-editing button clicked: the tool runs
#   2-letter.png   a click on the L's left edge: its node markers show
#   3-node.png     a click on the L's upper-left node: the node is picked
#   4-menu.png     a double click on the picked node: the tool's context
#                  menu (Insert, To Line, To Arc, To Bezier, ...) shows
#   5-closed.png   Esc: the menu closes, the layout as before
#   6-bezier.png   B: the picked segment becomes a Bezier (on the line's
#                  course, its control points shown on it; the info bar
#                  shows BEZIER and its control points)
#   7-back.png     Ctrl+Z: the step taken back (the info bar: 0 beziers)
#   8-menu.png     the menu again: To Arc is offered for the line
#   9-arc.png      To Arc chosen: the segment bows out into an arc
#   10-back.png    Ctrl+Z: the line is back
# (A right click is the editor's zoom click; the menu opens on a double
# click or the editor's context-menu request.)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
pick_upper_left_node_of_l

double_click_menu "$nodex" "$nodey" 4-menu.png "the double click showed no context menu"
read -r mw mh mx my < <(changed_box "$out/3-node.png" "$out/4-menu.png")
echo "the menu changed ${mw}x${mh} at $mx,$my"
[ "$mw" -gt 40 ] && [ "$mh" -gt 80 ] || fail "the context menu is too small (${mw}x${mh})"

xdotool key Escape
shot 5-closed.png
d="$(differing "$out/3-node.png" "$out/5-closed.png" 400 400 $((nodex - 200)) $((nodey - 200)))"
echo "after Esc $d pixels round the node differ from the pick"
[ "$d" -lt 40 ] || fail "Esc left the menu or changed the layout"

xdotool windowfocus --sync "$window" || true
# The info bar (under the Vector bar, just above the view) of the shot
# named against the one before: sets info, true when it changed.
info_changed() {
  info="$(differing "$out/$1" "$out/$2" 1300 24 60 $((top - 24)))"
  [ "$info" -gt 50 ]
}
xdotool key --window "$window" b
# A line made a Bezier keeps its course (control points at 0.4 of its
# length on it): the info bar tells the pick is a Bezier now, the layout
# keeps its course.
shot_until 6-bezier.png info_changed 5-closed.png 6-bezier.png
echo "B changed $info pixels of the info bar"
[ "$info" -gt 50 ] || fail "B did not make the picked segment a Bezier (the info bar is unchanged)"
# The picked edge, the L's top, shows its control points in the rows round
# the node; the rest of the view is unchanged.
view="$(differing "$out/5-closed.png" "$out/6-bezier.png" 1400 $((nodey - 8 - top)) 80 "$top")"
below="$(differing "$out/5-closed.png" "$out/6-bezier.png" 1400 $((top + 800 - nodey - 8)) 80 $((nodey + 8)))"
view=$((view + below))
[ "$view" -lt 40 ] || fail "B changed the layout's course ($view pixels)"
handles="$(differing "$out/5-closed.png" "$out/6-bezier.png" 1400 16 80 $((nodey - 8)))"
echo "B changed $handles pixels round the picked edge"
[ "$handles" -gt 20 ] || fail "B showed no control points on the picked edge"

xdotool key --window "$window" ctrl+z
shot_until 7-back.png info_changed 6-bezier.png 7-back.png
echo "Ctrl+Z changed $info pixels of the info bar"
[ "$info" -gt 50 ] || fail "Ctrl+Z left the Bezier"
view="$(differing "$out/5-closed.png" "$out/7-back.png" 1400 800 80 "$top")"
echo "after the undo $view pixels of the layout differ from before B"
[ "$view" -lt 40 ] || fail "Ctrl+Z did not give the layout back"

# The menu again, and its To Arc entry (the third row) chosen with the
# mouse: the editor's own menu rules grey the conversions, the tool's
# offer them for the picked line.
double_click_menu "$nodex" "$nodey" 8-menu.png "the second double click showed no context menu"
xdotool mousemove $((mx + 40)) $((my + 54)) click 1
view_changed() {
  view="$(differing "$out/7-back.png" "$out/$1" 400 400 $((nodex - 200)) $((nodey - 200)))"
  [ "$view" -gt 40 ]
}
shot_until 9-arc.png view_changed 9-arc.png
echo "To Arc changed $view pixels round the node"
[ "$view" -gt 40 ] || fail "To Arc left the picked line as it was"

xdotool windowfocus --sync "$window" || true
xdotool key --window "$window" ctrl+z
shot_until 10-back.png info_changed 9-arc.png 10-back.png
view="$(differing "$out/5-closed.png" "$out/10-back.png" 1400 800 80 "$top")"
echo "after the second undo $view pixels of the layout differ from before"
[ "$view" -lt 40 ] || fail "Ctrl+Z did not take the arc back"

exit_without_saving
echo "screenshots in $out"
