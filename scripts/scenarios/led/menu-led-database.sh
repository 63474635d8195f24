#!/usr/bin/env bash
# Two rows of the LED menu, chosen with the mouse from the open pop-up, on
# the letters of "LUMAFORM" ("tests/fixtures/led/lumaform.lm", a copy):
#   1-populated.png  Edit > Select All, LED > Convert directly to LED: the
#                    letters filled with the blue modules
#   2-menu.png       the LED pop-up
#   2-broken.png     LED | Recreate as Beziers | Break Apart at Corners: each letter's outline
#                    broken at its corners into open pieces (no longer
#                    filled, its density 0 mods/m²; the O, without corners,
#                    stays whole), its modules laid anew
#   3-message.png    LED | Power Supplies | Update Power Supply Database: no LED database
#                    service answers here: "Server error: ..." with the
#                    reason
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_lumaform_ledized 1-populated.png
echo "blue modules before: $blue_before pixels"

choose_menu_row l "Recreate as Beziers"
choose_submenu_row "Break Apart at Corners"
cp "$work/choose.png" "$out/2-menu.png"
xdotool mousemove 1500 950
wait_idle 30
shot 2-broken.png
blue_after="$(count_of "$out/2-broken.png" "rgb(0,80,255)" 1300 850 70 70)"
changed="$(differing "$out/1-populated.png" "$out/2-broken.png" 1300 850 70 70)"
echo "blue modules after Break Apart at Corners: $blue_after pixels; $changed pixels changed"
[ "$changed" -gt 100 ] || fail "Break Apart at Corners left the letters as they were"

choose_menu_row l "Power Supplies"
choose_submenu_row "Update Power Supply Database"
read_message 3-message.png "Update Power Supply Database said nothing"
expect_words "$said" "Server error" "the message"
press_in "$message" Return
wait_idle 30
exit_without_saving
echo "screenshots in $out"
