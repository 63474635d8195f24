#!/usr/bin/env bash
# The 3D bevel tool on the letter "O" of "tests/fixtures/editor/letter-o.lm"
# (a copy):
#   1-selected.png the O selected
#   2-bevel.png    Tools | 3D Bevel (sixteen up from the end of the menu):
#                  the 3D bar above the view, the letter drawn shaded in
#                  3D: a raised face lit from the upper left, its edges
#                  sloping down in lighter and darker greys of the colour
#                  with the light's reference box and axes on the
#                  letter's centre (the red axis running out to its right),
#                  none at the page's lower-left corner
#   3-done.png     Done on the bar: the layout tool again (its bar in place
#                  of the 3D bar), the letter still shaded, in the place of
#                  the flat letter (the letter is stretched and slanted
#                  11.5 degrees: the shading leans as the flat fill did)
#   4-undone.png   Ctrl+Z: the bevel taken back, the letter flat again
#   5-turned.png   the rotate handle dragged a twelfth of a turn: the flat
#                  letter turned
#   6-turned-bevel.png, 7-turned-done.png  Tools | 3D Bevel and Done again:
#                  the shading turned with the letter, in its place
# Fails when the letter keeps its one flat colour after the tool starts
# (the bevel drawn flat or not at all), or when the shaded letter stands
# elsewhere than the flat one.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The box "W H X Y" of the view's reddish pixels (red above green and blue:
# the letter's fill and every shade of it, not the black or blue selection
# marks).
reddish_box() {
  convert "$1" -crop 1290x790+75+135 +repage -fx "(r - max(g, b)) > 0.08 ? 0 : 1" \
    -format "%@\n" info: | sed 's/[x+]/ /g' | {
    read -r w h x y
    echo "$w $h $((x + 75)) $((y + 135))"
  }
}
# The box "W H X Y" of the black pixels (the selection's marks) inside a
# box "W H X Y" of a shot.
black_box() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -colorspace gray -threshold 15% \
    -format "%@\n" info: | sed 's/[x+]/ /g' | {
    read -r w h x y
    echo "$w $h $((x + $4)) $((y + $5))"
  }
}

open_letter_o_selected 1-selected.png
open_menu t || fail "no Tools menu"
sleep 0.3
xdotool key Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up
shot 1-menu.png
xdotool key Return
wait_idle
park_shot 2-bevel.png

# The letter's pixels in the bevel: many greys of the colour, where the
# flat letter had its one colour (and its edge's).
read -r cw ch cx cy < <(view_changed "$out/1-selected.png" "$out/2-bevel.png")
echo "changed by the tool: ${cw}x${ch} at $cx,$cy"
[ "$cw" -gt 40 ] && [ "$ch" -gt 40 ] || fail "the 3D bevel changed nothing on the letter"
shaded="$(convert "$out/2-bevel.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage -format "%k" info:)"
flat="$(convert "$out/1-selected.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage -format "%k" info:)"
echo "colours where the letter changed: flat $flat, shaded $shaded"
[ "$shaded" -gt $((flat + 20)) ] || fail "the bevelled letter is not shaded"

# The light preview stands on the letter: its red axis runs from the
# letter's centre out past its right edge, and the page's lower-left corner
# (the layout's origin) shows nothing new.
axis="$(differing "$out/1-selected.png" "$out/2-bevel.png" 80 10 $((lx + w + 10)) $((ly + h / 2 - 5)))"
corner="$(differing "$out/1-selected.png" "$out/2-bevel.png" 130 120 72 770)"
echo "the preview's pixels right of the letter: $axis, at the page's corner: $corner"
[ "$axis" -gt 20 ] || fail "the light preview's axis does not start on the letter"
[ "$corner" -lt 20 ] || fail "the light preview is drawn at the layout's origin, not on the letter"

# Done on the bar: back to the layout tool (its Object bar in place of the
# 3D bar), the bevel kept.
click_bar_done "$out/2-bevel.png"
park_shot 3-done.png
bar="$(differing "$out/2-bevel.png" "$out/3-done.png" 1300 30 0 42)"
echo "the bar row changed $bar pixels"
[ "$bar" -gt 500 ] || fail "Done left the 3D bar"
kept="$(convert "$out/3-done.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage -format "%k" info:)"
echo "colours after Done: $kept"
[ "$kept" -gt $((flat + 20)) ] || fail "leaving the tool took the bevel away"

# The shaded letter covers the flat letter's place: the same box, to a
# pixel or two, for the slanted letter.
read -r fw fh fx fy < <(reddish_box "$out/1-selected.png")
read -r sw sh sx sy < <(reddish_box "$out/3-done.png")
echo "the flat letter: ${fw}x${fh} at $fx,$fy; the shaded one: ${sw}x${sh} at $sx,$sy"
for d in $((sx - fx)) $((sy - fy)) $((sx + sw - fx - fw)) $((sy + sh - fy - fh)); do
  [ "${d#-}" -le 3 ] || fail "the shaded letter is drawn away from the flat one"
done

# Undo takes the bevel back as one step.
xdotool key --window "$window" ctrl+z
shot 4-undone.png
undone="$(convert "$out/4-undone.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage -format "%k" info:)"
echo "colours after Ctrl+Z: $undone"
[ "$undone" -lt $((flat + 20)) ] || fail "Ctrl+Z left the bevel"

# The letter turned by its rotate handle (the middle of the selection's
# lower edge) a twelfth of a turn about its centre, then bevelled again:
# the shading stands where the turned flat letter does.
read -r bw _ bx by < <(black_box "$out/4-undone.png" $((w + 120)) 24 $((lx - 60)) $((ly + h - 6)))
hx=$((bx + bw / 2))
hy=$((by + 4))
read -r mw mh mx my < <(black_box "$out/4-undone.png" 60 60 $((lx + w / 2 - 30)) $((ly + h / 2 - 30)))
cx=$((mx + mw / 2))
cy=$((my + mh / 2))
echo "the rotate handle at $hx,$hy, the centre mark at $cx,$cy"
xdotool mousemove "$hx" "$hy"
sleep 0.5
r=$((hy - cy))
points=()
for deg in 6 12 18 24 30; do
  points+=("$(awk -v c="$cx" -v r="$r" -v d="$deg" 'BEGIN { printf "%d", c + r * sin(d * 3.14159265 / 180) }')")
  points+=("$(awk -v c="$cy" -v r="$r" -v d="$deg" 'BEGIN { printf "%d", c + r * cos(d * 3.14159265 / 180) }')")
done
drag_path "$hx" "$hy" "${points[@]}"
park_shot 5-turned.png
[ "$(differing "$out/4-undone.png" "$out/5-turned.png" 1290 790 75 135)" -gt 500 ] ||
  fail "dragging the rotate handle did not turn the letter"
open_menu t || fail "no Tools menu"
sleep 0.3
xdotool key Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Return
wait_idle
park_shot 6-turned-bevel.png
click_bar_done "$out/6-turned-bevel.png"
park_shot 7-turned-done.png
read -r fw fh fx fy < <(reddish_box "$out/5-turned.png")
read -r sw sh sx sy < <(reddish_box "$out/7-turned-done.png")
echo "the turned letter: ${fw}x${fh} at $fx,$fy; shaded: ${sw}x${sh} at $sx,$sy"
for d in $((sx - fx)) $((sy - fy)) $((sx + sw - fx - fw)) $((sy + sh - fy - fh)); do
  [ "${d#-}" -le 3 ] || fail "the shaded turned letter is drawn away from the flat one"
done

exit_without_saving
echo "screenshots in $out"
