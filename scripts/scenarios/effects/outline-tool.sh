#!/usr/bin/env bash
# Outlining the letter "O" ("tests/fixtures/editor/letter-o.lm", a copy)
# with the outline tool, with real mouse and keys:
#   1-selected.png  the letter opened and selected
#   2-tool.png      the Effects toolbar (the toolbars' context menu) and its
#                   Offset button: the Outline bar above the view
#   2-dragging.png, 2-dragged.png  the letter's left edge dragged out (the
#                   letter is slanted): the tool's hints of a drag, and the
#                   preview's outline through the pointer, outside the
#                   letter
#   3-typed.png     0.1 typed into the bar's Outline box: the preview of the
#                   outline around the letter and inside its hole (both
#                   loops, as Done makes them)
#   3-pressed.png, 3-redragged.png  a press in the view after typing:
#                   the tool's drag of the preview (its hints), not an
#                   apply
#   4-done.png      Done: the letter with its outline behind it, wider and
#                   taller than the letter
#   5-undone.png    Ctrl+Z: the letter's area as on 1-selected.png
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The pixels darker than light grey in the nine rows about the letter's
# middle of a shot, between the columns given.
marks_between() {
  convert "$1" -crop "$(($3 - $2))x9+$2+$((ly + h1 / 2 - 4))" +repage -colorspace gray \
    -fx "u < 0.9 ? 1 : 0" -format "%[fx:round(mean*w*h)]" info:
}
# The words of the status line at the foot of the window, by OCR.
status_words() {
  convert "$1" -crop 1000x18+0+980 +repage -resize 300% -colorspace gray -threshold 60% "$work/status.png"
  tesseract "$work/status.png" - --psm 7 2>/dev/null | tr '\n' ' '
}
# A drag of the letter's left edge 12 pixels outward, shot while the
# button is down ($1) and once it is up ($2): the tool's hint of a drag,
# and the one after it.
drag_left_edge() {
  xdotool mousemove $((lx + 3)) $((ly + h1 / 2)) mousedown 1
  for step in 4 8 12; do
    xdotool mousemove $((lx + 3 - step)) $((ly + h1 / 2))
    sleep 0.2
  done
  shot "$1"
  xdotool mouseup 1
  wait_idle
  park_shot "$2"
  expect_words "$(status_words "$out/$1")" "Release the button" "the hint while dragging ($1)"
  expect_words "$(status_words "$out/$2")" "drag on the outline preview" "the hint after the drag ($2)"
}
open_letter_o_selected 1-selected.png
find_o "$out/1-selected.png"
w1=$w
h1=$h

# The Effects toolbar from the toolbars' context menu; its first button is
# Offset.
show_effects_toolbar 2-toolbar.png
xdotool mousemove 126 124 click 1
wait_idle
shot 2-tool.png
# The bar above the view: its boxes and Done in the rows the layout bar
# had, with the letter where it was.
find_o "$out/2-tool.png"
[ "$w" -le $((w1 + 4)) ] || fail "the letter changed when the tool started"
convert "$out/2-tool.png" -crop 1600x75+0+40 +repage "$out/bar.png"

# A drag of the letter's left edge outward: the tool takes the edge
# (its hint while the button is down, another once it is up).
drag_left_edge 2-dragging.png 2-dragged.png
# The outline through the pointer: a line left of the letter, where the
# button came up, 12 pixels out.
dragged_out="$(marks_between "$out/2-dragged.png" $((lx - 16)) $((lx - 4)))"
echo "the dragged preview's marks left of the letter: $dragged_out"
[ "$dragged_out" -ge 4 ] || fail "the drag outward shows no outline outside the letter"

# 2.54 mm (0.1 in.) typed into the bar's Outline box: the preview follows.
xdotool mousemove 76 57 click --repeat 3 --delay 80 1
sleep 0.3
xdotool key --delay 100 ctrl+a 2 period 5 4
wait_idle
shot 3-typed.png
p="$(differing "$out/2-tool.png" "$out/3-typed.png" $((w1 + 80)) $((h1 + 80)) $((lx - 40)) $((ly - 40)))"
echo "the preview changed $p pixels around the letter"
[ "$p" -gt 200 ] || fail "no preview of the outline"
# The preview shows the outline of every loop, as Done makes it: a line
# left of the letter (the outer loop's outline) and one inside its hole
# (the hole's), in the rows of the letter's middle. The hole's edges are
# read from the letter's fill on 2-tool.png.
read -r hole_l hole_r < <(convert "$out/2-tool.png" -crop "300x1+$((lx - 20))+$((ly + h1 / 2))" \
  +repage -depth 8 txt:- | awk -F'[,: ()]+' -v X=$((lx - 20)) 'NR > 1 {
    fill = ($3 > 150 && $3 < 230 && $4 < 100 && $5 < 70); x = $1 + X
    if (fill && !on) on = 1; else if (!fill && on && !l) l = x; else if (fill && l && !r) r = x
  } END { print l, r }')
outside="$(marks_between "$out/3-typed.png" $((lx - 20)) $((lx - 4)))"
inside="$(marks_between "$out/3-typed.png" $((hole_l + 5)) $((hole_r - 5)))"
echo "the preview's marks left of the letter: $outside, inside its hole ($hole_l-$hole_r): $inside"
[ "$outside" -ge 4 ] || fail "the preview shows no outline of the letter's outer loop"
[ "$inside" -ge 8 ] || fail "the preview shows no outline of the letter's hole"

# A press in the view after typing leaves the box and drags the preview
# further, as the hint after a drag says: the tool stays, with its hints,
# and nothing is applied until Done.
drag_left_edge 3-pressed.png 3-redragged.png

# Done: the outline stays behind the letter.
xdotool mousemove 1222 57 click 1
wait_idle
shot 4-done.png
find_o "$out/4-done.png"
echo "with its outline: ${w}x${h}, the letter alone ${w1}x${h1}"
[ "$w" -gt $((w1 + 10)) ] && [ "$h" -gt $((h1 + 10)) ] || fail "the outline is not drawn"

# Ctrl+Z: the letter alone, as before the tool.
xdotool key --window "$window" ctrl+z
wait_idle
shot 5-undone.png
find_o "$out/5-undone.png"
echo "undone: ${w}x${h}"
[ "$w" -le $((w1 + 3)) ] && [ "$h" -le $((h1 + 3)) ] || fail "Ctrl+Z left the outline"
r="$(differing "$out/1-selected.png" "$out/5-undone.png" $((w1 + 80)) $((h1 + 80)) $((lx - 40)) $((ly - 40)))"
echo "$r pixels differ from the first screenshot in the letter's area"
[ "$r" -lt 200 ] || fail "Ctrl+Z did not give back the letter as it was"
exit_without_saving
echo "screenshots in $out"
