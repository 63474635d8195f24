#!/usr/bin/env bash
# Entries of the editor's switch commands, on the letter "O" of
# "tests/fixtures/editor/letter-o.lm" (a copy), with real mouse and keys:
#   1-fonts.png    Text > Reload Fonts... (second from the end): the "Fonts"
#                  dialog
#   2-fills.png    the letter selected, View > Display > Show Fills (the
#                  pop-up's first row): the letter's fill is hidden
#   3-history.png  the letter selected, the History tab shown
#   4-color.png    Arrange > More Grouping > Group by Color: a History step
#   5-undo.png     Ctrl+Z: the letter as it was, and Ctrl+Space then starts
#                  the text editing of the letter: its bar takes the bar row
# Fails when an entry opens no dialog or leaves the window, the history or
# the bar as it was.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/letter-o.lm"
cp "$here/tests/fixtures/editor/letter-o.lm" "$layout"

# Runs the keys after NAME and BOX ("W H X Y"), shoots NAME with the pointer
# out of the way and prints how many pixels of BOX differ from BEFORE.
after_keys() {
  local before="$1" name="$2" box="$3"
  shift 3
  "$@" >/dev/null
  xdotool mousemove 1500 950
  sleep 1
  wait_idle
  shot "$name" >/dev/null
  # shellcheck disable=SC2086
  differing "$out/$before" "$out/$name" $box
}
select_letter() {
  xdotool mousemove 875 562 click 1
  sleep 1
  xdotool mousemove 1500 950
  wait_idle
}

start "$layout"
shot 0-start.png

menu x Up Up Return
fonts="$(await_window "Fonts")"
[ -n "$fonts" ] || fail "Reload Fonts opened no \"Fonts\" dialog"
shot 1-fonts.png
press_in "$fonts" Escape
await_closed "Fonts" "the \"Fonts\" dialog did not close"

select_letter
shot 1-selected.png
fills="$(after_keys 1-selected.png 2-fills.png "1000 600 300 200" menu v Up Right Return)"
echo "view pixels changed by Show Fills: $fills"
[ "$fills" -gt 2000 ] || fail "Show Fills left the letter's fill as it was"
menu v Up Right Return

# The History tab, the letter selected, then Group by Color adds a step.
xdotool mousemove 1516 530 click 1
sleep 1
select_letter
shot 3-history.png
steps="$(after_keys 3-history.png 4-color.png "180 340 1410 570" menu a Up Up Right Down Return)"
echo "history pixels changed by Group by Color: $steps"
[ "$steps" -gt 50 ] || fail "Group by Color added no step to the history"
xdotool key ctrl+z
sleep 1
select_letter
shot 5-undo.png
bar="$(after_keys 5-undo.png 5-text.png "1600 50 0 40" xdotool key ctrl+space)"
echo "bar pixels changed by Ctrl+Space: $bar"
[ "$bar" -gt 500 ] || fail "Ctrl+Space did not start the text editing"
xdotool key Escape
sleep 1

exit_without_saving
echo "screenshots in $out"
