#!/usr/bin/env bash
# View | High Quality Anti-alias Mode on the letters of
# "tests/fixtures/raster/letters.lm" (a copy: a solid red "B", a blue "O",
# a red "8" stroked in blue and a green "B" with a clip path over it) and
# the picture "tests/fixtures/bitmaps/logo.png" (a red disc and a blue bar
# on transparent pixels) imported under the 8:
#   1-raster.png   the layout as opened and the picture placed, drawn by the
#                  raster engine
#   2-history-question.png  the switch's question whether to delete the
#                  history (the import is in it), answered Yes
#   2-hq-menu.png  the View menu after the switch: the high-quality mode
#                  checked
#   3-hq.png       the layout drawn in the high-quality mode: every letter
#                  in its colour, its edges anti-aliased, where it stood;
#                  the picture's disc and bar where they stood, the page
#                  showing through its transparent pixels; within 2 levels
#                  a channel of 1-raster.png apart from at most 0.5 % of
#                  the view's pixels (anti-aliased edges), and the same
#                  over the picture alone
#   4-drag.png     the solid B dragged 120 pixels right, the button held:
#                  the B drawn where it goes
#   5-moved.png    after the release: the B at its new place, nothing left
#                  where it was
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/letters.lm"
cp "$here/tests/fixtures/raster/letters.lm" "$layout"

# The box of each colour in the view of a shot, one line per colour.
boxes() {
  convert "$out/$1" -crop 1300x850+70+70 +repage "$work/view.png"
  for colour in "rgb(220,0,0)" "rgb(0,0,220)" "rgb(0,160,0)"; do
    box_of "$work/view.png" "$colour"
  done
}

photo="$work/logo.png"
convert "$here/tests/fixtures/bitmaps/logo.png" -scale 300% -units PixelsPerInch -density 150 \
  "PNG32:$photo"

# The picture's disc and bar, one line each, in the part of the view under
# the letters (whose anti-aliased edges hold the picture's colours too).
picture_boxes() {
  convert "$out/$1" -crop 1300x250+70+670 +repage "$work/picture-view.png"
  for colour in "rgb(220,40,30)" "rgb(30,60,220)"; do
    box_of "$work/picture-view.png" "$colour"
  done
}

start "$layout"
import_picture_selected "$photo" 700 780
# Nothing selected: the shots show the drawing alone.
xdotool windowfocus --sync "$window"
xdotool mousemove 1000 880 click 1
sleep 0.5
xdotool mousemove 1500 950
wait_idle 30
shot 1-raster.png
before="$(boxes 1-raster.png)"
echo "raster engine: $before"
picture_before="$(picture_boxes 1-raster.png)"
echo "the picture, raster engine: $picture_before"
while read -r w h x y; do
  [ "$w" -gt 20 ] && [ "$h" -gt 20 ] || fail "the picture does not show"
done <<<"$picture_before"

menu v h
# The import is in the history: the switch asks to delete it first.
shot 2-history-question.png
xdotool key Return
wait_idle 30
open_menu v || fail "the View menu did not open"
shot 2-hq-menu.png
xdotool key --window "$window" Escape
sleep 0.5
xdotool key --window "$window" Escape
sleep 0.5

shot 3-hq.png
after="$(boxes 3-hq.png)"
echo "high-quality mode: $after"
while read -r w h x y; do
  [ "$w" -gt 20 ] && [ "$h" -gt 20 ] || fail "a letter is not drawn in the high-quality mode"
done <<<"$after"
[ "$before" = "$after" ] || fail "the letters moved or changed size with the mode"
read -r w h x y < <(box_of "$work/view.png" "rgb(220,0,0)")
convert "$work/view.png" -crop "$((w / 4))x${h}+${x}+${y}" +repage "$work/b.png"
shades="$(convert "$work/b.png" -fuzz 3% -fill white -opaque white -fill "rgb(220,0,0)" \
  -opaque "rgb(220,0,0)" -format "%k" info:)"
echo "$shades colours along the solid B"
[ "$shades" -gt 8 ] || fail "the letter's edges are not anti-aliased"

# The two engines' pictures of the view: pixels more than 2 levels apart.
convert "$out/1-raster.png" -crop 1300x850+70+70 +repage "$work/raster-view.png"
apart="$(compare -metric AE -fuzz 1% "$work/raster-view.png" "$work/view.png" null: 2>&1 || true)"
apart="${apart%% *}"
echo "$apart of $((1300 * 850)) pixels differ between the engines"
[ "$((apart * 200))" -le "$((1300 * 850))" ] || fail "the high-quality picture differs from the raster engine's"

# The imported picture: its disc and bar where they stood, and its box alone
# within the same tolerance of the raster engine's.
picture_after="$(picture_boxes 3-hq.png)"
echo "the picture, high-quality mode: $picture_after"
[ "$picture_before" = "$picture_after" ] || fail "the picture moved or changed with the mode"
# The box around the disc and the bar, in screen pixels.
picture_box="$(awk 'NR == 1 || $3 < l { l = $3 } NR == 1 || $4 < t { t = $4 }
  NR == 1 || $3 + $1 > r { r = $3 + $1 } NR == 1 || $4 + $2 > b { b = $4 + $2 }
  END { print r - l, b - t, l + 70, t + 670 }' <<<"$picture_before")"
read -r pw ph _ _ <<<"$picture_box"
echo "the picture's box on the screen: $picture_box"
picture_apart="$(differing "$out/1-raster.png" "$out/3-hq.png" $picture_box)"
picture_apart="${picture_apart%% *}"
echo "$picture_apart of $((pw * ph)) pixels of the picture differ between the engines"
[ "$((picture_apart * 200))" -le "$((pw * ph))" ] ||
  fail "the high-quality mode draws the picture otherwise than the raster engine"

# The solid B: the red box in the left quarter of the screen's view area
# (a click selects it; its property bar then moves the view down).
red_left() {
  convert "$1" -crop 560x900+0+0 +repage "$work/left.png"
  box_of "$work/left.png" "rgb(220,0,0)"
}
read -r bw bh bx by < <(red_left "$out/3-hq.png")
[ "$bw" -gt 20 ] || fail "the solid B was not found"
xdotool mousemove $((bx + bw / 8)) $((by + bh / 2)) click 1
wait_idle
import -window root "$work/selected.png"
read -r bw bh bx by < <(red_left "$work/selected.png")
px=$((bx + bw / 8))
py=$((by + bh / 2))
xdotool mousemove "$px" "$py" mousedown 1
sleep 0.3
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((px + step * 20)) "$py"
  sleep 0.15
done
shot 4-drag.png
read -r dw dh dx dy < <(red_left "$out/4-drag.png")
echo "the B: ${bw}x${bh} at $bx,$by; while dragged ${dw}x${dh} at $dx,$dy"
[ "$dx" -gt $((bx + 100)) ] || fail "the drag does not show the B where it goes"
xdotool mouseup 1
shot 5-moved.png
# Where the B stood, left of where it went: white only.
convert "$out/5-moved.png" -crop "100x${bh}+${bx}+${by}" +repage "$work/old.png"
left="$(convert "$work/old.png" -fuzz 3% -fill black +opaque white -fill white -opaque white \
  -format "%[fx:int(w*h*(1-mean)+0.5)]" info:)"
echo "$left pixels left where the B stood"
[ "$left" -eq 0 ] || fail "the drag left a trace"
read -r mw mh mx my < <(red_left "$out/5-moved.png")
echo "after the release ${mw}x${mh} at $mx,$my"
[ "$mx" -gt $((bx + 100)) ] && [ "$mw" -eq "$bw" ] && [ "$my" -eq "$by" ] ||
  fail "the B did not move whole"
exit_without_saving
echo "screenshots in $out"
