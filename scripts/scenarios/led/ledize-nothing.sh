#!/usr/bin/env bash
# LEDize on letters that are no LED letters yet, the shipped "sample.lyt"
# (a copy), as a new user tries it:
#   0-start.png    the sample as opened
#   1-edit.png     the Edit menu after Edit | Select All: "Undo Select All"
#                  (a selection is an undo step of its own)
#   2-message.png  after LED | Convert directly to LED: one message saying
#                  why nothing is filled and that LED Channel comes first
#   3-edit.png     the Edit menu after the message is closed: Undo still
#                  names the selection, not LEDize
# Fails when no message shows, when a second one follows or when Undo's
# text changed.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start "$layout"
shot 0-start.png
menu e a

# The Edit menu's rows ("TOP BOTTOM LEFT RIGHT DARKEST"): Undo first.
menu_rows e 1-edit.png >"$work/edit-before.txt"
close_menu
undo_before="$(head -1 "$work/edit-before.txt")"
echo "Undo before LEDize: $undo_before"

menu l c
box="$(await_window)"
[ -n "$box" ] || fail "LEDize said nothing"
shot 2-message.png
read -r mw mh < <(xdotool getwindowgeometry "$box" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
echo "the message: ${mw}x${mh}"
[ "${mw:-0}" -gt 200 ] || fail "the message box is too small to say why (${mw} pixels wide)"
press_in "$box" Return
await_closed "$(xdotool getwindowname "$box" 2>/dev/null || echo Lumaform)" "the message stayed open"
wait_idle
[ -z "$(other_window)" ] || fail "a second message followed"

menu_rows e 3-edit.png >"$work/edit-after.txt"
close_menu
undo_after="$(head -1 "$work/edit-after.txt")"
echo "Undo after LEDize: $undo_after"
# The same text is the same row: its ends and its grey.
[ -n "$undo_before" ] && [ "$undo_after" = "$undo_before" ] ||
  fail "Undo changed from \"$undo_before\" to \"$undo_after\": LEDize recorded a step"
exit_without_saving
echo "screenshots in $out"
