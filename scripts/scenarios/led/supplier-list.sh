#!/usr/bin/env bash
# The supplier list and the power-supply label template from LED > LED
# Setup, on a fresh data folder:
#   1-menu.png, 1-setup.png  the LED menu and its LED Setup pop-up
#   2-suppliers.png "Customize LED Supplier List": every supplier checked
#   3-unchecked.png the first supplier's box clicked clear
#   5-menu.png, 5-setup.png  the menu again after OK
#   4-template.png  "Power Supply Template Setup" with the
#                   current template and its variables
# Fails when a dialog does not open or close, or when OK does not write the
# unchecked supplier to "exclsup.dat".
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

start
click_led_setup_item 7 1
await_window_at list "Customize LED Supplier List" "LED Setup > Customize LED Supplier List... opened no dialog"
shot 2-suppliers.png
# The first row's box (the list from 12, 50): a click on it.
click_in_window "$dx" "$dy" 22 61
shot 3-unchecked.png
changed="$(differing "$out/2-suppliers.png" "$out/3-unchecked.png" 220 30 $((dx + 12)) $((dy + 50)))"
echo "pixels of the first row that changed: $changed"
[ "$changed" -gt 10 ] || fail "the click left the first supplier's box as it was"
# OK (244..328, 50..76).
click_in_window "$dx" "$dy" 286 63
await_closed "Customize LED Supplier List" "OK left the supplier list open"
file="$LUMAFORM_DATA/exclsup.dat"
[ -s "$file" ] || fail "OK wrote no supplier to exclsup.dat"
echo "exclsup.dat: $(head -c 200 "$file")"

click_led_setup_item 8 5
await_window_at templ "Power Supply Template Setup" "LED Setup > Power Supply Template Setup... opened no dialog"
shot 4-template.png
# Cancel (324..408, 62..88).
click_in_window "$X" "$Y" 366 75
await_closed "Power Supply Template Setup" "Cancel left the template dialog open"
