#!/usr/bin/env bash
# The entries of LED > Test, in the developer mode, on the tube letter of
# "tests/fixtures/led/tube-letter.lm" (a copy: a letter laid freehand with one
# run of flexible tube modules), reached with the menu's keys:
#   1-letter.png     the letter selected
#   2-notches.png    Create Vector Path from Modules w/Notches: the dialog
#                    "Create Path from Modules"; OK makes the path
#                    (2-path.png: the info line counts a second object)
#   3-cap.png        Set Font Cap Height from Selection: the message of how
#                    many letters took the height
#   4-fields.png     Set LMO Font Template Extra Font Fields: its message
#   5-stroke-*.png   Use New Stroke-Based Guide Path Generation: its row takes
#                    its check mark, and gives it back
#   6-tube.png       LT: the tube built, the tube tool with its "Glow" bar
#   7-preview.png    Show LT Preview off: the glowing band gives way to its
#                    outline; 7-outline.png Show LT Outline off as well: the
#                    outline goes; both on again give the band back
#   8-hidden.png     Hide Modules in LT Preview: the modules and wires drawn
#                    over the band go
#   9-nodes.png      Magnetic Nodes Tool: the tube tool ends, its bar goes;
#                    the letter selected again (9-selected.png), LT Tool
#                    gives the tube tool's bar back (9-tool.png)
# Each switch's row is read in the Test pop-up before and after (*-menu.png).
# Fails when an entry opens nothing, leaves its check mark, the view, the
# bar or the info line as they were.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
layout="$work/tube-letter.lm"
cp "$here/tests/fixtures/led/tube-letter.lm" "$layout"

view_box="1000 600 300 200"
bar_box="1600 50 0 40"
info_box="600 20 60 105"

# Row k (0 first, the separator not counted) of LED > Test, the pop-up fourth
# from the LED menu's end, chosen with the keys.
test_entry() {
  local keys=(Up Up Up Up Right)
  for _ in $(seq 1 "$1"); do keys+=(Down); done
  menu l "${keys[@]}" Return
  wait_idle 30
}
# The Test pop-up opened and shot as NAME (its first row highlighted), then
# closed; the first call finds the pop-up's box.
popup_box=""
test_popup() {
  open_menu l || fail "the LED menu did not open"
  sleep 0.5
  xdotool key Up Up Up Up
  sleep 0.5
  import -window root "$work/parent.png"
  xdotool key Right
  shot "$1" >/dev/null
  [ -n "$popup_box" ] || popup_box="$(changed_box "$work/parent.png" "$out/$1")"
  xdotool key --window "$window" Escape
  sleep 0.5
  xdotool key --window "$window" Escape
  sleep 0.5
}
# The pixels of the Test pop-up that differ between two of its shots.
popup_changed() {
  # shellcheck disable=SC2086
  differing "$out/$1" "$out/$2" $popup_box
}
# Shoots NAME with the pointer out of the way and prints how many pixels of
# the box "W H X Y" differ from the shot BEFORE: after BEFORE NAME BOX.
after() {
  xdotool mousemove 1500 950
  wait_idle 30
  shot "$2" >/dev/null
  # shellcheck disable=SC2086
  differing "$out/$1" "$out/$2" $3
}
# A switch of the pop-up's row k toggled: its check mark changes (NAME-menu
# shots before and after) and, with a box, the view too (more than LEAST
# pixels): toggle_switch K NAME WHAT [LEAST].
toggle_switch() {
  local k="$1" name="$2" what="$3" least="${4:-}" marks changed
  test_popup "$name-before-menu.png"
  cp "$out/$name-before-menu.png" "$work/before-switch.png"
  shot "$name-before.png" >/dev/null
  test_entry "$k"
  changed="$(after "$name-before.png" "$name.png" "$view_box")"
  test_popup "$name-menu.png"
  marks="$(popup_changed "$name-before-menu.png" "$name-menu.png")"
  echo "$what: pop-up pixels changed $marks, view pixels changed $changed"
  [ "$marks" -gt 10 ] && [ "$marks" -lt 3000 ] || fail "$what left its check mark as it was"
  [ -z "$least" ] || [ "$changed" -gt "$least" ] || fail "$what left the view as it was"
}
# A message box of the program opened by the last step, shot as NAME and
# closed with Return.
expect_message() {
  local found
  found="$(await_window "Lumaform")"
  [ -n "$found" ] || fail "$2 showed no message"
  shot "$1" >/dev/null
  press_in "$found" Return
  await_closed "Lumaform" "the message of $2 did not close"
}

start "$layout"
xdotool mousemove 800 520 click 1
wait_idle
park_shot 1-letter.png

# Create Vector Path from Modules w/Notches (row 5): its dialog, and OK
# makes the path of the run, a second object: the info line, which counts
# the layout's objects while nothing is selected, tells so.
xdotool mousemove 115 175 click 1
wait_idle
park_shot 2-none.png >/dev/null
xdotool mousemove 800 520 click 1
wait_idle
test_entry 5
found="$(await_window "Create Path from Modules")"
[ -n "$found" ] || fail "Create Vector Path from Modules w/Notches opened no dialog"
shot 2-notches.png >/dev/null
press_in "$found" Return
await_closed "Create Path from Modules" "the path dialog did not close"
counted="$(after 2-none.png 2-path.png "$info_box")"
echo "info line pixels changed by the path from modules: $counted"
[ "$counted" -gt 20 ] || fail "Create Vector Path from Modules w/Notches made no path"
xdotool mousemove 800 520 click 1
wait_idle

# Set Font Cap Height from Selection (row 6) and Set LMO Font Template Extra
# Font Fields (row 7): each tells in a message what it set.
test_entry 6
expect_message 3-cap.png "Set Font Cap Height from Selection"
test_entry 7
expect_message 4-fields.png "Set LMO Font Template Extra Font Fields"

# Use New Stroke-Based Guide Path Generation (row 4): a setting of the
# letters' guide paths; its check mark comes and goes.
toggle_switch 4 5-stroke-on "Use New Stroke-Based Guide Path Generation"
toggle_switch 4 5-stroke-off "Use New Stroke-Based Guide Path Generation"

# LT builds the tube and starts its tool (both the preview and the outline
# on).
xdotool mousemove 800 520 click 1
wait_idle
park_shot 6-letter.png >/dev/null
lt_tube "$out/6-letter.png" 6-tube.png

# Show LT Preview (row 2) off: the outline alone; Show LT Outline (row 1)
# off: no tube drawn; both on again.
toggle_switch 2 7-preview "Show LT Preview off" 500
toggle_switch 1 7-outline "Show LT Outline off" 100
toggle_switch 1 7-outline-on "Show LT Outline on" 100
toggle_switch 2 7-preview-on "Show LT Preview on" 500
# Hide Modules in LT Preview (row 3): the modules over the band go.
toggle_switch 3 8-hidden "Hide Modules in LT Preview" 100
toggle_switch 3 8-shown "Hide Modules in LT Preview off" 100

# Magnetic Nodes Tool (row 0) ends the tube tool and takes its bar; the
# letter selected again shows the letter's bar, and LT Tool (row 9) gives
# the tube tool's bar back.
shot 9-before.png >/dev/null
test_entry 0
bar="$(after 9-before.png 9-nodes.png "$bar_box")"
echo "bar pixels changed by the magnetic nodes tool: $bar"
[ "$bar" -gt 500 ] || fail "the Magnetic Nodes Tool left the tube tool's bar"
xdotool key Escape
wait_idle
xdotool mousemove 800 520 click 1
wait_idle
after 9-before.png 9-selected.png "$bar_box" >/dev/null
test_entry 9
back="$(after 9-before.png 9-tool.png "$bar_box")"
left="$(after 9-selected.png 9-tool.png "$bar_box")"
echo "bar pixels after LT Tool: $back against the tube tool's, $left against the letter's"
[ "$back" -lt 200 ] && [ "$left" -gt 500 ] || fail "LT Tool did not bring the tube tool's bar back"

exit_without_saving
echo "screenshots in $out"
