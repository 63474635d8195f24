#!/usr/bin/env bash
# A sign maker lights a typed "O" in one session, with real mouse and keys,
# on a new layout (letters 6 inches high):
#   1-selected.png  Tools | Enter Text "O", placed and selected
#   2-style.png     Edit | Style | Edit Style: the "Design Style" dialog,
#                   the O's style kept as "Lit O" with OK
#   3-filtered.png  the O selected again, LED | Filter by rasterizing then
#                   vectorizing: the O traced again, about where it stood
#   4-back.png      Ctrl+Z: the typed O as it was
#   5-neon.png      the O selected again, LED | Single-Tube Neon checked and
#                   LED | Automatic Neon: the warning that no centre line
#                   could be made for the O (its strokes too narrow for the
#                   tube and its clearance)
#   6-kept.png      Return: the O as it was, without glass
#   7-tool.png      the O selected again, F2 and the bar's smallest module:
#                   the freehand LED tool
#   8-round.png     Shift+Q: modules all round the ring, none in the counter
#   9-undone.png    Ctrl+Z: no module left
#   10-redone.png   Ctrl+Y: the ring of modules again
#   11-layout.png   the layout tool: the filled O
#   12-lm.png       File | Save As "lit-o.lm", Ctrl+N, Ctrl+O of it: the
#                   same modules in the same places
#   13-kvq.png      the same through "lit-o.kvq", a layout database
# Fails when a step does not show what it should: the dialog, the style in
# the styles file, the filtered O's size and its undo, the neon warning and
# the O kept, modules round the whole ring and none in its counter, undo
# and redo of the fill, or other modules after a reopen.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.DefTextHeight: 6\nDefTextHeight: 6\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\nGlobals.Metric: 0\nMetric: 0\n" \
  >"$LUMAFORM_DATA/Options.dat"
blue="rgb(0,80,255)"

# The box "W H X Y" (screen pixels) of the module marks in the view of a shot,
# and their number "N": sets mw mh mx my and marks.
module_marks() {
  convert "$out/$1" -crop 1300x780+70+150 +repage "$work/marks-view.png"
  read -r mw mh mx my < <(box_of "$work/marks-view.png" "$blue" 2>/dev/null)
  mx=$((mx + 70)) my=$((my + 150))
  read -r marks _ _ < <(led_marks "$out/$1" 1300 780 70 150)
  echo "$1: $marks module marks in ${mw}x${mh} at $mx,$my"
}
# Fails unless the shot shows module marks round the whole ring (their box
# at least two thirds of the O's width and height, at least six marks) and
# none in the middle half of that box, the O's counter.
expect_ring_of_modules() {
  module_marks "$1"
  [ "$marks" -ge 6 ] || fail "$1: only $marks module marks on the O"
  [ $((mw * 3)) -ge $((w * 2)) ] && [ $((mh * 3)) -ge $((h * 2)) ] ||
    fail "$1: the modules cover ${mw}x${mh} of the O's ${w}x${h}, not the whole ring"
  local inside
  inside="$(count_of "$out/$1" "$blue" $((mw / 2)) $((mh / 2)) $((mx + mw / 4)) $((my + mh / 4)))"
  echo "module mark pixels in the counter: $inside"
  [ "$inside" -eq 0 ] || fail "$1: modules stand in the O's counter ($inside pixels)"
}

start
# Tools | Enter Text "O", placed and selected by a click on its left side.
enter_text_line O 300 500
xdotool mousemove 1100 850 click 1
shot 0-placed.png
read -r w h x y < <(page_letters "$out/0-placed.png")
echo "the O: ${w}x${h} at $x,$y of the page"
[ "$w" -gt 100 ] && [ "$h" -gt 100 ] || fail "no O on the page"
select_o() {
  xdotool mousemove $((222 + x + 6)) $((165 + y + h / 2)) click 1
  wait_idle
  xdotool mousemove 1500 950
}
select_o
shot 1-selected.png

# The design style of the O, kept under a name of its own.
menu e y e
dialog="$(await_window "Design Style")"
[ -n "$dialog" ] || fail "Edit | Style | Edit Style opened no \"Design Style\" dialog"
xdotool key --window "$dialog" ctrl+a
xdotool type --window "$dialog" "Lit O"
shot 2-style.png
window_geometry "$dialog"
click_in_window "$dx" "$dy" 425 313
await_closed "Design Style" "OK left the style dialog open"
grep -q "Lit O" "$LUMAFORM_DATA/dstyles.dat" 2>/dev/null || fail "OK kept no style \"Lit O\""

# The rough-edge filter of the LED menu (row 46, the first of its second
# column) on the O selected again.
xdotool mousemove 1100 850 click 1
wait_idle
select_o
shot 3-selected.png
click_led_item 46 3-menu.png
wait_idle 30
xdotool mousemove 1100 850 click 1
wait_idle 30
park_shot 3-filtered.png
read -r fw fh _ _ < <(page_letters "$out/3-filtered.png")
echo "the filtered O: ${fw}x${fh}, the typed one ${w}x${h}"
[ $((fw - w)) -le 6 ] && [ $((w - fw)) -le 6 ] && [ $((fh - h)) -le 6 ] && [ $((h - fh)) -le 6 ] ||
  fail "the filtered O is ${fw}x${fh}, not about the typed ${w}x${h}"
xdotool key --window "$window" ctrl+z
wait_idle 30
xdotool mousemove 1100 850 click 1
wait_idle
park_shot 4-back.png
expect_pixels "$(differing "$out/0-placed.png" "$out/4-back.png" 1000 710 222 165)" -le 50 \
  "page pixels that differ from the typed O after undo" "Ctrl+Z did not give the typed O back"

# The O selected again; "Single-Tube Neon" checked (above "Automatic Neon",
# the LED menu's last), then Automatic Neon.
select_o
menu l Up Up Return
menu l Up Return
wait_idle 30
xdotool mousemove 1500 950
# Its strokes are too narrow for the tube and the clearance kept round it:
# the warning, and the O as it was.
expect_no_centre_line_for_o 5-neon.png 6-kept.png

# The O selected again; F2 with the smallest module, the keyboard back in
# the view (the bar's Done button), Shift+Q.
select_o
freehand_with_smallest_module
xdotool mousemove 911 80 click 1
wait_idle
park_shot 7-tool.png
module_marks 7-tool.png
[ "$marks" -eq 0 ] || fail "the tool shows modules before the fill"
xdotool key --window "$window" shift+q
wait_idle 60
shot 8-round.png
expect_ring_of_modules 8-round.png
filled=$marks

xdotool key --window "$window" ctrl+z
wait_idle 30
shot 9-undone.png
module_marks 9-undone.png
[ "$marks" -eq 0 ] || fail "Ctrl+Z left $marks module marks"
xdotool key --window "$window" ctrl+y
wait_idle 30
shot 10-redone.png
expect_ring_of_modules 10-redone.png
[ "$marks" -eq "$filled" ] || fail "Ctrl+Y gave back $marks module marks, not $filled"

# Back to the layout tool (the toolbox's first button), the selection ended.
xdotool mousemove 18 121 click 1
wait_idle
xdotool mousemove 1100 850 click 1
wait_idle
park_shot 11-layout.png
expect_ring_of_modules 11-layout.png
# (the layout tool draws each module's marks otherwise than the freehand
# tool: the reopened layouts are counted against this shot)
filled=$marks
# File | Save As the path given, Ctrl+N and Ctrl+O of it: the shot named
# shows the modules of 11-layout.png where they stood.
save_and_reopen() {
  local path="$1" name="$2" dialog title="" moved
  save_as_from_menu "$path"
  [ -z "$(other_window)" ] || fail "Save As showed a message"
  xdotool key --window "$window" ctrl+n
  wait_idle
  [ -z "$(other_window)" ] || fail "Ctrl+N asked about the saved layout"
  xdotool key --window "$window" ctrl+o
  dialog="$(await_window "Open File")"
  [ -n "$dialog" ] || fail "Ctrl+O opened no dialog"
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$path"
  xdotool key Return
  for _ in $(seq 1 40); do
    title="$(xdotool getwindowname "$window")"
    case "$title" in "$(basename "$path") - "*) break ;; esac
    sleep 0.25
  done
  case "$title" in "$(basename "$path") - "*) ;; *) fail_wait window "the title reads \"$title\" after opening $path" ;; esac
  wait_idle 30
  park_shot "$name"
  expect_ring_of_modules "$name"
  [ "$marks" -eq "$filled" ] || fail "$name: $marks module marks after the reopen, not $filled"
  moved="$(led_marks_differing "$out/11-layout.png" "$out/$name" 1300 780 70 150)"
  echo "$name: module mark pixels that moved: $moved"
  [ "$moved" -le 20 ] || fail "$name: the modules stand elsewhere after the reopen ($moved pixels)"
}
save_and_reopen "$work/lit-o.lm" 12-lm.png
save_and_reopen "$work/lit-o.kvq" 13-kvq.png
expect_layout_tables "$work/lit-o.kvq"
exit_without_saving
echo "screenshots in $out"
