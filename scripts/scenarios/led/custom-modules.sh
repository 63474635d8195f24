#!/usr/bin/env bash
# The custom module editor (LED > LED Setup > Custom Module Editor...) on a
# copy of the shipped "sample.lyt":
#   1-menu.png, 1-setup.png  the LED menu and its LED Setup pop-up
#   2-editor.png    the editor with a module of the new brand "Own Signs"
#                   typed into its fields
#   3-saved.png     Save: the module listed, the fields cleared but the brand
#   4-closed.png    Close: the editor gone
#   5-bar.png       the L clicked and F2: the freehand LED bar
#   6-modules.png   its supplier combo set to the last brand ("Own Signs")
#                   and its module combo dropped: the new module listed
# Fails when the editor does not open or close, when Save writes no module
# file of the brand or the file lacks the module, or when the bar's module
# list does not drop.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start "$layout"
shot 0-start.png
click_led_setup_item 9 1
await_window_at editor "Custom Module Editor" "LED Setup > Custom Module Editor... opened no editor"
# The fields (150..370) are 28 pixels apart from 50: Brand, Name, Part
# Number, Series, Length, Width, Depth, Max Center to Center, LEDs, Watts,
# Modules Per Foot, Output Lumens, Spread Angle, Color.
type_field() {
  click_in_window "$dx" "$dy" 260 $((61 + 28 * $1))
  xdotool key ctrl+a
  xdotool type --delay 30 "$2"
}
type_field 0 "Own Signs"
type_field 1 "Own Strip"
type_field 2 "OS-1"
type_field 4 "2.5"
type_field 5 "0.6"
type_field 7 "5"
type_field 8 "3"
type_field 9 "0.8"
type_field 10 "4.8"
type_field 13 "RGB:255-255-255"
shot 2-editor.png
# Save (390..480, 50..76).
click_in_window "$dx" "$dy" 435 63
shot 3-saved.png
file="$LUMAFORM_DATA/LED/CustomModules/Own Signs.xml"
[ -f "$file" ] || fail "Save wrote no file of the brand"
grep -q 'Module_Name="Own Strip"' "$file" || fail "the brand's file lacks the module: $(cat "$file")"
echo "the brand's file: $(tr -d '\n' <"$file" | cut -c1-200)"
# Close (390..480, 186..212).
click_in_window "$dx" "$dy" 435 199
await_closed "Custom Module Editor" "Close left the editor open"
xdotool mousemove 800 990
shot 4-closed.png

find_l "$out/4-closed.png"
xdotool mousemove $((70 + x + hit + 2)) $((70 + row)) click 1
wait_idle
xdotool key --window "$window" F2
shot 5-bar.png
# The supplier combo (the bar's first, 90 pixels wide): its last brand, the
# custom one, whose modules follow the stock ones in the database.
xdotool mousemove 40 57 click 1
wait_idle
xdotool key End Return
wait_idle
# The module combo beside it, dropped.
xdotool mousemove 180 57 click 1
shot 6-modules.png
read -r lw lh lx ly < <(changed_box "$out/5-bar.png" "$out/6-modules.png")
echo "the dropped module list: ${lw}x${lh}+${lx}+${ly}"
[ "${lh:-0}" -gt 20 ] || fail "the module list did not drop down"
xdotool key Escape
