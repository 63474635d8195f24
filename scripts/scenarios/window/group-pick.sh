#!/usr/bin/env bash
# Picking and dragging grouped letters with the mouse:
# On the shipped "sample.lyt" (a copy), whose D and J are one group:
#   0-open.png       the sample as it opens
#   1-bar.png        a click on the D and one below the page: the Group bar
#                    stays above the view, nothing is selected
#   2-picked.png     a click on the D: the group's handles frame the D and
#                    the J, not the c beside them
#   3-moved.png      the D dragged 20 mm right: the D and the J moved by the
#                    pixels 20 mm make at the view's zoom, the c stayed
#   4-undone.png     Ctrl+Z: the D and the J where they were
#   5-redone.png     Edit | Select All, Ctrl+Z and Ctrl+Y, which bring the
#                    selection group back without selecting it, and a click
#                    below the page
#   6-l-moved.png    the L dragged 20 mm right: the L alone moved
# On the shipped "Sample.lm" (a copy) after Edit | Select All, LED | Convert
# directly to LED and LED | Create/Update Statistics, which ends the
# selection without taking it apart:
#   7-stats.png      the statistics, then a click beside the page: nothing
#                    selected
#   8-picked.png     a click on the L: the L's handles, round the L alone
#   9-moved.png      the L dragged 20 mm right
#   10-undone.png    Ctrl+Z: the L where it was
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The runs of one colour along a row of the view of a screenshot (view
# pixels, the view cropped as find_l crops it): "start end" a line.
runs_on_row() {
  convert "$1" -crop 1300x850+70+70 +repage -crop "1300x1+0+$3" +repage \
    -fuzz 8% -fill black +opaque "$2" -fill white -opaque "$2" txt:- |
    awk -F'[,: ]+' 'NR > 1 {
        on = ($0 ~ /#FFFFFF/)
        if (on && !inrun) { inrun = 1; first = $1 }
        if (!on && inrun) { inrun = 0; print first, $1 - 1 }
      }
      END { if (inrun) print first, 1299 }'
}
# The box "W H X Y" (screen pixels) of one colour in a screenshot's view.
colour_box() {
  convert "$1" -crop 1300x850+70+70 +repage "$work/view.png"
  local w h x y
  read -r w h x y < <(box_of "$work/view.png" "$2")
  echo "$w $h $((x + 70)) $((y + 70))"
}
# Presses at "X Y", moves the pointer right by the pixels given in steps
# and releases there.
drag_right() {
  local x="$1" y="$2" by="$3"
  xdotool mousemove "$x" "$y"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  for step in 1 2 3 4; do
    xdotool mousemove $((x + by * step / 4)) "$y"
    sleep 0.15
  done
  sleep 0.3
  xdotool mouseup 1
  wait_idle
}
# A click at "X Y", shot under the name given: sets mw, mh, mx and my to
# the box of the handles it shows against the screenshot before (marks_box
# with the view's top given); fails when it shows none.
pick_at() {
  xdotool mousemove "$1" "$2" click 1
  shot "$3"
  read -r mw mh mx my < <(marks_box "$4" "$out/$3" "$5")
  echo "marks ${mw}x${mh} at $mx,$my"
  [ "$mw" -gt 20 ] || fail "the click at $1,$2 selected nothing"
}
# Whether two numbers differ by at most the third.
near() {
  [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]
}
# The pixels 20 mm make at the view's zoom, from a selection's marks box
# height (the handles' centres lie 4 pixels inside its corners) and the
# selection's height in millimetres.
pixels_of_20mm() {
  awk -v h="$1" -v mm="$2" 'BEGIN { printf "%d", 20 * (h - 8) / mm + 0.5 }'
}

layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"
start "$layout"
shot 0-open.png
# The blue letters along their middle row (the row given, else found on
# the screenshot): the c's back comes first, then the vertical guide's dash
# when it crosses the row, the D, and the J's stem last. Sets row, cleft and
# cright (the c's run), dleft and dx (the D's left edge and middle) and
# jright (the J's right edge), in screen pixels.
blue_row() {
  if [ $# -lt 2 ]; then
    local bw bh bx by
    read -r bw bh bx by < <(colour_box "$1" "rgb(0,0,255)")
    [ "$bw" -gt 100 ] || fail "no blue letters on the screen"
    row=$((by - 70 + bh / 2))
  fi
  local runs d0 d1 j0 j1
  runs="$(runs_on_row "$1" "rgb(0,0,255)" "$row")"
  [ "$(echo "$runs" | wc -l)" -ge 3 ] || fail "no c, D and J on the blue letters' middle row"
  read -r cleft cright < <(echo "$runs" | head -1)
  read -r d0 d1 < <(echo "$runs" | tail -2 | head -1)
  read -r j0 j1 < <(echo "$runs" | tail -1)
  cleft=$((70 + cleft))
  cright=$((70 + cright))
  dleft=$((70 + d0))
  dx=$((70 + (d0 + d1) / 2))
  jright=$((70 + j1))
}
blue_row "$out/0-open.png"
xdotool mousemove "$dx" $((70 + row)) click 1
wait_idle
xdotool mousemove 806 900 click 1
shot 1-bar.png
blue_row "$out/1-bar.png"
# The group's middle handles come on the letters' middle row, over the J's
# right edge: the edges are read 12 pixels above it, on the J's straight
# stem.
row=$((row - 12))
blue_row "$out/1-bar.png" "$row"
dy=$((70 + row))
c0="$cleft"
right="$jright"
echo "the D at $dx,$dy (left edge $dleft); the c from $cleft to $cright, the J ends at $right"
# The Group bar's three rows and the info bar under them end the window's
# top at about y 150.
pick_at "$dx" "$dy" 2-picked.png "$out/1-bar.png" 150
near $((mx + 4)) "$dleft" 3 && near $((mx + mw - 4)) "$right" 3 ||
  fail "the handles do not frame the D and the J (${mw}x${mh} at $mx,$my)"
[ "$mx" -gt "$cright" ] || fail "the handles take in the c"

# The group is 152.4 mm (6 inches) high.
by20="$(pixels_of_20mm "$mh" 152.4)"
echo "20 mm: $by20 pixels"
drag_right "$dx" "$dy" "$by20"
shot 3-moved.png
blue_row "$out/3-moved.png" "$row"
echo "after the drag: the J ends at $jright, the c starts at $cleft"
near "$jright" $((right + by20)) 2 ||
  fail "the J's right edge moved by $((jright - right)) pixels, not $by20"
near "$cleft" "$c0" 1 || fail "the c moved with the group"
xdotool key --window "$window" ctrl+z
shot 4-undone.png
blue_row "$out/4-undone.png" "$row"
near "$jright" "$right" 1 && near "$cleft" "$c0" 1 ||
  fail "Ctrl+Z did not put the D and the J back (the J ends at $jright, was $right)"

menu e a
xdotool key --window "$window" ctrl+z
wait_idle
xdotool key --window "$window" ctrl+y
wait_idle
xdotool mousemove 806 900 click 1
shot 5-redone.png
# The red letters' middle row crosses the L's stem first, then the U's
# left stem: their left edges.
read -r rw rh rx ry < <(colour_box "$out/5-redone.png" "rgb(255,0,0)")
rrow=$((ry - 70 + rh / 2))
red_starts() { runs_on_row "$1" "rgb(255,0,0)" "$rrow" | awk '{print $1 + 70}' | head -2 | paste -sd' '; }
read -r l0 u0 < <(red_starts "$out/5-redone.png")
echo "the L's stem from $l0, the U's from $u0"
drag_right $((l0 + 8)) $((70 + rrow)) "$by20"
shot 6-l-moved.png
read -r l1 u1 < <(red_starts "$out/6-l-moved.png")
echo "after the drag: the L's stem from $l1, the U's from $u1"
near $((l1 - l0)) "$by20" 2 || fail "the L moved by $((l1 - l0)) pixels, not $by20"
near "$u1" "$u0" 1 || fail "the U moved with the L by $((u1 - u0)) pixels"
exit_without_saving

layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"
start "$layout"
menu e a
menu l c
# Create/Update Statistics.
menu l s
wait_idle 30
# Beside the page, left of the sign: an empty place of the view.
xdotool mousemove 150 500 click 1
shot 7-stats.png
find_l "$out/7-stats.png"
read -r rw rh rx ry < <(colour_box "$out/7-stats.png" "rgb(255,0,0)")
lx=$((70 + x + hit + 8))
ly=$((70 + row))
echo "the L's stem at $lx,$ly; red letters ${rw}x${rh} at $rx,$ry"
# The LED bar and the L's Object bar above the view, the info bar under
# them: the view from about y 130.
pick_at "$lx" "$ly" 8-picked.png "$out/7-stats.png" 130
# The L is the first of four letters: its handles lie within the first
# third of the red letters' width, the whole selection's would span them all.
[ "$mx" -ge $((rx - 6)) ] && [ $((mx + mw)) -le $((rx + rw / 3)) ] ||
  fail "the handles frame more than the L (${mw}x${mh} at $mx,$my; the letters ${rw} wide at $rx)"

# The L is 355.6 mm (14 inches) high.
by20="$(pixels_of_20mm "$mh" 355.6)"
echo "20 mm: $by20 pixels"
drag_right "$lx" "$ly" "$by20"
shot 9-moved.png
# The handles are drawn inverted: over the red letter they show cyan. The
# leftmost cyan pixel round the L is its left handles' edge.
handles_left() {
  local w h x y
  convert "$1" -crop "$((mw + 60))x$((mh + 20))+$((mx - 10))+$((my - 10))" +repage "$work/round.png"
  read -r w h x y < <(box_of "$work/round.png" "rgb(0,255,255)")
  [ "$w" -gt 0 ] || fail "no handles round the L on $1"
  echo $((mx - 10 + x))
}
h6="$(handles_left "$out/8-picked.png")"
h7="$(handles_left "$out/9-moved.png")"
echo "the L's left handles from x $h6 to $h7"
near $((h7 - h6)) "$by20" 2 || fail "the L moved by $((h7 - h6)) pixels, not $by20"
xdotool key --window "$window" ctrl+z
shot 10-undone.png
h8="$(handles_left "$out/10-undone.png")"
near "$h8" "$h6" 1 || fail "Ctrl+Z did not put the L back (its left handles at $h8, were at $h6)"
exit_without_saving
echo "screenshots in $out"
