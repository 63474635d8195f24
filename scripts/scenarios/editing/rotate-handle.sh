#!/usr/bin/env bash
# Turning a drawn rectangle by its rotate handle, with real mouse and keys
# on an empty layout:
#   1-drawn.png    the toolbox's rectangle tool and a drag: the rectangle,
#                  selected, its eight handles round it
#   2-off.png      a click on the empty page: nothing selected
#   2-once.png     a click inside the rectangle: its eight handles again
#   2-again.png    a second click there: the same handles, nothing else
#                  shows (the middle handles of the lower and upper edges
#                  are the rotate and slant handles at every click)
#   rotate-hint.png  the pointer over the middle of the lower edge: the info
#                  line offers to rotate (compared with the kept picture)
#   slant-hint.png over the middle of the upper edge: it offers to slant
#   4-turned.png   that handle dragged an eighth of a turn round the
#                  rectangle's centre: the outline's box grows to the size
#                  of the turned rectangle
#   5-undone.png   Ctrl+Z: the rectangle as it was drawn
# The info line is compared with the pictures kept in rotate-handle/
# (LUMAFORM_KEEP_PICTURES=1 keeps those missing).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/rotate-handle"
mkdir -p "$kept"

rect_tool="21 515"
outline="rgb(255,191,191)"
# The info line under the toolbars at the window's foot.
hint_box="700 22 0 976"

start
shot 0-start.png
# shellcheck disable=SC2086
xdotool mousemove $rect_tool click 1
wait_idle
drag_path 300 300 400 380 500 450
shot 1-drawn.png
read -r rw rh rx ry < <(view_box_of "$out/1-drawn.png" "$outline")
echo "the rectangle: ${rw}x${rh} at $rx,$ry"
[ "$rw" -gt 150 ] && [ "$rh" -gt 100 ] || fail "the rectangle tool drew no rectangle"

# Off and on again: a click on the empty page, a first click inside the
# rectangle (away from its centre, which is the move handle) and a second
# one there. The info bar above the view says what is selected; the view
# below it shows the handles.
xdotool mousemove 900 700 click 1
shot 2-off.png
xdotool mousemove $((rx + rw / 4)) $((ry + rh / 4)) click 1
shot 2-once.png
read -r mw mh mx my < <(marks_box "$out/2-off.png" "$out/2-once.png" 130)
echo "its handles: ${mw}x${mh} at $mx,$my"
[ "$mw" -gt "$rw" ] && [ "$mw" -lt $((rw + 20)) ] || fail "a click on the rectangle shows no handles round it"
xdotool mousemove $((rx + rw / 4)) $((ry + rh / 4)) click 1
shot 2-again.png
read -r aw ah ax ay < <(marks_box "$out/2-off.png" "$out/2-again.png" 130)
echo "after the second click: handles ${aw}x${ah} at $ax,$ay"
[ "$aw $ah $ax $ay" = "$mw $mh $mx $my" ] ||
  fail "the second click changed the handles (${aw}x${ah} at $ax,$ay)"

# Moves the pointer onto "X Y" (from 3 pixels beside it, so that the
# program sees a move), shoots the screen as the name given and fails
# unless the info line matches the kept picture of that name.
expect_hint() {
  local pixels
  xdotool mousemove $(($1 + 3)) $(($2 + 2))
  sleep 0.3
  xdotool mousemove "$1" "$2"
  shot "$3.png" >/dev/null
  # shellcheck disable=SC2086
  pixels="$(differs_from_kept "$out/$3.png" "$kept/$3.png" $hint_box)"
  echo "$3: the info line differs from the kept one in $pixels pixels"
  [ "$pixels" -le 30 ] || fail "the info line does not offer to $4 ($pixels pixels differ)"
}
# The rotate handle, the middle of the lower edge, and the slant handle,
# the middle of the upper edge.
cx=$((rx + rw / 2))
cy=$((ry + rh / 2))
hx=$cx
hy=$((ry + rh - 1))
expect_hint "$hx" "$hy" rotate-hint rotate
expect_hint "$cx" "$ry" slant-hint slant
xdotool mousemove "$hx" "$hy"
sleep 0.5

# An eighth of a turn counter-clockwise about the centre, in steps.
r=$((hy - cy))
points=()
for deg in 9 18 27 36 45; do
  px="$(awk -v c="$cx" -v r="$r" -v d="$deg" 'BEGIN { printf "%d", c + r * sin(d * 3.14159265 / 180) }')"
  py="$(awk -v c="$cy" -v r="$r" -v d="$deg" 'BEGIN { printf "%d", c + r * cos(d * 3.14159265 / 180) }')"
  points+=("$px" "$py")
done
drag_path "$hx" "$hy" "${points[@]}"
shot 4-turned.png
read -r tw th tx ty < <(view_box_of "$out/4-turned.png" "$outline")
echo "turned: the outline's box ${tw}x${th} at $tx,$ty"
# Turned by 45 degrees, a W x H rectangle fills a square of (W + H) / 1.414.
want=$(((rw + rh) * 707 / 1000))
for got in "$tw" "$th"; do
  [ $((got - want)) -le 12 ] && [ $((got - want)) -ge -12 ] ||
    fail "the outline's box is ${tw}x${th}, not the ${want}x${want} of an eighth of a turn"
done
# About its centre: the box's centre stays.
[ $((tx + tw / 2 - cx)) -le 4 ] && [ $((tx + tw / 2 - cx)) -ge -4 ] &&
  [ $((ty + th / 2 - cy)) -le 4 ] && [ $((ty + th / 2 - cy)) -ge -4 ] ||
  fail "the rectangle did not turn about its centre"

xdotool key --window "$window" ctrl+z
shot 5-undone.png
read -r uw uh ux uy < <(view_box_of "$out/5-undone.png" "$outline")
echo "undone: ${uw}x${uh} at $ux,$uy"
[ "$uw $uh $ux $uy" = "$rw $rh $rx $ry" ] ||
  fail "Ctrl+Z did not give the rectangle back as drawn (${uw}x${uh} at $ux,$uy)"
exit_without_saving
echo "screenshots in $out"
