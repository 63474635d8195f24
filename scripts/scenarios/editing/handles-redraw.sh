#!/usr/bin/env bash
# The selection marks follow the selection (two rectangles drawn on an
# empty layout):
#   0-two.png      two rectangles drawn with the toolbox's rectangle tool
#   1-first.png    a click on the first one: its marks, the Object bar
#   2-both.png     a Shift+click on the second: the marks of the selection
#                  of both, its three-row bar above the view; the layout
#                  stays where it was on the screen
#   3-aligned.png  Arrange | Align | Left: the second rectangle under the
#                  first, the marks frame the two where they are now
#   4-grouped.png  Ctrl+G: the group's marks, the same frame
#   5-none.png     a click on the empty page: no marks anywhere (the view
#                  as kept in handles-redraw/none.png)
#   6-again.png    a click on the group: its marks alone
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

rect_tool="21 515"
# The view below the bars and the rulers, clear of the page's edges.
vw=1270 vh=740 vx=100 vy=175
# The rectangles' pink stroke, whichever way its edge falls on the pixels.
stroke="rgb(255,170,170)"

# The box "W H X Y" (screen pixels) of a mask's white pixels, the mask cut
# from the view of a screenshot by the conversion after the screenshot's
# name; "0 0 0 0" for none.
in_view() {
  local shot="$1" w h x y
  shift
  convert "$shot" -crop "${vw}x${vh}+${vx}+${vy}" +repage "$@" "$work/mask.png"
  if [ "$(convert "$work/mask.png" -format "%[fx:maxima]" info:)" = "0" ]; then
    echo "0 0 0 0"
    return
  fi
  read -r w h x y < <(convert "$work/mask.png" -format "%@\n" info: | sed 's/[x+]/ /g')
  echo "$w $h $((x + vx)) $((y + vy))"
}
# The box of the rectangles' stroke in the view.
strokes() {
  in_view "$1" -fuzz 15% -fill black +opaque "$stroke" -fill white -opaque "$stroke"
}
# The box of the marks' squares in the view: the black pixels less the
# thin lines (the page's dotted edge).
squares() {
  in_view "$1" -colorspace Gray -threshold 10% -negate -morphology Erode Square:1
}
# Fails unless the marks' squares of the shot frame the rectangles: their
# box is the rectangles' box grown by the squares' half side (4 pixels and
# a few pixels for the stroke's anti-aliased edge).
marks_frame_the_rectangles() {
  local mw mh mx my rw rh rx ry
  read -r mw mh mx my < <(squares "$out/$1")
  read -r rw rh rx ry < <(strokes "$out/$1")
  echo "$1: marks ${mw}x${mh} at $mx,$my, rectangles ${rw}x${rh} at $rx,$ry"
  [ "$mw" -gt 0 ] || fail "$1: no marks"
  for d in $((mx - rx + 4)) $((my - ry + 4)) $((mw - rw - 8)) $((mh - rh - 8)); do
    [ "$d" -le 6 ] && [ "$d" -ge -6 ] || fail "$1: marks stay outside the selection's frame"
  done
}

start
xdotool mousemove $rect_tool click 1
wait_idle
drag_path 300 300 400 380 500 450
xdotool mousemove $rect_tool click 1
wait_idle
drag_path 700 550 780 600 850 700
# A click on the empty page: nothing selected.
xdotool mousemove 1100 850 click 1
shot 0-two.png

xdotool mousemove 400 300 click 1
shot 1-first.png
xdotool keydown shift
xdotool mousemove 775 550 click 1
xdotool keyup shift
shot 2-both.png
read -r mw _ _ _ < <(squares "$out/2-both.png")
[ "$mw" -gt 400 ] || fail "the Shift+click did not select both rectangles"
marks_frame_the_rectangles 2-both.png
# The first rectangle's stroke, alone in a square round its place: the
# taller bar above the view leaves it where it was.
first_box() {
  convert "$out/$1" -crop 400x400+250+250 +repage -fuzz 15% -fill black +opaque "$stroke" \
    -fill white -opaque "$stroke" -format "%@" info:
}
before="$(first_box 1-first.png)"
after="$(first_box 2-both.png)"
echo "the first rectangle: $before with the Object bar, $after with the selection's bar"
python3 - "$before" "$after" <<'PY' || fail "the layout moved when the selection's bar came"
import re, sys
a, b = ([int(v) for v in re.split(r"[x+]", s)] for s in sys.argv[1:])
sys.exit(0 if all(abs(x - y) <= 1 for x, y in zip(a, b)) else 1)
PY

menu a i l
shot 3-aligned.png
read -r rw _ _ _ < <(strokes "$out/3-aligned.png")
[ "$rw" -lt 300 ] || fail "Align Left did not bring the rectangles under each other"
marks_frame_the_rectangles 3-aligned.png

xdotool key --window "$window" ctrl+g
shot 4-grouped.png
marks_frame_the_rectangles 4-grouped.png

xdotool mousemove 1100 400 click 1
shot 5-none.png
read -r nw nh nx ny < <(squares "$out/5-none.png")
echo "marks with nothing selected: ${nw}x${nh} at $nx,$ny"
[ "$nw" = 0 ] || fail "marks stay on the page with nothing selected"
# The view with nothing selected, as kept: the two rectangles under each
# other on the empty page, nothing else.
kept="$(dirname "${BASH_SOURCE[0]}")/handles-redraw"
mkdir -p "$kept"
pixels="$(differs_from_kept "$out/5-none.png" "$kept/none.png" $vw $vh $vx $vy)"
echo "the view with nothing selected: $pixels pixels differ from the kept picture"
[ "$pixels" -le 50 ] || fail "the view with nothing selected is not the kept picture"

read -r _ _ rx ry < <(strokes "$out/5-none.png")
xdotool mousemove "$rx" $((ry + 30)) click 1
shot 6-again.png
marks_frame_the_rectangles 6-again.png
echo "screenshots in $out"
