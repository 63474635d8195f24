#!/usr/bin/env bash
# F1 in dialogs, with the online help chosen and a stand-in for the
# desktop's browser (an "xdg-open" first on the path) that writes down each
# address it is asked to open:
#   1-icon-editor.png  View > Toolbox Icons > the icon editor, which has a
#                      help page of its own: F1 in it opens that page
#   2-switches.png     Tools > Switches, which has none: F1 in it goes on to
#                      the main window, which opens the help's contents
# Fails when F1 opens nothing, another page, or a page twice.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "WebHelpModeHND: 0\nWebHelpMode: 1\n" >"$LUMAFORM_DATA/Options.dat"
fake_browser

# Presses F1 in the window and waits up to ten seconds for the browser to
# be asked for one more address; echoes every address asked for so far.
f1_in() {
  local before
  before="$(wc -l <"$opened")"
  press_in "$1" F1
  for _ in $(seq 1 20); do
    [ "$(wc -l <"$opened")" -gt "$before" ] && break
    sleep 0.5
  done
  wait_idle
  cat "$opened"
}

start

open_icon_editor
asked="$(f1_in "$editor")"
shot 1-icon-editor.png
echo "F1 in the icon editor asked for: $asked"
[ "$asked" = "https://help.lumaform.com/High_Color_Icon_Editor.htm" ] ||
  fail "F1 in the icon editor did not open its help page once (asked: $asked)"
# Close, at the bottom of the editor, hides it.
eval "$(xdotool getwindowgeometry --shell "$editor")"
xdotool mousemove $((X + 300)) $((Y + 518)) click 1
wait_idle
[ -z "$(other_window "^High Color Toolbox Editor$")" ] || fail "Close did not hide the icon editor"
xdotool windowfocus --sync "$window" 2>/dev/null || true

# Tools > Switches, above Node Editing, the last entry of the menu: up from
# the first.
open_menu t || fail "the Tools menu did not open"
sleep 0.3
xdotool key Up Up
sleep 0.3
xdotool key Return
switches="$(await_window "^Switches$")"
[ -n "$switches" ] || fail "Tools > Switches opened no dialog"
wait_idle
asked="$(f1_in "$switches" | tail -n +2)"
shot 2-switches.png
echo "F1 in the switches dialog asked for: $asked"
[ "$asked" = "https://help.lumaform.com/index.htm" ] ||
  fail "F1 in the switches dialog did not open the help's contents once (asked: $asked)"
press_in "$switches" Escape
wait_idle
[ -z "$(other_window "^Switches$")" ] || fail "Escape did not close the switches dialog"
exit_without_saving
echo "screenshots in $out"
