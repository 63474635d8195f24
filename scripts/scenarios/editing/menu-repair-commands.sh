#!/usr/bin/env bash
# The repair commands of the main menu, chosen with the mouse and the keys
# in the developer mode on the letter "O" ("tests/fixtures/editor/
# letter-o.lm", a copy), whose two loops are each two half circles; their
# turning is read from the layout saved with File | Save As:
#   1-selected.png   the ring selected
#   2-arrange.png    the Arrange pop-up: Reverse All Loops below Sort by X
#   2-reversed.png   Arrange | Reverse All Loops: the ring drawn as before;
#                    saved, every half circle turns the other way round
#   2-back.png       chosen again: saved, the half circles as at first
#   3-current.png    Debug | Current Object, its last three rows
#                    IDM_FIXPARTDATA, IDM_CALCBOUNDS and IDM_SORTPARTDATA
#   3-kept.png       after the three on the sound ring: drawn as before, its
#                    origin on the info bar at its lower left corner
#   4-fixed.png      Debug | Whole Layout | IDM_TOOLS_FIXALLPARTDATA (its
#                    last row): the message "0 corrupt conditions fixed in 0
#                    objects"
#   4-undone.png     Ctrl+Z three times (the sort and the two reversals):
#                    saved, the half circles as at first
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
open_letter_o_selected 1-selected.png
before="$(info_bar_words "$out/1-selected.png")"
echo "the info bar before: $before"
away() {
  xdotool mousemove $((lx - 300)) $((ly + h + 60))
  wait_idle
  shot "$1" >/dev/null
}
# The sweeps of the half circles of a layout file, in its order, to four
# places; "sweeps NAME" saves the layout as NAME (in $work) first.
sweeps_of() { grep -o ' d="[^"]*"' "$1" | tr -d ' d="' | xargs printf "%.4f "; }
sweeps() {
  save_as_from_menu "$work/$1"
  sweeps_of "$work/$1"
}
first="$(sweeps_of "$layout")"
echo "the half circles' sweeps at first: $first"
[ "$first" = "3.1416 3.1416 -3.1416 -3.1416 " ] || fail "the letter's loops are not as expected"

# Arrange | Reverse All Loops: the ring is drawn and counted as before, and
# each half circle turns the other way; chosen again, they are as at first.
menu_rows a 2-arrange.png >/dev/null
xdotool key Escape
sleep 0.3
xdotool key Escape
wait_idle
choose_menu_row a "Reverse All Loops"
away 2-reversed.png
reversed="$(info_bar_words "$out/2-reversed.png")"
echo "the info bar after Reverse All Loops: $reversed"
[ "$reversed" = "$before" ] || fail "Reverse All Loops changed the ring's figures"
turned="$(sweeps reversed.lm)"
echo "the sweeps after Reverse All Loops: $turned"
[ "$turned" = "-3.1416 -3.1416 3.1416 3.1416 " ] ||
  fail "Reverse All Loops did not turn both loops of the ring"
choose_menu_row a "Reverse All Loops"
away 2-back.png
back="$(sweeps back.lm)"
echo "the sweeps after reversing twice: $back"
[ "$back" = "$first" ] || fail "Reverse All Loops twice did not give the ring back"

# Debug | Current Object: Fix Part Data, Calc Bounds and Sort Part Data,
# its last three rows above the node edit tool's Add Arc (greyed, which the
# arrow keys pass by), on the sound ring: it stays where it is, as large,
# and Calc Bounds moves its origin, which the layout file left at the
# page's corner, to the ring's lower left corner (the X and Y of its bar).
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
expect_words "$kept" "241.5" "the info bar after the three"
expect_words "$kept" "63.5" "the info bar after the three"
ring_at="$(view_box_of "$out/1-selected.png" "$fill")"
kept_at="$(view_box_of "$out/3-kept.png" "$fill")"
echo "the ring's fill: $ring_at before, $kept_at after the three"
[ "$kept_at" = "$ring_at" ] || fail "the repairs of the current object moved or changed the ring"

# Debug | Whole Layout | IDM_TOOLS_FIXALLPARTDATA, its last row: the
# sound layout needs nothing, and the message says so.
menu d Down Down Down Down Right Up Return
read_message 4-fixed.png "Fix All Part Data showed no message"
expect_words "$said" "0 corrupt conditions fixed in 0 objects" "the Fix All Part Data message"
press_in "$message" Return
await_closed "Lumaform" "the Fix All Part Data message did not close"

# The sort and the two reversals are steps of the history (the fixes of
# the sound ring made none): Ctrl+Z three times gives the loops as at first.
for _ in 1 2 3; do
  xdotool key --window "$window" ctrl+z
  wait_idle
done
away 4-undone.png
undone="$(sweeps undone.lm)"
echo "the sweeps after the undos: $undone"
[ "$undone" = "$first" ] || fail "undoing the sort and the reversals did not give the ring back"
exit_without_saving
echo "screenshots in $out"
