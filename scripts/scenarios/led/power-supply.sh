#!/usr/bin/env bash
# A power supply placed from the side bar's power-supply pane on a new layout:
#   1-start.png     the program with the pane (the "PS" tab of the right bar)
#   2-picked.png    a supply picked in the pane's combo box
#   3-placing.png   "+" clicked (TrueType statistics mode switched on), the
#                   mouse moved onto the page: the supply's frame follows it
#   4-placed.png    the click: the supply with its label stands there, and
#                   the pane lists it
#   5-undone.png    Ctrl+Z: the supply is gone again
# Fails when the pane shows nothing to pick, when the click leaves nothing
# on the page or when Ctrl+Z does not take it away.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

start
shot 1-start.png
# The pane's top row (right bar, below the "PS" tab): "+" and the combo box.
plus_x=1420 plus_y=555
combo_x=1510 combo_y=555
xdotool mousemove "$combo_x" "$combo_y" click 1
wait_idle
xdotool key Down Return
shot 2-picked.png
add_supply_from_pane "$plus_x" "$plus_y"
xdotool mousemove 600 400
sleep 0.5
xdotool mousemove 700 450
sleep 1
shot 3-placing.png
moved="$(differing "$out/2-picked.png" "$out/3-placing.png" 1100 800 100 100)"
echo "page pixels that changed while placing: $moved"
[ "$moved" -gt 50 ] || fail "no frame follows the mouse on the page"
xdotool click 1
shot 4-placed.png
placed="$(differing "$out/2-picked.png" "$out/4-placed.png" 1100 800 100 100)"
echo "page pixels that changed with the click: $placed"
[ "$placed" -gt 300 ] || fail "no supply stands on the page after the click"
# Where it stands: its label's ink around the point released.
ink="$(convert "$out/4-placed.png" -crop 120x80+660+420 +repage -colorspace gray -threshold 50% \
  -negate -format "%[fx:round(mean*w*h)]" info:)"
echo "dark pixels around the point released: $ink"
[ "$ink" -gt 100 ] || fail "the supply does not stand where the mouse released it"
listed="$(differing "$out/2-picked.png" "$out/4-placed.png" 180 300 1405 567)"
echo "pane pixels that changed: $listed"
[ "$listed" -gt 50 ] || fail "the pane does not list the placed supply"
xdotool mousemove 700 600
xdotool key --window "$window" ctrl+z
shot 5-undone.png
# The supply's box: the changed rows around the point released (the object
# bar that shows with the selection moves the page down, so the box is
# looked at, not the whole page).
gone="$(differing "$out/4-placed.png" "$out/5-undone.png" 120 80 660 420)"
echo "pixels of the supply's place that changed with Ctrl+Z: $gone"
[ "$gone" -gt 100 ] || fail "Ctrl+Z did not take the supply away"
dark="$(convert "$out/5-undone.png" -crop 120x80+660+420 +repage -colorspace gray -threshold 50% \
  -negate -format "%[fx:round(mean*w*h)]" info:)"
echo "dark pixels left there: $dark"
[ "$dark" -lt 20 ] || fail "something stays where the supply stood after Ctrl+Z"
unlisted="$(differing "$out/4-placed.png" "$out/5-undone.png" 180 100 1405 587)"
echo "pane pixels that changed with Ctrl+Z: $unlisted"
[ "$unlisted" -gt 50 ] || fail "the pane still lists the supply after Ctrl+Z"
kill -9 "$pid" 2>/dev/null || true
pid=""
echo "screenshots in $out"
