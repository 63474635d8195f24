#!/usr/bin/env bash
# Arrange > More Grouping > Group Current Layer on the shipped "Sample.lm"
# (a copy), with the letters' layer chosen in the side bar's Layers tab:
#   1-history.png  the sample as opened, the History tab shown: no step
#   1-layers.png   the Layers tab: "LED centre line", "Letters" and "Cut"
#   2-line.png     a click on the "Letters" line
#   3-menu.png     Arrange > More Grouping open, Group Current Layer
#                  highlighted
#   3-grouped.png  after Return
#   4-history.png  the History tab: the "Group Layer" step
#   5-picked.png   a click on the L: the marks frame the whole word
#   5-none.png     a click beside the letters: nothing selected
#   6-picked.png   Ctrl+Z, then a click on the L: the marks frame the L
#                  alone (6-none.png: nothing selected again)
# Fails when no history step comes, when the L is picked alone after the
# grouping, or with the word after Ctrl+Z.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"
start "$layout"
# The side bar's History and Layers tabs, below the Summary pane.
history_tab="1515 530" layers_tab="1462 530"
history_box="180 250 1405 560"
# shellcheck disable=SC2086
xdotool mousemove $history_tab click 1
wait_idle
shot 1-history.png
# shellcheck disable=SC2086
xdotool mousemove $layers_tab click 1
wait_idle
shot 1-layers.png
# The L's lower left corner, clear of its centre line (a graphic of the
# "LED centre line" layer, drawn over the letter along its strokes).
find_l "$out/1-layers.png"
word="$w"
lx=$((x + hit + 5))
bottom="$(convert "$work/view.png" -crop "1x850+${lx}+0" +repage txt:- |
  awk -F'[,: ]+' '/#F[C-F]0[0-3]0[0-3]/ {last = $2} END {print last}')"
lx=$((70 + lx)) ly=$((70 + bottom - 5))
# The "Letters" line, the second of the pane.
xdotool mousemove 1500 685 click 1
wait_idle
shot 2-line.png
# Arrange > More Grouping (second from the menu's end) opened by keys; with
# nothing selected its first enabled row is Group All Colors, and Group
# Current Layer two rows below it.
xdotool mousemove 800 990
wait_idle
open_menu a || fail "the Arrange menu did not open"
sleep 0.5
xdotool key Up Up Right
sleep 0.5
xdotool key Down Down
sleep 0.5
shot 3-menu.png
xdotool key Return
wait_idle 30
xdotool mousemove 1500 950
wait_idle
shot 3-grouped.png
# shellcheck disable=SC2086
xdotool mousemove $history_tab click 1
wait_idle
park_shot 4-history.png
# shellcheck disable=SC2086
steps="$(differing "$out/1-history.png" "$out/4-history.png" $history_box)"
echo "history pixels changed by Group Current Layer: $steps"
[ "$steps" -gt 50 ] || fail "Group Current Layer added no step to the history"

# The marks of a click on the L, against the view with nothing selected:
# "W H X Y" of the marks into mw.
pick_l() {
  xdotool mousemove "$lx" "$ly" click 1
  settle_ms "$(date +%s%3N)" "" 20 >/dev/null
  shot "$1-picked.png"
  xdotool mousemove 806 905 click 1
  settle_ms "$(date +%s%3N)" "" 20 >/dev/null
  shot "$1-none.png"
  read -r mw _ _ _ < <(marks_box "$out/$1-none.png" "$out/$1-picked.png" 130)
}
pick_l 5
echo "after the grouping a click on the L: marks ${mw} wide of the word's ${word}"
[ "$mw" -gt $((word * 3 / 4)) ] || fail "the letters' layer was not grouped (${mw} of ${word} wide)"
xdotool key --window "$window" ctrl+z
wait_idle 30
pick_l 6
echo "after Ctrl+Z a click on the L: marks ${mw} wide of the word's ${word}"
[ "$mw" -gt 20 ] || fail "the click after Ctrl+Z selected nothing"
[ "$mw" -lt $((word / 2)) ] || fail "Ctrl+Z left the letters grouped (${mw} of ${word} wide)"
exit_without_saving
echo "screenshots in $out"
