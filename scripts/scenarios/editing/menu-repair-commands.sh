#!/usr/bin/env bash
# The repair commands of the main menu, chosen with the mouse and the keys
# in the developer mode on the letter "O" ("tests/fixtures/editor/
# letter-o.lm", a copy), the loops' direction arrows shown:
#   1-selected.png   the ring selected, its two loops with their arrows
#   2-arrange.png    the Arrange pop-up: Reverse All Loops below Sort by X
#   2-reversed.png   Arrange | Reverse All Loops: the arrows of both loops
#                    turned, the ring as large as before
#   2-back.png       chosen again: the ring as it was in 1-selected.png
#   3-current.png    Debug | Current Object, its last three rows
#                    IDM_FIXPARTDATA, IDM_CALCBOUNDS and IDM_SORTPARTDATA
#   3-kept.png       after the three on the sound ring: as large as before
#   4-fixed.png      Debug | Whole Layout | IDM_TOOLS_FIXALLPARTDATA (its
#                    last row): the message "0 corrupt conditions fixed in 0
#                    objects"
#   4-undone.png     Ctrl+Z three times (the sort and the two reversals):
#                    the ring's arrows as in 1-selected.png
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.ShowLoopDir: 1\n" >"$LUMAFORM_DATA/Options.dat"
export LUMAFORM_DEVELOPER_MODE=1
open_letter_o_selected 1-selected.png
ring="$((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20))"
before="$(info_bar_words "$out/1-selected.png")"
echo "the info bar before: $before"
away() {
  xdotool mousemove $((lx - 300)) $((ly + h + 60))
  wait_idle
  shot "$1" >/dev/null
}

# Arrange | Reverse All Loops: the arrows along both loops turn; the
# letter's fill and size stay. Chosen again, the ring is as it was.
menu_rows a 2-arrange.png >/dev/null
xdotool key Escape
sleep 0.3
xdotool key Escape
wait_idle
choose_menu_row a "Reverse All Loops"
away 2-reversed.png
# shellcheck disable=SC2086
turned="$(differing "$out/1-selected.png" "$out/2-reversed.png" $ring)"
echo "pixels of the ring changed by Reverse All Loops: $turned"
[ "$turned" -gt 30 ] || fail "Reverse All Loops left the ring's arrows as they were"
reversed="$(info_bar_words "$out/2-reversed.png")"
echo "the info bar after Reverse All Loops: $reversed"
[ "$reversed" = "$before" ] || fail "Reverse All Loops changed the ring's figures"
choose_menu_row a "Reverse All Loops"
away 2-back.png
# shellcheck disable=SC2086
back="$(differing "$out/1-selected.png" "$out/2-back.png" $ring)"
echo "pixels of the ring that differ after reversing twice: $back"
[ "$back" -lt $((turned / 4)) ] || fail "Reverse All Loops twice did not give the ring back"

# Debug | Current Object: Fix Part Data, Calc Bounds and Sort Part Data,
# its last three rows, on the sound ring: it keeps its size and place.
open_menu d || fail "the Debug menu did not open"
sleep 0.5
xdotool key Down Down Down Right Up Up Up
sleep 0.5
shot 3-current.png >/dev/null
xdotool key Return
wait_idle
menu d Down Down Down Right Up Up Return
menu d Down Down Down Right Up Return
away 3-kept.png
kept="$(info_bar_words "$out/3-kept.png")"
echo "the info bar after the three: $kept"
[ "$kept" = "$before" ] || fail "the repairs of the current object changed the sound ring"
first="$(view_box_of "$out/1-selected.png" "$fill")"
now="$(view_box_of "$out/3-kept.png" "$fill")"
echo "the letter's fill: $first before, $now after them"
[ "$now" = "$first" ] || fail "the repairs of the current object moved or resized the ring"

# Debug | Whole Layout | IDM_TOOLS_FIXALLPARTDATA, its last row: the
# sound layout needs nothing, and the message says so.
menu d Down Down Down Down Right Up Return
read_message 4-fixed.png "Fix All Part Data showed no message"
expect_words "$said" "0 corrupt conditions fixed in 0 objects" "the Fix All Part Data message"
press_in "$message" Return
await_closed "Lumaform" "the Fix All Part Data message did not close"

# The sort and the two reversals are steps of the history (the fixes of
# the sound ring made none): Ctrl+Z three times, and the ring is drawn as
# it was before them.
for _ in 1 2 3; do
  xdotool key --window "$window" ctrl+z
  wait_idle
done
away 4-undone.png
# shellcheck disable=SC2086
undone="$(differing "$out/1-selected.png" "$out/4-undone.png" $ring)"
echo "pixels of the ring that differ after two undos: $undone"
[ "$undone" -lt $((turned / 4)) ] || fail "undoing the sort and the reversals did not give the ring back"
exit_without_saving
echo "screenshots in $out"
