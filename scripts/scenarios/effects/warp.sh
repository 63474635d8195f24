#!/usr/bin/env bash
# The warp on the shipped sample's word (a copy of "Sample.lm"):
#   0-start.png    the sample as it opens
#   1-word.png     a click on the L: the word is selected
#   1-tools.png    the Tools menu over it: Warp unchecked
#   2-warp.png     Tools | Warp: the warp bar above the view, the frame's
#                  handles drawn round the word
#   3-preview.png  the top edge's handle dragged up, the button still held:
#                  the live preview shows the word bent upwards
#   4-warped.png   the button released and Done pressed: the word stays
#                  warped, the tool ended
#   4-tools.png    the Tools menu again: Warp checked, the word carrying
#                  its warp (tools-mark.png: the pixels of the pop-up that
#                  changed, white: the check mark alone)
#   5-reopened.png saved and opened again: the word still warped
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

# The Tools menu opened over the view and shot as NAME; its pop-up's box
# "W H X Y" into tools_box; closed again.
tools_menu() {
  xdotool mousemove 800 990
  wait_idle
  import -window root "$work/before-$1"
  open_menu t || fail "the Tools menu did not open"
  sleep 0.5
  shot "$1" >/dev/null
  tools_box="$(popup_box "$work/before-$1" "$out/$1")"
  xdotool key --window "$window" Escape
  sleep 0.5
  xdotool key --window "$window" Escape
  sleep 0.5
  wait_idle
}

start "$layout"
shot 0-start.png
read -r w0 h0 x0 y0 < <(view_red_box "$out/0-start.png")
echo "red letters: ${w0}x${h0} at $x0,$y0"
[ "$w0" -gt 20 ] || fail "no red letters on the screen"
find_l "$out/0-start.png"
# The L clicked: the letter is selected.
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
shot 1-word.png
tools_menu 1-tools.png
tools_before="$tools_box"
menu t w
shot 2-warp.png
# The L's own red box, left of the U, as the view shows it with the warp
# bar above it.
read -r w2 h2 x2 y2 < <(view_red_box "$out/2-warp.png")
convert "$out/2-warp.png" -crop "250x850+${x2}+70" +repage "$work/l.png"
read -r lw lh lx ly < <(box_of "$work/l.png" "rgb(255,0,0)")
lx=$((lx + x2))
ly=$((ly + 70))
echo "the L: ${lw}x${lh} at $lx,$ly"

# The top edge's first control point, 0.4 of the width from the left
# corner, dragged up with the button held.
hx=$((lx + lw * 4 / 10))
hy=$ly
xdotool mousemove "$hx" "$hy"
sleep 0.5
xdotool mousedown 1
sleep 0.3
for step in 20 40 60 80 100 120; do
  xdotool mousemove "$hx" $((hy - step))
  sleep 0.3
done
shot 3-preview.png
xdotool mouseup 1
wait_idle
read -r pw ph px py < <(changed_box "$out/2-warp.png" "$out/3-preview.png")
echo "preview changed: ${pw}x${ph} at $px,$py"
[ "$pw" -gt 20 ] && [ "$py" -lt "$ly" ] || fail "the drag showed no preview above the L"

# Done, on the warp bar right of Remove.
bar="$(convert "$out/3-preview.png" -crop "300x14+390+50" +repage txt:- |
  awk -F'[,: ]+' '!found && /#[0-4][0-9A-F][0-4][0-9A-F][0-4][0-9A-F] / {print $1; found = 1}')"
[ -n "$bar" ] || fail "no Done button on the warp bar"
xdotool mousemove $((390 + bar + 8)) 57 click 1
shot 4-warped.png
read -r ww wh wx wy < <(view_red_box "$out/4-warped.png")
echo "red letters after Done: ${ww}x${wh} at $wx,$wy"
[ "$wy" -lt "$y2" ] || fail "the warped L does not reach above the letters"

# The Tools menu over the warped word: the pop-up as before but for the
# check mark that Warp's row gained, at the pop-up's left edge.
# (Each pop-up is cropped at its own place: the menu bar's entries move
# with the bars a selection shows.)
tools_menu 4-tools.png
read -r bw bh bx by <<<"$tools_before"
read -r pw ph px py <<<"$tools_box"
[ "$pw" -gt 50 ] && [ "$bw" -gt 50 ] || fail "no pop-up of the Tools menu in 1-tools or 4-tools"
convert "$out/1-tools.png" -crop "${pw}x${ph}+${bx}+${by}" +repage "$work/tools-1.png"
convert "$out/4-tools.png" -crop "${pw}x${ph}+${px}+${py}" +repage "$work/tools-4.png"
compare -fuzz 4% "$work/tools-1.png" "$work/tools-4.png" -compose src -highlight-color white \
  -lowlight-color black "$out/tools-mark.png" 2>/dev/null || true
read -r mw mh mx my < <(changed_box "$work/tools-1.png" "$work/tools-4.png")
echo "Tools menu pixels changed by the warp: ${mw}x${mh} at $mx,$my of the pop-up"
[ "$mw" -gt 3 ] || fail "the Tools menu shows no check mark for the warped word"
[ "$mx" -lt 30 ] && [ "$mw" -lt 30 ] && [ "$mh" -lt 30 ] ||
  fail "the Tools menu changed beyond one check mark (${mw}x${mh} at $mx,$my)"

press_in "$window" ctrl+s
wait_idle
menu f x
box="$(other_window)"
[ -z "$box" ] || press_in "$box" n
wait_end
start "$layout"
shot 5-reopened.png
read -r rw rh rx ry < <(view_red_box "$out/5-reopened.png")
echo "red letters reopened: ${rw}x${rh} at $rx,$ry"
[ "$ry" -lt "$y0" ] || fail "the reopened layout lost the warp"
