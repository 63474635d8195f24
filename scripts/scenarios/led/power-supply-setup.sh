#!/usr/bin/env bash
# The power supplies of a supplier kept by hand and priced, from the LED
# menu's "LED Setup" pop-up, on a fresh data folder:
#   1-start.png      the program as it starts
#   2-setup.png      "Configure Power Supplies..." clicked: "Setup LED Power
#                    Supplies" with the first supplier picked
#   3-typed.png      a name, watts and both dimensions typed
#   4-added.png      "Add / Update" clicked: the supply in the list
#   5-reopened.png   the dialog closed and opened again: the supply still
#                    listed under the supplier kept from before
#   6-pricing.png    "Power Supply Pricing Setup...": the supplier chosen in
#                    "System:", the supply picked and a price typed
#   7-next.png       "&Next" clicked: the supply's entry shows the price
# Fails when a menu row or a dialog does not come, when the supply is not
# written to the supplier's file or not read back, or when the price does
# not reach the pricing file.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The supplier list's first row, "Setup LED Power Supplies" as laid out in
# its template (client coordinates of the dialog).
open_setup() {
  click_led_setup_item 4 "$1"
  await_window_at setup "Setup LED Power Supplies" "no window \"Setup LED Power Supplies\""
}

start
xdotool mousemove 800 990
shot 1-start.png

open_setup 2
dx1=$dx
dy1=$dy
# The first supplier (the list at 12..212, 30..330).
click_in_window "$dx" "$dy" 100 40
shot 2-setup.png
# Name (136.., 344), Watts (374), Short Dimension (434), Long Dimension (464).
click_in_window "$dx" "$dy" 200 356
xdotool type --delay 50 "Hand 96"
click_in_window "$dx" "$dy" 200 386
xdotool key ctrl+a
xdotool type --delay 50 "96"
click_in_window "$dx" "$dy" 200 446
xdotool key ctrl+a
xdotool type --delay 50 "1.5"
click_in_window "$dx" "$dy" 200 476
xdotool key ctrl+a
xdotool type --delay 50 "9"
shot 3-typed.png
# "Add / Update" (494..664, 30..56).
click_in_window "$dx" "$dy" 579 43
shot 4-added.png
file="$LUMAFORM_DATA/LED/PS/SIGNLED.xml"
[ -f "$file" ] || fail "the supplier's file $file was not written"
grep -q 'Name="Hand 96"' "$file" || fail "the typed supply is not in $file"
# "Close" (494..664, 484..510).
click_in_window "$dx" "$dy" 579 497
await_closed "Setup LED Power Supplies" "Close left the dialog open"

open_setup 5
shot 5-reopened.png
# The supplies' list (222..482, 30..330) shows the supply again.
convert "$out/2-setup.png" -crop "240x40+$((dx1 + 232))+$((dy1 + 32))" +repage "$work/empty-row.png"
convert "$out/5-reopened.png" -crop "240x40+$((dx + 232))+$((dy + 32))" +repage "$work/kept-row.png"
added="$(compare -metric AE -fuzz 4% "$work/empty-row.png" "$work/kept-row.png" null: 2>&1 || true)"
echo "pixels of the supplies' first row that differ from the empty list: $added"
[ "$added" -gt 50 ] || fail "the reopened dialog does not list the supply"
click_in_window "$dx" "$dy" 579 497
await_closed "Setup LED Power Supplies" "Close left the dialog open"

click_led_setup_item 5 6
await_window_at pricing "Setup LED Power Supply Pricing" "no window \"Setup LED Power Supply Pricing\""
# "System:" (86..386, 10..34): its list drops down; the first supplier
# chosen with the keys.
click_in_window "$dx" "$dy" 236 22
xdotool key Home Return
wait_idle
# The supply, the list's first row (12..492, 64..344), then the price.
click_in_window "$dx" "$dy" 200 74
click_in_window "$dx" "$dy" 146 364
xdotool key ctrl+a
xdotool type --delay 50 "42.5"
shot 6-pricing.png
# "&Next" (216..296, 352..378).
click_in_window "$dx" "$dy" 256 365
shot 7-next.png
grep -q '42.5' "$LUMAFORM_DATA/LED/PS/Pricing/SIGNLED.xml" ||
  fail "the price did not reach the supplier's pricing file"
# "Close" (504..588, 318..344).
click_in_window "$dx" "$dy" 546 331
await_closed "Setup LED Power Supply Pricing" "Close left the pricing dialog open"
exit_without_saving
echo "screenshots in $out"
