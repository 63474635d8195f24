#!/usr/bin/env bash
# Grouping leaves what it groups in place: two text lines and a rectangle,
# and the info bar's place and size figures of the whole after each step:
#   1-all.png       Ctrl+A: the lines and the rectangle selected
#   2-grouped.png   Ctrl+G: one group, the same figures
#   3-ungrouped.png Ctrl+U, then Ctrl+A: the same figures
#   4-undone.png    Ctrl+Z twice: the group back, the same figures
#   5-redone.png    Ctrl+Y: ungrouped again; Ctrl+A: the same figures
#   6-group-all.png Group All from the Arrange menu: the same figures
#   7-text.png      the rectangle deleted, the lines grouped: their own
#                   figures, unchanged by Ungroup and its undo (8-back.png)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The selection's place and size on the info bar: "X Y W H". The bars
# above it are one to three rows high, as the selection has them.
figures() {
  local y found
  for y in 104 126 148; do
    convert "$1" -crop 900x22+60+$y +repage -resize 300% -colorspace gray -threshold 60% \
      "$work/info.png"
    found="$(tesseract "$work/info.png" - --psm 7 2>/dev/null | tr '\n' ' ' |
      sed -nE 's/.*\(([0-9.-]+), ([0-9.-]+)\) +([0-9.]+) x ([0-9.]+).*/\1 \2 \3 \4/p')"
    [ -n "$found" ] && break
  done
  echo "$found"
}
key_shot() {
  xdotool key "$1"
  wait_idle
  xdotool mousemove 1500 950
  wait_idle
  shot "$2"
}
same_figures() {
  local now
  now="$(figures "$out/$1")"
  echo "$1: $now"
  [ "$now" = "$2" ] || fail "$3: the info bar shows '$now', not '$2'"
}

start
enter_text_lines 300 400 "OPEN" "LATE"
xdotool mousemove 21 515 click 1
wait_idle
drag_path 700 520 780 570 840 610
deselect
key_shot ctrl+a 1-all.png
all="$(figures "$out/1-all.png")"
echo "1-all.png: $all"
[ -n "$all" ] || fail "no place and size of the selection on the info bar"

key_shot ctrl+g 2-grouped.png
same_figures 2-grouped.png "$all" "Ctrl+G moved or reframed the objects"
key_shot ctrl+u 3-ungrouped.png
key_shot ctrl+a 3-ungrouped.png
same_figures 3-ungrouped.png "$all" "Ctrl+U moved the objects"
deselect
xdotool key ctrl+z
wait_idle
key_shot ctrl+z 4-undone.png
key_shot ctrl+a 4-undone.png
same_figures 4-undone.png "$all" "undoing Ctrl+U moved the objects"
deselect
key_shot ctrl+y 5-redone.png
key_shot ctrl+a 5-redone.png
same_figures 5-redone.png "$all" "redoing Ctrl+U moved the objects"
deselect

# Group All from the Arrange menu.
menu a a
xdotool mousemove 1500 950
wait_idle
shot 6-group-all.png
same_figures 6-group-all.png "$all" "Group All moved or reframed the objects"

# The lines alone: the rectangle deleted, the lines selected and grouped.
key_shot ctrl+u 7-text.png
deselect
xdotool mousemove 810 565 click 1
wait_idle
xdotool key Delete
wait_idle
key_shot ctrl+a 7-text.png
text="$(figures "$out/7-text.png")"
echo "7-text.png: $text"
[ -n "$text" ] && [ "$text" != "$all" ] || fail "the rectangle was not deleted"
key_shot ctrl+g 7-text.png
same_figures 7-text.png "$text" "Ctrl+G moved or reframed the text lines"
key_shot ctrl+u 8-back.png
key_shot ctrl+z 8-back.png
same_figures 8-back.png "$text" "undoing Ctrl+U on the text lines moved them"
exit_without_saving
echo "screenshots in $out"
