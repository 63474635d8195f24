#!/usr/bin/env bash
# Text on a path: a line typed through Tools > Enter Text and given a path
# through Tools > Text on Path:
#   1-placed.png  "OPEN LATE" placed on a new page, selected
#   2-editor.png  Tools | Text on Path: the "Text On Path" bar above the
#                 view, the letters following the S-shaped default path
#   3-arch.png    the curve's second control point dragged from below the
#                 line to above it: the S becomes an arch and the letters
#                 stand on it, the middle ones highest
#   4-done.png    a double click commits: the letters stay on the arch
#   5-undone.png  Ctrl+Z: the straight line again
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.DefTextHeight: 8\nDefTextHeight: 8\n" >"$LUMAFORM_DATA/Options.dat"
start

# The letters are drawn as thin coloured outlines (red and blue), the page
# and the marks in greys: the letters are the saturated pixels.
letters_mask() {
  convert "$1" -crop "$2" +repage -colorspace HSL -channel G -separate +channel \
    -threshold 25% "$work/mask.png"
}
# The box "W H X Y" of the letters in a screenshot's view.
letters_box() {
  letters_mask "$1" 1200x700+150+160
  convert "$work/mask.png" -format "%@\n" info: | sed 's/[x+]/ /g' |
    awk '{print $1, $2, $3 + 150, $4 + 160}'
}
# The top row of the letters in a column strip "X W" of a screenshot.
top_in_strip() {
  letters_mask "$1" "$3x700+$2+160"
  convert "$work/mask.png" -format "%@" info: | sed 's/[x+]/ /g' | awk '{print $4 + 160}'
}

enter_text_line "OPEN LATE" 400 500
shot 1-placed.png
read -r w1 h1 x1 y1 < <(letters_box "$out/1-placed.png")
echo "the line: ${w1}x${h1} at $x1,$y1"
[ "$w1" -gt 100 ] || fail "no line of letters on the page"
# A click on the O's outline, half-way up, selects the line.
row=$((y1 + h1 / 2))
letters_mask "$out/1-placed.png" "${w1}x1+${x1}+${row}"
hit="$(convert "$work/mask.png" txt:- | awk -F'[,: ]+' '!found && /#FFFFFF/ {print $1; found = 1}')"
[ -n "$hit" ] || fail "no letter pixel on the letters' middle row"
xdotool mousemove $((x1 + hit)) "$row" click 1
wait_idle

menu t h
shot 2-editor.png
read -r w2 h2 x2 y2 < <(letters_box "$out/2-editor.png")
echo "on the S path: ${w2}x${h2} at $x2,$y2"
[ "$h2" -gt $((h1 * 3 / 2)) ] || fail "the letters do not follow the S path"
# The path is drawn in black: its ends are the dark pixels furthest left
# and right around the letters.
rx=$((x2 - 40)) ry=$((y2 - 40)) rw=$((w2 + 80)) rh=$((h2 + 120))
convert "$out/2-editor.png" -crop "${rw}x${rh}+${rx}+${ry}" +repage -colorspace HSL \
  -channel B -separate +channel -threshold 25% -negate "$work/dark.png"
read -r pw ph px py < <(convert "$work/dark.png" -format "%@\n" info: | sed 's/[x+]/ /g')
left=$((rx + px))
right=$((left + pw - 1))
first_col="$(convert "$work/dark.png" -crop "1x${rh}+${px}+0" +repage txt:- |
  awk -F'[,: ]+' '!found && /#FFFFFF/ {print $2; found = 1}')"
[ -n "$first_col" ] || fail "no path drawn under the letters"
bottom=$((ry + first_col))
w1=$((right - left))
echo "the path: from $left,$bottom to $right"
# The S's second control point lies 0.6 of the way along and 0.3 of the
# length below its ends. Hovering over the curve selects it; the press on
# the control point drags it above the line.
cx=$((left + w1 * 6 / 10))
cy=$((bottom + w1 * 3 / 10))
mx=$((left + w1 / 2))
my="$(convert "$work/dark.png" -crop "1x${rh}+$((mx - rx))+0" +repage txt:- |
  awk -F'[,: ]+' '!found && /#FFFFFF/ {print $2; found = 1}')"
xdotool mousemove "$mx" $((ry + my))
sleep 0.5
xdotool mousemove "$mx" $((ry + my + 1))
sleep 0.5
xdotool mousemove "$cx" "$cy"
sleep 0.5
xdotool mousedown 1
sleep 0.3
for step in 60 120 180 240 300 360; do
  xdotool mousemove "$cx" $((cy - step))
  sleep 0.3
done
xdotool mouseup 1
shot 3-arch.png
read -r w3 h3 x3 y3 < <(letters_box "$out/3-arch.png")
echo "on the arch: ${w3}x${h3} at $x3,$y3"
# The middle of the arch stands above both of its ends.
mid="$(top_in_strip "$out/3-arch.png" $((x3 + w3 / 2 - 20)) 40)"
ends="$(top_in_strip "$out/3-arch.png" "$x3" 30)"
echo "top of the middle letters: $mid, of the first letter: $ends"
[ "$mid" -lt $((ends - 20)) ] || fail "the letters do not stand on an arch"

xdotool mousemove 1200 850
sleep 0.3
xdotool click --repeat 2 1
shot 4-done.png
read -r w4 h4 x4 y4 < <(letters_box "$out/4-done.png")
echo "committed: ${w4}x${h4} at $x4,$y4"
[ "$h4" -gt $((h1 * 2)) ] || fail "the committed letters left the arch"

xdotool key --window "$window" ctrl+z
shot 5-undone.png
read -r w5 h5 x5 y5 < <(letters_box "$out/5-undone.png")
echo "undone: ${w5}x${h5} at $x5,$y5"
[ "$h5" -lt $((h1 * 3 / 2)) ] || fail "undo did not bring the straight line back"
