#!/usr/bin/env bash
# The LED Library Manager (LED > "LED Library Manager...", command 26341)
# on a fresh data folder, with the default spec sheet
# ("data/LED/Library/ledspecs.xml") and font template layout:
#   1-start.png     the program as it starts
#   2-menu.png      the LED menu opened by a click on its title
#   3-manager.png   its item clicked: the manager with the spec list loaded
#   4-selected.png  the first spec clicked (its series has no module of the
#                   manager's brand: the warning dismissed), its size, MPF,
#                   depth range and font in the fields
#   5-pop.png       "Create Pop Source": the template's letters, scaled so
#                   that its "X" is the spec's 12", in the view, the list
#                   marking the pop source ("$") and its path shown
#   6-scaled.png    6 typed into the library tab's cap height box (below
#                   the pop source fields), "Scale to Height" clicked: the
#                   letters at half their height, closed up along their
#                   line behind the first
# Fails when the menu, the manager or the list does not come, when the
# fields stay empty, when the view shows no letters or when the scaled
# letters are not about half as high as before.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

start
shot 1-start.png
# The menu bar's "LED" title.
# LED | LED Library Manager..., found by its row of the LED menu.
click_led_item 17 2-menu.png
manager="$(await_window "LED Library Manager")"
[ -n "$manager" ] || fail "no window \"LED Library Manager\""
# Moved right, so that the view shows the letters on its left.
xdotool windowmove "$manager" 760 240
sleep 1
window_geometry "$manager"
shot 3-manager.png
# The spec list (10..570, 62..362 in the dialog) holds the default sheet's
# lines: dark text in its top rows.
[ "$(count_of "$out/3-manager.png" "rgb(0,0,0)" 500 40 $((dx + 12)) $((dy + 64)))" -gt 50 ] ||
  fail "the spec list is empty"
click_in() { click_in_window "$dx" "$dy" "$1" "$2"; }
# The first line: the warning that no module of the brand has its series
# comes first and is dismissed.
before="$(visible_windows)"
click_in 100 72
if [ "$(visible_windows)" -gt "$before" ]; then
  xdotool key Return
  wait_idle
fi
shot 4-selected.png
# "Create Pop Source" (625..823, 456..482).
click_in 724 469
shot 5-pop.png
# The letters of the template in the view, left of the manager.
# The letters' outlines (drawn as LED letters, light red) in the view left
# of the manager.
[ "$(count_of "$out/5-pop.png" "rgb(255,174,174)" $((dx - 80)) 500 0 300)" -gt 500 ] ||
  fail "the view shows no letters"

# The library tab's cap height box (700..820, 320..344) and "Scale to
# Height" (705..821, 352..378). Each letter is scaled about its own origin
# and the letters after the first are closed up behind it, so the row moves
# along its line: the height of the letters' box, not where they are,
# shows the scaling.
letters_height() {
  convert "$1" -crop "$((dx - 150))x790+70+130" +repage -fuzz 8% -fill black \
    +opaque "rgb(255,174,174)" -fill white -opaque "rgb(255,174,174)" -format "%@\n" info: |
    sed 's/[x+]/ /g' | awk '{print $2}'
}
before_height="$(letters_height "$out/5-pop.png")"
click_in 760 332
xdotool key ctrl+a
xdotool type 6
click_in 763 365
shot 6-scaled.png
after_height="$(letters_height "$out/6-scaled.png")"
echo "letters' height: $before_height before, $after_height scaled to 6 of 12"
[ "${before_height:-0}" -gt 100 ] && [ "${after_height:-0}" -gt $((before_height * 2 / 5)) ] &&
  [ "$after_height" -lt $((before_height * 3 / 5)) ] ||
  fail "the letters were not scaled to the typed cap height"
