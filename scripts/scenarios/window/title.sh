#!/usr/bin/env bash
# The window title names the open layout and marks it changed:
#   1-new.png      a new page: "(Untitled) - Lumaform ..."
#   2-opened.png   File | Open of a copy of the shipped "Sample.lm": the
#                  title "Sample.lm - Lumaform ..."
#   3-nudged.png   the L clicked and nudged with the right arrow: the title
#                  reads "Sample.lm* - Lumaform ..."
#   4-undone.png   the toolbar's Undo button: the layout is as saved, the
#                  mark goes
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

# The title once it matches the pattern given, waited for up to ten
# seconds (the frame brings it up to date when the program is idle);
# fails with the title it shows.
await_title() {
  local title=""
  for _ in $(seq 1 20); do
    title="$(xdotool getwindowname "$window")"
    # shellcheck disable=SC2254
    case "$title" in $1) echo "title: $title"; return 0 ;; esac
    sleep 0.5
  done
  fail "the title is \"$title\", not $1"
}

start
shot 1-new.png
await_title "(Untitled) - Lumaform*"

menu f o
xdotool type --delay 20 "$layout"
xdotool key Return
shot 2-opened.png
await_title "Sample.lm - Lumaform*"

find_l "$out/2-opened.png"
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
wait_idle
xdotool key Right
shot 3-nudged.png
await_title "Sample.lm\* - Lumaform*"

# The Undo button of the main toolbar.
xdotool mousemove 92 31 click 1
shot 4-undone.png
await_title "Sample.lm - Lumaform*"
echo "screenshots in $out"
