#!/usr/bin/env bash
# A customer's logo made into a lit sign: the logo (made here by
# make-logo.py: two overlapping red lobes of Bezier curves and a blue bar
# shaded by a gradient, 200 by 120 points) as PDF and as EPS:
#   1-pdf.png       File | Import of the PDF ("Skip Gradients" cleared),
#                   placed with a click and selected: its size on the
#                   Object bar is the file's, 70.6 by 42.3 mm
#   2-eps.png       the same for the EPS, placed beside it
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/make-logo.py" "$work" ||
  fail "the logo could not be made (python3-cairo)"

# File | Import of the file given with "Skip Gradients" cleared, any
# question about the file answered No, the logo placed with a click at
# "X Y".
import_logo() {
  local dialog question
  menu f i
  dialog="$(await_window Import)"
  [ -n "$dialog" ] || fail "File | Import opened no dialog"
  # The box keeps its state from the last import: clicked only when ticked.
  sleep 1
  import -window root "$work/dialog.png"
  if [ "$(convert "$work/dialog.png" -crop 10x10+961+612 +repage -colorspace gray -threshold 40% \
    -negate -format "%[fx:round(mean*w*h)]" info:)" -gt 5 ]; then
    xdotool mousemove 966 617 click 1
    sleep 0.5
  fi
  xdotool mousemove 788 724 click 1
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$1"
  shot "$4"
  xdotool key Return
  sleep 3
  [ -z "$(other_window Import)" ] || fail "the Import dialog stayed open"
  question="$(other_window)"
  if [ -n "$question" ]; then
    press_in "$question" alt+n
    sleep 1
  fi
  [ -z "$(other_window)" ] || fail "the import of $1 showed a further message"
  xdotool mousemove $(($2 - 100)) $(($3 - 100)) sleep 0.3 mousemove "$2" "$3"
  sleep 0.5
  xdotool click 1
  sleep 1
  wait_idle
}
# The figure of an Object bar box at "X Y": its text selected with a
# triple click, read from the X primary selection.
bar_figure() {
  # (the selection emptied first: a box that does not take the click
  # leaves nothing to read)
  xclip -selection primary -i </dev/null >/dev/null 2>&1
  xdotool mousemove "$1" "$2" click --repeat 3 --delay 80 1
  sleep 0.5
  timeout 5 xclip -selection primary -o 2>/dev/null || true
}

# The logo's ink as the file holds it: 178.5 by 100 points, in mm.
ink_w=63.0
ink_h=35.3
# The Object bar's Height, Width and X boxes (the bar of a selected group,
# above the view).
height_box="147 57"
width_box="248 57"
x_box="441 57"
# The selected logo's size read from the bar: fails unless it is the ink's
# within 0.2 mm.
size_is_ink() {
  local bw bh
  # shellcheck disable=SC2086
  bh="$(bar_figure $height_box)"
  # shellcheck disable=SC2086
  bw="$(bar_figure $width_box)"
  echo "$1 on the Object bar: $bw x $bh mm (the ink $ink_w x $ink_h)"
  awk -v w="$bw" -v h="$bh" -v W="$ink_w" -v H="$ink_h" \
    'BEGIN { exit !(w != "" && h != "" && w - W < 0.2 && W - w < 0.2 && h - H < 0.2 && H - h < 0.2) }' ||
    fail "$1 did not land at its size"
}

start
import_logo "$work/logo.pdf" 400 600 1-import.png
menu v a
xdotool mousemove 1500 950
shot 1-pdf.png
read -r rw rh rx ry <<<"$(view_box_of "$out/1-pdf.png" "rgb(200,30,40)")"
echo "red ${rw}x${rh} at $rx,$ry"
[ "${rw:-0}" -gt 50 ] || fail "the PDF logo's red does not show"
xdotool mousemove $((rx + rw / 4)) $((ry + rh / 2)) click 1
sleep 1
xdotool mousemove 1500 950
shot 1-selected.png
size_is_ink "the PDF logo"
# Moved aside by its X, typed on the bar.
# shellcheck disable=SC2086
xdotool mousemove $x_box click --repeat 3 --delay 80 1
xdotool type --delay 50 "100"
xdotool key Return
sleep 1
xdotool mousemove 1500 950
wait_idle
shot 1-moved.png

import_logo "$work/logo.eps" 400 600 2-import.png
menu v a
xdotool mousemove 1200 900 click 1
sleep 1
xdotool mousemove 1500 950
shot 2-eps.png
# Two logos now: the EPS one at the left.
convert "$out/2-eps.png" -crop 1300x790+70+135 +repage -fx "(r>0.7&&g<0.2&&b<0.25)" \
  -scale '1300x1!' -threshold 0 txt:- >"$work/columns.txt"
logos="$(awk -F'[,:]' 'NR > 1 { lit = ($0 ~ /#FFFFFF|white|gray\(255\)/) }
  NR > 1 && lit { if (!on) n++; on = 1 } NR > 1 && !lit { on = 0 } END { print n + 0 }' "$work/columns.txt")"
echo "red logos on the page: $logos"
[ "$logos" -eq 2 ] || fail "the EPS logo does not show beside the PDF one"
# The EPS logo's box: the red and blue of the left half of the view.
convert "$out/2-eps.png" -crop 600x700+100+150 +repage -fx "(r>0.7&&g<0.2&&b<0.25)||(b>0.5&&r<0.5)" \
  -format "%@\n" info: | sed 's/[x+]/ /g' >"$work/eps-box.txt"
read -r ew eh ex ey <"$work/eps-box.txt"
ex=$((ex + 100))
ey=$((ey + 150))
echo "the EPS logo: ${ew}x${eh} at $ex,$ey"
# Its pieces (the lobes at a fifth and at two fifths across, the bar at
# nine tenths) taken with a click and Shift+clicks.
xdotool mousemove $((ex + ew / 5)) $((ey + eh / 3)) click 1
sleep 1
for at in 40 90; do
  xdotool mousemove $((ex + ew * at / 100)) $((ey + eh / 3)) keydown shift click 1 keyup shift
  sleep 1
done
xdotool mousemove 1500 950
wait_idle
shot 2-selected.png
size_is_ink "the EPS logo"

# Weld: the two red lobes, a click and a Shift+click, Arrange | Weld.
xdotool mousemove 1200 900 click 1
sleep 1
xdotool mousemove $((ex + ew * 8 / 100)) $((ey + eh * 35 / 100)) click 1
sleep 1
xdotool mousemove $((ex + ew * 47 / 100)) $((ey + eh * 35 / 100)) keydown shift click 1 keyup shift
sleep 1
xdotool mousemove 1500 950
wait_idle
shot 3-lobes.png
menu a w
xdotool mousemove 1500 950
wait_idle
shot 3-welded.png
# shellcheck disable=SC2086
welded_w="$(bar_figure $width_box)"
echo "the weld's width on the Object bar: $welded_w mm (the lobes span 34.2 mm)"
awk -v w="$welded_w" 'BEGIN { exit !(w != "" && w - 34.2 < 0.2 && 34.2 - w < 0.2) }' ||
  fail "the weld is not the two lobes' outline"
