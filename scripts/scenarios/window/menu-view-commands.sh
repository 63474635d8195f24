#!/usr/bin/env bash
# The part editor's and the frame's commands in the main menu, on the letter
# "O" of "tests/fixtures/editor/letter-o.lm" (a copy), with the activity log
# on (each command it takes is written there as "C> <name>"), the online
# help chosen, a stand-in for the desktop's browser and an update address
# that is not https:
#   1-refresh.png    View > Refresh: the layout drawn again, logged
#                    IDM_VIEW_REFRESH
#   2-outlines.png   the letter selected, View > Display > Draw Outlines:
#                    logged IDM_DRAWOUTLINES; 2-display-after.png: its row
#                    checked, unchecked in 2-display-before.png
#   3-popup.png      Edit > Show Popup Menu: the layout tool's context
#                    menu (Properties, Align Left ...) opens at the pointer,
#                    logged IDM_SHOWPOPUPMENU
#   4-help.png       Help > Context-Sensitive Help: the browser is asked for
#                    a page of the help
#   5-update.png     Help > Download Update: the update check refuses the
#                    address that is not https, logged IDM_DOWNLOAD_UPDATE
#   6-debug-*.png    Help > Debug Output twice: "Debug output" and the new
#                    state, one "Enabled" and one "Disabled"
#   7-registry.png   Tools > Layout Options > Delete Registry: the question
#                    that the settings were cleared; Yes ends the program
#                    and the program's registry key is gone
# Fails when a command is not logged or does not do what it says.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.EnableLL: 1\nEnableLL: 1\nWebHelpModeHND: 0\nWebHelpMode: 1\nUpdateBetaHost: http://127.0.0.1:9\n" \
  >"$LUMAFORM_DATA/Options.dat"
# The software update is offered while its data file is there.
: >"$LUMAFORM_DATA/DLU.DAT"
fake_browser
layout="$work/letter-o.lm"
cp "$here/tests/fixtures/editor/letter-o.lm" "$layout"
log="$LUMAFORM_DATA/llb2.dat"
registry="$HOME/.config/Lumaform/registry.ini"

# Waits up to ten seconds for the activity log to hold the command's line.
expect_logged() {
  for _ in $(seq 1 20); do
    grep -aqF "C> $1" "$log" 2>/dev/null && { echo "logged: C> $1"; return 0; }
    sleep 0.5
  done
  fail "the activity log has no line \"C> $1\""
}
# Answers the message box that the command chosen by the row LABEL of the
# menu LETTER brings, shot as NAME, and prints its words.
box_after_row() {
  local words="$work/words-$3.txt"
  rm -f "$words"
  answer_message "$words" 30 &
  local answering=$!
  choose_menu_row "$1" "$2"
  wait "$answering" || fail_wait window "$2 brought no message box"
  cp "$work/message-box.png" "$out/$3"
  cat "$words"
}

start "$layout"

# View > Refresh.
choose_menu_row v "Refresh"
expect_logged IDM_VIEW_REFRESH
xdotool mousemove 1500 950
wait_idle
shot 1-refresh.png >/dev/null

# The letter selected, then View > Display (the last row) > Draw Outlines,
# the pop-up's thirteenth row: the row is checked afterwards (the drawing
# of the letter does not change).
xdotool mousemove 875 562 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 2-selected.png >/dev/null
# Opens View > Display with its first row highlighted and shoots NAME.
display_popup() {
  open_menu v || fail "the View menu did not open"
  sleep 0.5
  xdotool key Up Right
  sleep 0.5
  shot "$1" >/dev/null
}
display_popup 2-display-before.png
for _ in $(seq 1 12); do xdotool key Down; done
xdotool key Return
wait_idle
expect_logged IDM_DRAWOUTLINES
xdotool mousemove 1500 950
wait_idle
shot 2-outlines.png >/dev/null
display_popup 2-display-after.png
xdotool key Escape Escape Escape
wait_idle
mark="$(differing "$out/2-display-before.png" "$out/2-display-after.png" 1600 1000 0 0)"
echo "pixels of the Display pop-up changed by Draw Outlines: $mark"
[ "$mark" -gt 10 ] && [ "$mark" -lt 1000 ] || fail "Draw Outlines put no check mark on its row"

# Edit > Show Popup Menu: the layout tool's context menu comes up.
before="$(visible_windows)"
choose_menu_row e "Show Popup Menu"
expect_logged IDM_SHOWPOPUPMENU
for _ in $(seq 1 20); do
  [ "$(visible_windows)" -gt "$before" ] && break
  sleep 0.25
done
shot 3-popup.png >/dev/null
[ "$(visible_windows)" -gt "$before" ] || fail "Show Popup Menu opened no context menu"
tesseract "$out/3-popup.png" - 2>/dev/null | grep -q "Align Center" ||
  fail "the context menu of the layout tool (Align Center) is not shown"
xdotool key Escape
wait_idle

# Help > Context-Sensitive Help: a page of the online help is asked for.
choose_menu_row h "Context-Sensitive Help"
for _ in $(seq 1 20); do
  [ -s "$opened" ] && break
  sleep 0.5
done
shot 4-help.png >/dev/null
echo "the browser was asked for: $(cat "$opened")"
grep -q "^https://help.lumaform.com/" "$opened" || fail "Context-Sensitive Help opened no help page"

# Help > Download Update: the check refuses the address.
words="$(box_after_row h "Download Update" 5-update.png)"
expect_logged IDM_DOWNLOAD_UPDATE
expect_words "$words" "https" "the update's message"

# Help > Debug Output, twice: each shows the new state, the second the
# other one.
first="$(box_after_row h "Debug Output" 6-debug-1.png)"
expect_words "$first" "Debug output" "the first Debug Output"
second="$(box_after_row h "Debug Output" 6-debug-2.png)"
expect_words "$second" "Debug output" "the second Debug Output"
if grep -q "Enabled" <<<"$first"; then
  expect_words "$second" "Disabled" "the second Debug Output"
else
  expect_words "$first" "Disabled" "the first Debug Output"
  expect_words "$second" "Enabled" "the second Debug Output"
fi

# Tools > Layout Options (the ninth row, nine Downs: the pop-up opens with
# no row highlighted) > Delete Registry (second from its end, before Bezier
# to Arc Tangency): the
# question says the settings were cleared; Yes ends the program.
echo "the registry before: $(grep -c . "$registry" 2>/dev/null || echo none) lines"
grep -q "Orvanta" "$registry" 2>/dev/null || fail "the program wrote no registry key to delete"
answer_message "$work/words-registry.txt" 30 &
answering=$!
open_menu t || fail "the Tools menu did not open"
sleep 0.5
for _ in $(seq 1 9); do xdotool key Down; done
xdotool key Right
sleep 0.5
xdotool key Up Up
shot 7-row.png >/dev/null
xdotool key Return
wait "$answering" || fail_wait window "Delete Registry brought no question"
cp "$work/message-box.png" "$out/7-registry.png"
expect_logged IDM_DELREGISTRY
expect_words "$(cat "$work/words-registry.txt")" "registry settings have been cleared" "the question"
wait_end
echo "the registry after: $(cat "$registry" 2>/dev/null || echo none)"
! grep -q "Orvanta" "$registry" 2>/dev/null || fail "the program's registry key is still there"
echo "screenshots in $out"
