#!/usr/bin/env bash
# Respacing a text line by its lower-right handle and giving it an extruded
# shadow with the shadow tool, with real mouse events on a new layout:
#   1-placed.png    "OPEN" typed through Tools | Enter Text and placed
#   2-selected.png  the line selected: its handles
#   3-respaced.png  the lower-right handle dragged 150 pixels right: the
#                   letters stand further apart, the line is wider
#   4-tool.png      the Effects toolbar (the toolbars' context menu) and its
#                   extruded shadow button: the shadow's live preview below
#                   and right of the line
#   5-dragged.png   the preview dragged 40 pixels right and down with the
#                   mouse: the walls run from the letters to their far copy
#   6-shadow.png    a double click applies: the shadow stays behind the line
#   7-undone.png    Ctrl+Z twice: the line as it was placed, no shadow
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.DefTextHeight: 15\nDefTextHeight: 15\n" >"$LUMAFORM_DATA/Options.dat"
# The ink inside the page: its box "W H X Y" in screen pixels.
ink() {
  convert "$1" -crop 1000x690+225+170 +repage -fuzz 10% -fill black +opaque white \
    -format "%@\n" info: | sed 's/[x+]/ /g' | {
    read -r w h x y
    echo "$w $h $((x + 225)) $((y + 170))"
  }
}
# Dark pixels (a filled shadow) inside the page.
dark() {
  convert "$1" -crop 1000x690+225+170 +repage -fx 'intensity<0.5 ? 1 : 0' \
    -format '%[fx:round(mean*w*h)]' info:
}

start
enter_text_line "OPEN" 300 500
xdotool mousemove 1100 850 click 1
shot 1-placed.png
read -r w0 h0 x0 y0 < <(ink "$out/1-placed.png")
echo "placed: ${w0}x${h0} at $x0,$y0"
[ "$w0" -gt 100 ] || fail "no line on the page"

# The line selected by its first letter's left stroke (its bar then shows
# above the view, which moves the page down).
xdotool mousemove $((x0 + 3)) $((y0 + h0 / 2)) click 1
shot 2-selected.png
# The handles: the black squares inside the page.
read -r mw mh mx my < <(convert "$out/2-selected.png" -crop 1000x690+225+170 +repage \
  -fx 'intensity<0.1 ? 1 : 0' -format "%@\n" info: | sed 's/[x+]/ /g')
echo "handles: ${mw}x${mh} at $((mx + 225)),$((my + 170))"
[ "$mw" -gt 100 ] || fail "the line shows no handles"
# The lower-right handle: the lower-right corner of the handles' box.
hx=$((225 + mx + mw - 4))
hy=$((170 + my + mh - 4))
read -r w1 h1 x1 y1 < <(ink "$out/2-selected.png")
xdotool mousemove "$hx" "$hy"
sleep 0.5
xdotool mousedown 1
for step in 30 60 90 120 150; do
  xdotool mousemove $((hx + step)) "$hy"
  sleep 0.2
done
sleep 0.3
xdotool mouseup 1
wait_idle
shot 3-respaced.png
read -r w2 h2 x2 y2 < <(ink "$out/3-respaced.png")
echo "respaced: ${w2}x${h2} at $x2,$y2"
[ "$w2" -gt $((w1 + 100)) ] || fail "the line did not grow wider"
[ "$h2" -lt $((h1 + 10)) ] || fail "the letters grew taller: scaled, not respaced"

# The Effects toolbar from the toolbars' context menu; its extruded shadow
# button (the second of its last group).
show_effects_toolbar
xdotool mousemove 562 124 click 1
wait_idle
shot 4-tool.png
d3="$(dark "$out/3-respaced.png")"
d4="$(dark "$out/4-tool.png")"
echo "dark pixels: $d3 before, $d4 with the preview"
[ "$d4" -gt $((d3 + 500)) ] || fail "no shadow preview"

# The preview dragged further out: it follows the mouse.
xdotool mousemove 700 700
sleep 0.3
xdotool mousedown 1
for step in 10 20 30 40; do
  xdotool mousemove $((700 + step)) $((700 + step))
  sleep 0.2
done
xdotool mouseup 1
wait_idle
shot 5-dragged.png
read -r w5 h5 x5 y5 < <(ink "$out/5-dragged.png")
read -r w4 h4 x4 y4 < <(ink "$out/4-tool.png")
echo "preview: ${w4}x${h4}, dragged: ${w5}x${h5}"
[ "$w5" -gt $((w4 + 25)) ] && [ "$h5" -gt $((h4 + 25)) ] || fail "the preview did not follow the drag"

# A double click on the page applies.
xdotool mousemove 700 800 click --repeat 2 --delay 80 1
wait_idle
xdotool mousemove 1180 850 click 1
shot 6-shadow.png
d5="$(dark "$out/6-shadow.png")"
echo "dark pixels after the apply: $d5"
[ "$d5" -gt $((d3 + 500)) ] || fail "no shadow after the apply"

xdotool key --window "$window" ctrl+z
wait_idle
xdotool key --window "$window" ctrl+z
wait_idle
shot 7-undone.png
read -r w6 h6 x6 y6 < <(ink "$out/7-undone.png")
echo "undone: ${w6}x${h6} at $x6,$y6"
[ "$(dark "$out/7-undone.png")" -lt $((d3 + 200)) ] || fail "the shadow is still there"
[ "$w6" -lt $((w2 - 50)) ] || fail "the line is still respaced"

exit_without_saving
echo "screenshots in $out"
