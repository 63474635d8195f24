#!/usr/bin/env bash
# Paragraph text, line spacing and the spelling popup, on a layout of a blue
# paragraph text and a group of three green text lines whose first word is
# misspelled ("Opne"):
#   1-start.png    the layout as opened: the paragraph on the left, the
#                  group on the right
#   2-placer.png   the paragraph selected, copied (Ctrl+C) and pasted
#                  (Ctrl+V): the placer's outline follows the pointer below
#   3-placed.png   a click sets the copy down: two blue paragraphs
#   4-spacing.png  the group selected; Shift on its lower-middle handle and
#                  the pointer dragged above it: an outline of each line
#                  follows the group's top edge
#   5-spaced.png   the release: the lines stand twice as far apart
#   5b-spelling.png  live spelling switched on with the text bar's "Spell"
#                  button: "Opne" is underlined in red, and nothing else
#   6-popup.png    Ctrl+right-click on "Opne": the popup of suggestions,
#                  "Ignore All" and "Add to Dictionary"
#   7-replaced.png its second suggestion "Open" chosen with the keys: the
#                  line of the group reads "Open daily" and the red mark
#                  under its first word is gone
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Scene.lyt"
cp "$here/tests/fixtures/text/paragraph-scene.lyt" "$layout"
blue="rgb(20,40,190)"
green="rgb(20,150,40)"

# The view's part of a screenshot.
view_of() { convert "$1" -crop 1300x850+70+70 +repage "$work/view.png"; }
# The screen point "X Y" of the leftmost pixel of a colour in the view's
# row given (view pixels from its top), moved 3 pixels into the stroke.
first_pixel() {
  convert "$work/view.png" -crop "1300x1+0+$2" +repage -fuzz 8% \
    -fill black +opaque "$1" -fill white -opaque "$1" "txt:$work/row.txt"
  awk -F'[,: ]+' -v top="$2" '/#FFFFFF/ {print $1 + 73, top + 70; exit}' "$work/row.txt"
}

start "$layout"
shot 1-start.png
view_of "$out/1-start.png"
read -r pw ph px py < <(box_of "$work/view.png" "$blue")
read -r gw gh gx gy < <(box_of "$work/view.png" "$green")
echo "paragraph ${pw}x${ph} at $px,$py; group ${gw}x${gh} at $gx,$gy"
[ "$pw" -gt 20 ] || fail "no blue paragraph on the screen"
[ "$gw" -gt 20 ] || fail "no green text group on the screen"

# ---- The placer.
read -r cx cy < <(first_pixel "$blue" $((py + ph / 4)))
xdotool mousemove "$cx" "$cy" click 1
wait_idle
xdotool key --window "$window" ctrl+c
wait_idle
paste_then_move $((cx + 30)) $((cy + 320)) 2-placer.png
[ "$(differing "$out/1-start.png" "$out/2-placer.png" 1300 400 70 $((cy + 150)))" -gt 50 ] ||
  fail "no outline follows the pointer while placing"
xdotool click 1
wait_idle
xdotool mousemove 1300 900
sleep 1
shot 3-placed.png
view_of "$out/3-placed.png"
read -r _ bh _ _ < <(box_of "$work/view.png" "$blue")
echo "blue height after the paste: $bh (before $ph)"
[ "$bh" -gt $((ph + 200)) ] || fail "the pasted paragraph was not set down below"

# ---- The line spacer.
view_of "$out/3-placed.png"
read -r lx ly < <(first_pixel "$green" $((gy + gh / 6)))
xdotool mousemove "$lx" "$ly" click 1
shot 3b-group.png
# The lower-middle handle: the black mark on or below the middle of the
# group's bottom edge (the handles stand on the group's bounds).
view_of "$out/3b-group.png"
hx=$((70 + gx + gw / 2))
convert "$work/view.png" -crop "1x120+$((gx + gw / 2))+$((gy + gh - 6))" +repage \
  -colorspace Gray -threshold 25% -negate "txt:$work/column.txt"
hrow="$(awk -F'[,: ]+' '/#FFFFFF/ {print $2; exit}' "$work/column.txt")"
[ -n "$hrow" ] || fail "the click selected no group (no handle below it)"
hy=$((70 + gy + gh - 6 + hrow + 2))
echo "lower-middle handle at $hx,$hy"
xdotool mousemove "$hx" "$hy"
sleep 0.5
xdotool keydown shift
xdotool mousedown 1
sleep 0.5
xdotool mousemove "$hx" $((70 + gy - gh / 2))
sleep 0.5
xdotool mousemove "$hx" $((70 + gy - gh))
shot 4-spacing.png
xdotool mouseup 1
xdotool keyup shift
shot 5-spaced.png
view_of "$out/5-spaced.png"
read -r sw sh sx sy < <(box_of "$work/view.png" "$green")
echo "group after spacing ${sw}x${sh} at $sx,$sy (before ${gw}x${gh})"
[ "$sh" -gt $((gh * 3 / 2)) ] || fail "the lines were not spaced apart"

# ---- Live spelling on (the text bar's "Spell" button, which the selected
# text group shows), then the spelling popup on the first word of the top
# line.
xdotool mousemove 692 56 click 1
shot 5b-spelling.png
read -r wx wy < <(first_pixel "$green" $((sy + gh / 6)))
before="$(visible_windows)"
xdotool mousemove $((wx + 4)) "$wy"
sleep 0.3
xdotool keydown ctrl click 3 keyup ctrl
sleep 1
shot 6-popup.png
[ "$(visible_windows)" -gt "$before" ] || fail "no spelling popup opened"
# The red of the spelling mark under the first word: the left half of the
# group's box.
red_marks() {
  convert "$1" -crop "$((sw / 2))x${sh}+$((70 + sx))+$((70 + sy))" +repage -fuzz 12% \
    -fill black +opaque "rgb(200,0,0)" -fill white -opaque "rgb(200,0,0)" \
    -format "%[fx:int(mean*w*h)]" info:
}
marked="$(red_marks "$out/5b-spelling.png")"
# Nothing of the mark reaches past the group's right edge.
beyond="$(convert "$out/5b-spelling.png" -crop "$((1300 - sx - sw))x${sh}+$((70 + sx + sw))+$((70 + sy))" \
  +repage -fuzz 12% -fill black +opaque "rgb(200,0,0)" -fill white -opaque "rgb(200,0,0)" \
  -format "%[fx:int(mean*w*h)]" info:)"
[ "$beyond" -lt 10 ] || fail "the spelling mark runs past the word ($beyond red pixels right of the group)"
xdotool key Down Down Return
wait_idle
unmarked() { [ "$(red_marks "$out/7-replaced.png")" -lt $((marked / 10)) ]; }
shot_until 7-replaced.png unmarked
echo "red mark pixels: $marked, after the suggestion $(red_marks "$out/7-replaced.png")"
[ "$marked" -gt 100 ] || fail "no red mark under the misspelled word"
unmarked || fail "the chosen suggestion left the word misspelled"
echo "screenshots in $out"
