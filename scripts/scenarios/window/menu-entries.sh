#!/usr/bin/env bash
# Menu entries of commands that were handled but reached by nothing, on the
# letter "O" of "tests/fixtures/editor/letter-o.lm" (a copy), in the
# developer mode, with real mouse and keys:
#   1-older.png     File > Open Older Layout...: the open dialog
#   2-arrange.png   File > Font Arrangement...: the dialog of that title
#   3-layout.png    the letter selected, View > Layout Properties: the
#                   Layout bar in place of the letter's bar
#   4-arcs.png      Arrange > Convert to Arcs: a step in the History pane
#   5-loops.png     Arrange > Reorder Loops: another step
#   6-editable.png  Arrange > Locks > Editable: another step
#   7-edge.png      Arrange > Locks > Select Only On Edge: another step
#   8-locks.png     the Locks pop-up: five rows
#   8-scale.png ... Arrange > Locks > Scale, Slant and Rotate Lock on the
#                   selected letter: each takes its check mark off its row
#                   (8-lock-*.png, the pop-up opened again)
#   9-page.png      LED > Title Block Tools > Title Block Page Size...: its
#                   dialog
#   10-template.png LED > Title Block Tools > Add Variable Text: the
#                   template dialog
#   8-filter.png    Tools > Bezier Filter Tool: its bar
#   11-test.png     LED > Test: the test entries above "LT Tool" and "LT"
#   12-nodes.png    LED > Test > Magnetic Nodes Tool: its nodes on the letter
#   13-fonts.png    Text > Reload Fonts... (second from the end): the "Fonts"
#                   dialog
#   14-fills.png    the letter selected, View > Display > Show Fills (the
#                   pop-up's first row): the letter's fill is hidden
#   15-color.png    Arrange > More Grouping > Group by Color: a History step
#   16-text.png     Ctrl+Z, then Ctrl+Space on the letter: the text editing
#                   starts, its bar takes the bar row
#   17-marked.png   Ctrl+A, then LED > Title Block Tools > Mark Selected as
#                   Title Block Objects: the message of how many were marked
# Fails when an entry opens no dialog, leaves the bar or the history as it
# was, or when a pop-up shows other rows.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
layout="$work/letter-o.lm"
cp "$here/tests/fixtures/editor/letter-o.lm" "$layout"

# The letter selected by a click on it, shot as NAME with the pointer out of
# the way.
select_letter() {
  xdotool mousemove 875 562 click 1
  wait_idle
  xdotool mousemove 1500 950
  wait_idle
  shot "$1"
}
# Runs the step given by the words after the first three, shoots NAME with
# the pointer out of the way and prints how many pixels of the box "W H X Y"
# differ from the screenshot BEFORE: after_step BEFORE NAME BOX STEP...
after_step() {
  local before="$1" name="$2" box="$3"
  shift 3
  "$@" >/dev/null
  xdotool mousemove 1500 950
  wait_idle
  shot "$name" >/dev/null
  # shellcheck disable=SC2086
  differing "$out/$before" "$out/$name" $box
}
# The History pane of the side bar, and the pixels of it that changed.
history_box="180 340 1410 570"
history_changed() {
  # shellcheck disable=SC2086
  differing "$1" "$2" $history_box
}
# The number of rows of the pop-up N items from the end of the menu of a
# mnemonic: the item highlighted first, then opened with Right, the rows
# read where the two screenshots differ. The menu is closed again.
submenu_rows() {
  local w h x y
  open_menu "$1" || fail "the menu $1 did not open"
  sleep 0.5
  for _ in $(seq 1 "$2"); do xdotool key Up; done
  sleep 0.5
  import -window root "$work/parent.png"
  xdotool key Right
  shot "$3" >/dev/null
  read -r w h x y < <(changed_box "$work/parent.png" "$out/$3")
  [ "${w:-0}" -gt 50 ] || fail "no pop-up opened in $3"
  text_rows "$out/$3" $((w - 40)) "$h" $((x + 20)) "$y" | wc -l
  close_menu
}

start "$layout"
shot 0-start.png

# File > Open Older Layout... (its mnemonic "y"): the open dialog.
menu f y
expect_dialog "Open File" "Open Older Layout" 1-older.png
# File > Font Arrangement..., found by its text.
choose_menu_row f "Font Arrangement..."
expect_dialog "Font Arrangement" "Font Arrangement" 2-arrange.png

# The letter selected: its Object bar shows; View > Layout Properties
# brings the Layout bar instead.
select_letter 3-selected.png
bar="$(after_step 3-selected.png 3-layout.png "1600 50 0 40" menu v y)"
echo "bar pixels changed by Layout Properties: $bar"
[ "$bar" -gt 500 ] || fail "Layout Properties left the bar as it was"

# The History tab, then each command on the selected letter adds a step.
xdotool mousemove 1516 530 click 1
wait_idle
select_letter 4-history.png
before="$out/4-history.png"
for step in "18 4-arcs.png Convert-to-Arcs" "19 5-loops.png Reorder-Loops" \
  "c:e 6-editable.png Editable" "c:d 7-edge.png Select-Only-On-Edge"; do
  read -r how name what <<<"$step"
  if [ "${how#c:}" != "$how" ]; then
    menu a c "${how#c:}"
  else
    click_menu_row a "$how" "menu-$name"
  fi
  xdotool mousemove 1500 950
  wait_idle
  shot "$name"
  changed="$(history_changed "$before" "$out/$name")"
  echo "history pixels changed by $what: $changed"
  [ "$changed" -gt 50 ] || fail "${what//-/ } added no step to the history"
  before="$out/$name"
done
# Editable on and Select Only On Edge off again, so that a click on the
# letter selects it.
menu a c e
menu a c d

# Tools > Bezier Filter Tool (the fifth row) on the selected letter: the
# tool's bar takes the bar row; Esc ends it.
shot 8-before-filter.png
bar="$(after_step 8-before-filter.png 8-filter.png "1600 50 0 40" click_menu_row t 4 8-tools.png)"
echo "bar pixels changed by the Bezier filter tool: $bar"
[ "$bar" -gt 500 ] || fail "the Bezier Filter Tool showed no bar"
xdotool key Escape
wait_idle

# The Locks pop-up (fifth from the Arrange menu's end): Scale, Slant and
# Rotate Lock, Editable and Select Only On Edge.
locks="$(submenu_rows a 5 8-locks.png)"
echo "rows of the Locks pop-up: $locks"
[ "$locks" -eq 5 ] || fail "the Locks pop-up shows $locks rows, not 5"

# Scale, Slant and Rotate Lock on the selected letter: a row is checked
# while a part of the selection is free, so each lock takes its check mark
# off; the same key gives it back.
xdotool mousemove 875 562 click 1
wait_idle
lock_popup() {
  xdotool mousemove 1500 950
  open_menu a || fail "the menu a did not open"
  sleep 0.5
  xdotool key c
  shot "$1" >/dev/null
  close_menu
}
lock_popup 8-lock-before.png
for lock in s:scale l:slant r:rotate; do
  menu a c "${lock%%:*}"
  lock_popup "8-lock-${lock#*:}.png"
  marks="$(differing "$out/8-lock-before.png" "$out/8-lock-${lock#*:}.png" 1600 1000 0 0)"
  echo "pixels of the Locks pop-up changed by the ${lock#*:} lock: $marks"
  [ "$marks" -gt 10 ] && [ "$marks" -lt 3000 ] || fail "the ${lock#*:} lock left its check mark as it was"
  menu a c "${lock%%:*}"
done

# LED > Test (fourth from the LED menu's end): the nine test entries, a
# separator, "LT Tool" and "LT".
tests="$(submenu_rows l 4 11-test.png)"
echo "rows of the Test pop-up: $tests"
[ "$tests" -eq 11 ] || fail "the Test pop-up shows $tests rows, not 11"
# Its first entry, the magnetic nodes tool, on the selected letter: the
# tool draws its working nodes over the selected letter.
select_letter 12-before-nodes.png
nodes="$(after_step 12-before-nodes.png 12-nodes.png "1000 600 300 200" menu l Up Up Up Up Right Return)"
echo "view pixels changed by the magnetic nodes tool: $nodes"
[ "$nodes" -gt 50 ] || fail "the Magnetic Nodes Tool drew nothing"
xdotool key Escape
wait_idle

# LED > Title Block Tools: the page size dialog, then a variable text.
menu l t g
expect_dialog "Title Block Configuration" "Title Block Page Size" 9-page.png
menu l t v
expect_dialog "Template Text" "Add Variable Text" 10-template.png

# Text > Reload Fonts..., second from the Text menu's end.
menu x Up Up Return
expect_dialog "Fonts" "Reload Fonts" 13-fonts.png

# Show Fills, the first row of View > Display, hides the selected letter's
# fill; the same row shows it again.
select_letter 14-selected.png
fills="$(after_step 14-selected.png 14-fills.png "1000 600 300 200" menu v Up Right Return)"
echo "view pixels changed by Show Fills: $fills"
[ "$fills" -gt 2000 ] || fail "Show Fills left the letter's fill as it was"
menu v Up Right Return

# Group by Color, the second row of Arrange > More Grouping (second from
# the menu's end): a History step. Ctrl+Z takes it back, and Ctrl+Space
# then starts the text editing of the letter.
shot 15-before.png
steps="$(after_step 15-before.png 15-color.png "$history_box" menu a Up Up Right Down Return)"
echo "history pixels changed by Group by Color: $steps"
[ "$steps" -gt 50 ] || fail "Group by Color added no step to the history"
xdotool key ctrl+z
wait_idle
select_letter 16-before.png
bar="$(after_step 16-before.png 16-text.png "1600 50 0 40" xdotool key ctrl+space)"
echo "bar pixels changed by Ctrl+Space: $bar"
[ "$bar" -gt 500 ] || fail "Ctrl+Space did not start the text editing"
xdotool key Escape
wait_idle

# Mark Selected as Title Block Objects marks the parts of the selection
# group that Select All makes, and says how many it marked.
select_letter 17-selected.png
xdotool key ctrl+a
wait_idle
menu l t o
marked="$(await_window)"
[ -n "$marked" ] || fail "Mark Selected as Title Block Objects said nothing"
shot 17-marked.png
press_in "$marked" Return
wait_idle

exit_without_saving
echo "screenshots in $out"
