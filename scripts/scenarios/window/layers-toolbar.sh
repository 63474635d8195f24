#!/usr/bin/env bash
# The layers pane's "Layer Options" toolbar on a new layout:
#   1-layers.png   the side bar's Layers tab: the toolbar's buttons, each
#                  showing its name, over the list with "Layer 1"
#   2-dialog.png   a click on "New Layer": the "New Layer" dialog
#   3-added.png    "Cut" typed and Enter: the list shows "Cut" on top,
#                  current, above "Layer 1"
#   4-printer.png  a click on "Sent to Printer": the button no longer shows
#                  checked
#   5-undone.png   Ctrl+Z: the step "Add Layer" is undone, the list shows
#                  "Layer 1" alone again
# The list and the toolbar are compared with the pictures kept in
# layers-toolbar/ (LUMAFORM_KEEP_PICTURES=1 keeps those missing). Exits non-zero
# when a step or a comparison fails.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/layers-toolbar"

# The toolbar's rows from y 547, the list's first lines from y 659.
bar_box="160 108 1414 546"
list_box="180 40 1410 659"
new_layer="1448 555"
sent_to_printer="1505 577"
# Whether the box of the shot matches its kept picture.
matches() {
  local shot="$1" picture="$2"
  shift 2
  [ "$(differs_from_kept "$out/$shot" "$kept/$picture" "$@")" -le 30 ]
}
# Fails unless the box of the shot matches its kept picture.
expect_kept() {
  local shot="$1" picture="$2" what="$3" pixels
  shift 3
  pixels="$(differs_from_kept "$out/$shot" "$kept/$picture" "$@")"
  echo "$picture: $pixels pixels differ"
  [ "$pixels" -le 30 ] || fail "$what ($pixels pixels differ from $picture)"
}

start
# A busy machine may show the window late and lose the click on the tab.
for _ in 1 2 3; do
  xdotool mousemove 1462 530 click 1
  # shellcheck disable=SC2086
  shot_until 1-layers.png matches 1-layers.png start-list.png $list_box
  # shellcheck disable=SC2086
  matches 1-layers.png start-list.png $list_box && break
done
# shellcheck disable=SC2086
expect_kept 1-layers.png start-list.png "the Layers tab does not list Layer 1 alone" $list_box

# shellcheck disable=SC2086
xdotool mousemove $new_layer click 1
dialog="$(await_window "New Layer")"
[ -n "$dialog" ] || fail "New Layer opened no dialog titled \"New Layer\""
shot 2-dialog.png
xdotool type --delay 80 "Cut"
press_in "$dialog" Return
await_closed "New Layer" "the New Layer dialog did not close"
# shellcheck disable=SC2086
shot_until 3-added.png matches 3-added.png added-list.png $list_box
# shellcheck disable=SC2086
expect_kept 3-added.png added-list.png "the new layer Cut is not on top and current" $list_box
# shellcheck disable=SC2086
expect_kept 3-added.png added-bar.png "the toolbar does not enable the new line's buttons" $bar_box

# shellcheck disable=SC2086
xdotool mousemove $sent_to_printer click 1
sleep 0.5
# The pointer leaves the bar, so no button shows pressed or its tooltip.
xdotool mousemove 700 500
# shellcheck disable=SC2086
shot_until 4-printer.png matches 4-printer.png printer-bar.png $bar_box
# shellcheck disable=SC2086
expect_kept 4-printer.png printer-bar.png "Sent to Printer still shows checked" $bar_box

xdotool key --window "$window" ctrl+z
# shellcheck disable=SC2086
shot_until 5-undone.png matches 5-undone.png start-list.png $list_box
# shellcheck disable=SC2086
expect_kept 5-undone.png start-list.png "Ctrl+Z did not take the layer Cut away" $list_box
exit_without_saving
