#!/usr/bin/env bash
# The layout tool's commands of the main menu, on the selected letter "O"
# (tests/fixtures/editor/letter-o.lm, a copy) in the developer mode, with
# real mouse and keys:
#   1-selected.png    the letter selected with the layout tool
#   2-help.png        Help | Help: the layout tool's help page asked of the
#                     browser
#   3-sequenced.png   Tools | Sequence Part: the letter as it was (its loops'
#                     directions worked out again)
#   4-converted.png   Tools | Clipping and Effects | Convert Flat Blends to
#                     Simple Fills: the message "0 flat blends converted"
#   5-handles.png     Debug | Drawing Switches | IDM_ALWAYSSHOWVECHANDLES
#   6-timer.png       Debug | Drawing Switches | Show Timer: both switches
#                     on in the settings the program keeps at its end
#   7-parts.png       Debug | Dumps | IDM_PRINTPARTS: the program goes on
#                     (the lines go to the debug output, off by default)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
# Help pages from the web, asked of a stand-in browser.
printf "WebHelpModeHND: 0\nWebHelpMode: 1\n" >"$LUMAFORM_DATA/Options.dat"
fake_browser
open_letter_o_selected 1-selected.png

# Help | Help.
choose_menu_row h "Help"
for _ in $(seq 1 20); do [ -s "$opened" ] && break; sleep 0.25; done
shot 2-help.png >/dev/null
echo "the browser was asked for: $(cat "$opened")"
grep -qi "LayoutTool" "$opened" || fail "Help asked the browser for no layout tool page"

choose_menu_row t "Sequence Part"
shot 3-sequenced.png >/dev/null
read -r changed _ < <(view_changed "$out/1-selected.png" "$out/3-sequenced.png")
[ "$changed" = 0 ] || fail "Sequence Part changed the drawing of the letter"

# Tools | Clipping and Effects (its eighth row), the fourth row.
menu t Down Down Down Down Down Down Down Down Right Down Down Down Return
message="$(await_window "Lumaform")"
[ -n "$message" ] || fail "Convert Flat Blends showed no message"
shot 4-converted.png >/dev/null
said="$(window_words "$message" 4-converted.png)"
echo "the message says: $said"
grep -q "0 flat blends converted" <<<"$said" || fail "the message does not count the converted blends"
press_in "$message" Return
await_closed "Lumaform" "the message did not close"

# Debug | Drawing Switches (second from the end), its first row.
menu d Up Up Right Return
shot 5-handles.png >/dev/null

# The same pop-up's tenth row.
menu d Up Up Right Down Down Down Down Down Down Down Down Down Return
shot 6-timer.png >/dev/null

# Debug | Dumps (its sixth row), the second row.
menu d Down Down Down Down Down Down Right Down Return
shot 7-parts.png >/dev/null
kill -0 "$pid" || fail "the program ended on IDM_PRINTPARTS"
exit_without_saving
# The two switches were turned on, and kept with the settings.
grep -q "AlwaysShowVecHandles: 1" "$LUMAFORM_DATA/Options.dat" ||
  fail "IDM_ALWAYSSHOWVECHANDLES did not turn its switch on"
grep -q "ShowTimer: 1" "$LUMAFORM_DATA/Options.dat" || fail "Show Timer did not turn its switch on"
echo "screenshots in $out"
