#!/usr/bin/env bash
# Dragging a letter's handles with the mouse (the shipped "Sample.lm", a
# copy):
#   0-bar.png      a click on the L and one below the page: the Object bar
#                  shows above the view, nothing is selected
#   1-letter.png   a click on the L: its marks frame it
#   2-larger.png   its upper-right corner handle dragged up and out: the L
#                  is larger, its lower-left corner where it was
#   3-turned.png   its lower-middle (rotate) handle dragged a quarter turn
#                  round the letter's centre: the L lies on its side
#   4-undone.png   Ctrl+Z twice: the L as it was
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"


start_find_l
# A selected letter shows the Object bar above the view, which moves the
# view down; a click below the page takes the selection off again, and the
# letter is looked for anew.
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
wait_idle
xdotool mousemove 806 905 click 1
shot 0-bar.png
find_l "$out/0-bar.png"
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
shot 1-letter.png
read -r lw lh lx ly < <(marks_box "$out/0-bar.png" "$out/1-letter.png" 130)
echo "the L: marks ${lw}x${lh} at $lx,$ly"
[ "$lw" -gt 20 ] || fail "the click selected nothing"
read -r rw rh rx ry < <(view_red_box "$out/1-letter.png")
echo "red letters: ${rw}x${rh} at $rx,$ry"

# The handles' squares lie on the marks box's edges: their centres 4
# pixels inside its corners.
urx=$((lx + lw - 4))
ury=$((ly + 4))
drag_path "$urx" "$ury" $((urx + 20)) $((ury - 20)) $((urx + 40)) $((ury - 40)) $((urx + 60)) $((ury - 60))
shot 2-larger.png
read -r bw bh bx by < <(marks_box "$out/0-bar.png" "$out/2-larger.png" 130)
echo "scaled: marks ${bw}x${bh} at $bx,$by"
[ "$bw" -gt $((lw + 30)) ] || fail "the corner drag did not make the L larger (${bw} wide, was ${lw})"
[ $((by + bh - ly - lh)) -le 3 ] && [ $((by + bh - ly - lh)) -ge -3 ] ||
  fail "the L's bottom moved while its upper-right corner was dragged"
[ $((bx - lx)) -le 3 ] && [ $((bx - lx)) -ge -3 ] ||
  fail "the L's left edge moved while its upper-right corner was dragged"

# The rotate handle: the middle of the lower edge. A quarter turn
# counter-clockwise about the centre brings it to the right of the centre.
cx=$((bx + bw / 2))
cy=$((by + bh / 2))
r=$((bh / 2 - 4))
points=()
for deg in 15 30 45 60 75 90; do
  px="$(awk -v c="$cx" -v r="$r" -v d="$deg" 'BEGIN { printf "%d", c + r * sin(d * 3.14159265 / 180) }')"
  py="$(awk -v c="$cy" -v r="$r" -v d="$deg" 'BEGIN { printf "%d", c + r * cos(d * 3.14159265 / 180) }')"
  points+=("$px" "$py")
done
drag_path "$cx" $((by + bh - 4)) "${points[@]}"
shot 3-turned.png
# Turned a quarter about its centre, the L's stem lies across, reaching
# out left of where the letter stood, as far as half its height.
convert "$out/3-turned.png" -crop $((bx - 5 - 70))x850+70+70 +repage "$work/left.png"
read -r tw th tx ty < <(box_of "$work/left.png" "rgb(255,0,0)")
echo "turned: red ${tw}x${th} at $((tx + 70)),$((ty + 70)) left of the letter's place"
[ "$tw" -gt 60 ] && [ "$th" -lt "$tw" ] ||
  fail "the rotate drag did not lay the L on its side (${tw}x${th} of red left of it)"
left=$((tx + 70))
[ $((left - (cx - bh / 2))) -le 10 ] && [ $((left - (cx - bh / 2))) -ge -10 ] ||
  fail "the turned L does not reach half its height left of its centre (left edge $left)"

xdotool key --window "$window" ctrl+z
wait_idle
xdotool key --window "$window" ctrl+z
shot 4-undone.png
read -r uw uh ux uy < <(view_red_box "$out/4-undone.png")
echo "undone: red letters ${uw}x${uh} at $ux,$uy"
[ $((uw - rw)) -le 2 ] && [ $((uw - rw)) -ge -2 ] && [ $((uh - rh)) -le 2 ] && [ $((uh - rh)) -ge -2 ] &&
  [ $((ux - rx)) -le 2 ] && [ $((ux - rx)) -ge -2 ] && [ $((uy - ry)) -le 2 ] && [ $((uy - ry)) -ge -2 ] ||
  fail "two undos did not give the letters back as they were"
exit_without_saving
echo "screenshots in $out"
