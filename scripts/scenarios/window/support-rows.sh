#!/usr/bin/env bash
# Rows of the File, Text, View and Help menus, with real mouse and keys, on
# a copy of "tests/fixtures/editor/letter-o.lm" with its letter selected:
#   1-connect.png  Text > Connect Text: a step "Connect Text" in the History
#                  pane
#   2-icon.png     View > Toolbox Icons > Add Selection Icon to Toolbox: the
#                  letter carries no icon, so "The selection is not a valid
#                  icon."
#   3-cms.png      File > Export Parts as CMS: the letter was read from no
#                  file, so the Export dialog asks where to write it
#   4-mailed.png   Help > Email the crash dump to assist tech support, with
#                  the session log of a session that crashed left in the
#                  data folder's "logs" (archived into "logs/crash" at the
#                  start, with the crash-log analysis on), an older archive
#                  there too, and a stand-in "xdg-email" first on the path:
#                  the archive the start made and the history log handed to
#                  the mail program, then the question "Delete history.log
#                  file?" (No)
# Fails when a step leaves no trace: no history step, no message, no dialog,
# no archive or another one given to the mail program, or the history log
# gone after No.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/letter-o.lm"
cp "$here/tests/fixtures/editor/letter-o.lm" "$layout"
mailed="$work/mailed"
mkdir -p "$mailed" "$work/bin" "$LUMAFORM_DATA/logs/crash"
# An older archive, though its file time is the newest.
printf 'PK\005\006%018d' 0 | head -c 22 >"$LUMAFORM_DATA/logs/crash/crash-0001.zip"
touch -d "@$(($(date +%s) + 3600))" "$LUMAFORM_DATA/logs/crash/crash-0001.zip"
# A session log that ends without its "STOPPED: " banner: the start
# archives it and registers the archive for the crash mail.
dashes="--------------------------------------"
printf '\r\n%s\r\nSTARTED: earlier\r\n%s\r\n  DO(t): a\r\n  DO(t): b\r\n  DO(t): c\r\n' \
  "$dashes" "$dashes" >"$LUMAFORM_DATA/logs/history-sn00000-0001.log"
printf "Globals.LogHistory: 1\nLogHistory: 1\nGlobals.AnalyzeCrashLogs: 1\nAnalyzeCrashLogs: 1\n" \
  >"$LUMAFORM_DATA/Options.dat"
echo "a line of the history" >"$LUMAFORM_DATA/HISTORY.LOG"
cat >"$work/bin/xdg-email" <<EOS
#!/bin/sh
printf '%s\n' "\$@" >"$mailed/arguments.txt"
EOS
chmod +x "$work/bin/xdg-email"
export PATH="$work/bin:$PATH"

# The text of the program's message box, read from the screen as NAME.
message_text() {
  shot "$2" >/dev/null
  window_words "$1" "$2"
}

start "$layout"
# The side bar's History tab, then the letter.
xdotool mousemove 1516 530 click 1
wait_idle
xdotool mousemove 875 562 click 1
wait_idle
park_shot 0-selected.png

# Text > Connect Text, the row after "Convert to Basic Text".
click_menu_row x 5 1-menu.png
xdotool mousemove 1500 950
wait_idle
shot 1-connect.png
steps="$(differing "$out/0-selected.png" "$out/1-connect.png" 180 340 1410 570)"
echo "history pixels changed by Connect Text: $steps"
[ "$steps" -gt 50 ] || fail "Connect Text added no step to the history"

# View > Toolbox Icons (its submenu opens with its first row highlighted):
# the fourth row.
open_menu v || fail "the View menu did not open"
open="$(visible_windows)"
xdotool key i
await_more_windows "$open" || fail "the Toolbox Icons submenu did not open"
for _ in 1 2 3; do
  xdotool key Down
  sleep 0.2
done
xdotool key Return
message="$(await_window "Lumaform")"
[ -n "$message" ] || fail "Add Selection Icon to Toolbox said nothing"
sleep 0.5
said="$(message_text "$message" 2-icon.png)"
echo "the message: $said"
grep -q "not a valid icon" <<<"$said" || fail "the message does not say the selection is not a valid icon"
press_in "$message" Return
await_closed "Lumaform" "the message did not close"

# File > Export Parts as CMS, found by its text.
choose_menu_row f "Export Parts as CMS"
dialog="$(await_window Export)"
[ -n "$dialog" ] || fail "Export Parts as CMS asked nothing for a letter read from no file"
shot 3-cms.png
press_in "$dialog" Escape
await_closed Export "the Export dialog did not close"

# Help > Email the crash dump, third from the menu's end.
menu h Up Up Up Return
await_file "$mailed/arguments.txt" "Email the crash dump started no mail program"
echo "the mail program's arguments:"
cat "$mailed/arguments.txt"
grep -q "history-sn00000-0001.zip" "$mailed/arguments.txt" ||
  fail "the mail does not attach the archive of the crashed session"
! grep -q "crash-0001.zip" "$mailed/arguments.txt" || fail "the mail attaches the older archive"
grep -q "/history.log$" "$mailed/arguments.txt" || fail "the mail does not attach the history log"
question="$(await_window "Lumaform")"
[ -n "$question" ] || fail "no question about the history log came"
said="$(message_text "$question" 4-mailed.png)"
echo "the question: $said"
grep -q "Delete history.log" <<<"$said" || fail "the question is not about deleting the history log"
press_in "$question" Escape
await_closed "Lumaform" "the question did not close"
[ -f "$LUMAFORM_DATA/HISTORY.LOG" ] || fail "the history log is gone after No"
exit_without_saving
echo "screenshots in $out"
