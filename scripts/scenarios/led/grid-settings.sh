#!/usr/bin/env bash
# The grid distances of a module, from the LED menu's "LED Setup" pop-up,
# on a fresh data folder:
#   1-start.png     the program as it starts
#   2-grid.png      "Grid Settings for Modules..." clicked: the dialog with
#                   the first supplier's module chosen
#   3-typed.png     12.7 typed as the vertical gap, 0.5 in as the run gap
#   4-saved.png     Save clicked: the gaps shown back as "12.700 mm" and
#                   "12.700 mm", the dialog still open
#   5-reopened.png  the dialog closed and opened again: the saved values
#                   shown for the module
# Fails when a row or the dialog does not come, when "gridmod.xml" does not
# hold the gaps in inches, or when the reopened dialog does not show them.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_grid() {
  click_led_setup_item 6 "$1"
  await_window_at grid "Grid Settings for Modules" "no window \"Grid Settings for Modules\""
}

start
xdotool mousemove 800 990
shot 1-start.png

open_grid 2
shot 2-grid.png
# Vertical Gap (180..320, 130..154), Horizontal Gap (162..186).
click_in_window "$dx" "$dy" 250 142
xdotool key ctrl+a
xdotool type --delay 50 "12.7"
click_in_window "$dx" "$dy" 250 174
xdotool key ctrl+a
xdotool type --delay 50 "0.5 in"
shot 3-typed.png
# Save (300..380, 236..262).
click_in_window "$dx" "$dy" 340 249
shot 4-saved.png
file="$LUMAFORM_DATA/gridmod.xml"
[ -f "$file" ] || fail "Save wrote no $file"
grep -q 'h="0.5" v="0.5"' "$file" || fail "$file does not hold the gaps in inches: $(cat "$file")"
[ -n "$(other_window "Grid Settings for Modules")" ] || fail "Save closed the dialog"
# Close (390..470, 236..262).
click_in_window "$dx" "$dy" 430 249
await_closed "Grid Settings for Modules" "Close left the dialog open"

open_grid 5
shot 5-reopened.png
# Inside both boxes' frames (a focus frame aside).
for name in saved again; do
  shot_file="$out/4-saved.png"
  [ "$name" = again ] && shot_file="$out/5-reopened.png"
  convert "$shot_file" -crop "120x16+$((dx + 186))+$((dy + 134))" +repage "$work/$name-v.png"
  convert "$shot_file" -crop "120x16+$((dx + 186))+$((dy + 166))" +repage "$work/$name-h.png"
  convert "$work/$name-v.png" "$work/$name-h.png" -append "$work/$name.png"
done
changed="$(compare -metric AE -fuzz 4% "$work/saved.png" "$work/again.png" null: 2>&1 || true)"
echo "pixels of the gap boxes that differ from the saved dialog: $changed"
[ "$changed" -lt 30 ] || fail "the reopened dialog does not show the saved gaps"
click_in_window "$dx" "$dy" 430 249
await_closed "Grid Settings for Modules" "Close left the dialog open"
exit_without_saving
echo "screenshots in $out"
