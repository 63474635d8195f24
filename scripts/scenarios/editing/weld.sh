#!/usr/bin/env bash
# Weld on two overlapping letters ("tests/fixtures/editor/two-squares.lm",
# a copy: two filled squares with a blue outline, the second over the
# first's upper right corner):
#   1-start.png     the two letters as opened: the second's outline crosses
#                   the first
#   2-selected.png  a click on the first and a Shift+click on the second
#   3-welded.png    after Arrange | Weld (command 289, the Effects
#                   toolbar's Weld button): one outline, no edge inside it,
#                   and the weld's last status text, "ROL: done", in the
#                   view's info bar above the ruler
#   3-common.png    Ctrl+Z, then Arrange | Welding | Common Weld: one
#                   outline, the overlap of the two cut out
#   3-inner.png     Ctrl+Z, then Arrange | Welding | Optimized Common Weld,
#                   Keep Inner Loops: one graphic over the union's box
#   4-area.png      Tools | Calculate Area: the message with the area
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/two-squares.lm"
cp "$here/tests/fixtures/editor/two-squares.lm" "$layout"
blue="rgb(0,0,160)"

start "$layout"
shot 1-start.png
# The letters' fill in the view: their union's box.
convert "$out/1-start.png" -crop 1300x850+70+70 +repage "$work/view.png"
read -r w h x y < <(box_of "$work/view.png" "rgb(192,64,32)")
echo "the letters: ${w}x${h} at $((x + 70)),$((y + 70))"
[ "$w" -gt 100 ] && [ "$h" -gt 100 ] || fail "the letters are not drawn"
x=$((x + 70))
y=$((y + 70))
# The union runs 4.5 across and 4 up; the second square's left edge lies a
# third of the way across, and half-way up it runs inside the first.
edge_x=$((x + w / 3 - 6))
edge_y=$((y + h / 2 - 6))
inside_before="$(count_of "$out/1-start.png" "$blue" 12 12 "$edge_x" "$edge_y")"
echo "outline pixels inside the first letter: $inside_before"
[ "$inside_before" -gt 3 ] || fail "the second letter's edge does not show inside the first"

xdotool mousemove $((x + w / 6)) $((y + h * 7 / 8)) click 1
wait_idle
xdotool mousemove $((x + w * 5 / 6)) $((y + h / 8)) keydown shift click 1 keyup shift
shot 2-selected.png

# The weld's status line comes from a thread of its own, at most every
# 50 ms: its last text is in the info bar once it came.
status_shown() { [[ "$(bars_text "$out/3-welded.png")" == *"ROL: done"* ]]; }

# The Weld command (289) of the Effects toolbar's Weld button, which is
# not shown by default, from the Arrange menu.
menu a w
shot_until 3-welded.png status_shown
echo "the bars after the weld: $(bars_text "$out/3-welded.png")"
status_shown || fail "the info bar does not show the weld's status text"
# The view may have moved by a bar above it: the letters are found again.
convert "$out/3-welded.png" -crop 1300x850+70+70 +repage "$work/view.png"
read -r w2 h2 x2 y2 < <(box_of "$work/view.png" "rgb(192,64,32)")
x2=$((x2 + 70))
y2=$((y2 + 70))
echo "the weld: ${w2}x${h2} at ${x2},${y2}"
[ "$w2" -gt 100 ] || fail "the weld left nothing"
inside_after="$(count_of "$out/3-welded.png" "$blue" 12 12 $((x2 + w2 / 3 - 6)) $((y2 + h2 / 2 - 6)))"
echo "outline pixels where the edge was: $inside_after"
[ "$inside_after" -lt 2 ] || fail "an inner edge is left after the weld"

# Arrange | Welding (the menu's last pop-up) on the two letters again, each
# after Ctrl+Z: Common Weld (its second row) makes one outline of the two
# with what they share cut out, so the fill's box stays the union's and the
# middle of the overlap is left open; Optimized Common Weld, Keep Inner
# Loops (its fifth row), each on the two selected anew, makes one graphic of the two, its box the union's,
# the view changed where the letters overlap.
welding_row() {
  xdotool key ctrl+z
  wait_idle
  xdotool mousemove $((x + w / 6)) $((y + h * 7 / 8)) click 1
  wait_idle
  xdotool mousemove $((x + w * 5 / 6)) $((y + h / 8)) keydown shift click 1 keyup shift
  wait_idle
  park_shot "$1-undone.png" >/dev/null
  local keys=(Up Right)
  for _ in $(seq 1 "$2"); do keys+=(Down); done
  menu a "${keys[@]}" Return
  wait_idle
  park_shot "$1.png" >/dev/null
  convert "$out/$1.png" -crop 1300x850+70+70 +repage "$work/view.png"
  box_of "$work/view.png" "rgb(192,64,32)"
}
read -r cw ch _ _ < <(welding_row 3-common 1)
middle="$(count_of "$out/3-common.png" "rgb(192,64,32)" 20 20 $((x2 + w2 / 2 - 10)) $((y2 + h2 / 2 - 10)))"
echo "the common weld: ${cw}x${ch} (the union ${w2}x${h2}), fill pixels amid the overlap $middle"
[ "$cw" -ge $((w2 - 4)) ] && [ "$ch" -ge $((h2 - 4)) ] && [ "$middle" -lt 10 ] ||
  fail "Common Weld did not cut the overlap out of the two (${cw}x${ch}, $middle)"
read -r kw kh _ _ < <(welding_row 3-inner 4)
changed="$(differing "$out/3-inner-undone.png" "$out/3-inner.png" "$w2" "$h2" "$x2" "$y2")"
echo "the weld keeping inner loops: ${kw}x${kh}, view pixels changed $changed"
[ "$kw" -ge $((w2 - 4)) ] && [ "$kh" -ge $((h2 - 4)) ] && [ "$changed" -gt 50 ] ||
  fail "Optimized Common Weld, Keep Inner Loops left the letters as they were (${kw}x${kh}, $changed)"

# Calculate Area stands above the Digitize pop-up, Options, Switches and the
# Node Editing pop-up, the last of Tools.
menu t Up Up Up Up Up Return
box="$(await_window)"
shot 4-area.png
[ -n "$box" ] || fail "Calculate Area showed no message"
press_in "$box" Return
exit_without_saving
echo "screenshots in $out"
