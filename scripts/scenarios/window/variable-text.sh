#!/usr/bin/env bash
# The variable texts of LED > Title Block Tools on an empty layout, in the
# developer mode, with real mouse and keys:
#   1-added.png    Add Variable Text, "FIRST" typed as its template: the
#                  text shows at the page's centre
#   2-edit.png     Edit Variable Text: the template dialog holds "FIRST"
#                  (read through the clipboard); "SECOND" typed and OK
#   2-edited.png   the text shows the new template
#   3-removed.png  Remove Variable Text: a step in the History pane, the
#                  text left as it shows
# Fails when a dialog does not open or holds another template, when the
# text does not change, or when the removal adds no step.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1

# The template dialog opened by the keys of LED > Title Block Tools given:
# its text read through the clipboard (into "$template"), then the text
# given typed over it and the dialog ended with OK.
template_dialog() {
  local keys="$1" typed="$2" name="$3" dialog
  menu l t "$keys"
  dialog="$(await_window "Template Text")"
  [ -n "$dialog" ] || fail "the Title Block Tools key $keys opened no \"Template Text\" dialog"
  printf '' | xclip -selection clipboard
  press_in "$dialog" ctrl+a
  press_in "$dialog" ctrl+c
  sleep 0.5
  template="$(xclip -o -selection clipboard 2>/dev/null || true)"
  shot "$name" >/dev/null
  press_in "$dialog" ctrl+a
  xdotool type --delay 30 "$typed"
  xdotool key Return
  await_closed "Template Text" "the template dialog did not close"
  xdotool mousemove 1500 950
  wait_idle
}
view_box="1000 600 200 200"
history_box="180 340 1410 570"

start
# The History tab of the side bar.
xdotool mousemove 1516 530 click 1
wait_idle
park_shot 0-start.png >/dev/null

template_dialog v FIRST 1-dialog.png
shot 1-added.png >/dev/null
# shellcheck disable=SC2086
added="$(differing "$out/0-start.png" "$out/1-added.png" $view_box)"
echo "view pixels changed by Add Variable Text: $added"
[ "$added" -gt 100 ] || fail "Add Variable Text showed no text"

template_dialog e SECOND 2-edit.png
echo "the template Edit Variable Text offered: \"$template\""
[ "$template" = FIRST ] || fail "Edit Variable Text offered \"$template\", not the template FIRST"
shot 2-edited.png >/dev/null
# shellcheck disable=SC2086
edited="$(differing "$out/1-added.png" "$out/2-edited.png" $view_box)"
echo "view pixels changed by Edit Variable Text: $edited"
[ "$edited" -gt 100 ] || fail "Edit Variable Text left the text as it was"

menu l t x
xdotool mousemove 1500 950
wait_idle
shot 3-removed.png >/dev/null
# shellcheck disable=SC2086
steps="$(differing "$out/2-edited.png" "$out/3-removed.png" $history_box)"
# shellcheck disable=SC2086
view="$(differing "$out/2-edited.png" "$out/3-removed.png" $view_box)"
echo "history pixels changed by Remove Variable Text: $steps; view pixels: $view"
[ "$steps" -gt 50 ] || fail "Remove Variable Text added no step to the history"
[ "$view" -lt 50 ] || fail "Remove Variable Text changed the text that shows"

exit_without_saving
echo "screenshots in $out"
