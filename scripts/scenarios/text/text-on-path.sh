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
#   6-again.png   Tools | Text on Path once more: the S path
#   7-added.png   the bar's Add Curve: a second wave, the path squeezed to
#                 the text's width; the letters ride two flatter waves
#   9-arc.png     Arc: the S becomes an arch, the middle letters highest
#   10-removed.png Remove: the letters straight again, the tool ended and
#                 its bar gone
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

# The bar's buttons, on the S path again: the words of its text row (y 57),
# counted from the right (Done is 1, Remove 2, Arc 3, Bezier 4, Delete
# Curve 5, Add Curve 6), clicked.
click_bar_word() {
  local x
  x="$(convert "$2" -crop "1600x1+0+57" +repage txt:- |
    awk -F'[,: ]+' '/#[0-4][0-9A-F][0-4][0-9A-F][0-4][0-9A-F] / {print $1}' |
    awk 'NR == 1 {s = $1; p = $1; next} {if ($1 - p > 12) {print int((s + p) / 2); s = $1} p = $1}
      END {print int((s + p) / 2)}' | tail -n "$1" | head -n 1)"
  [ -n "$x" ] || fail "no word $1 on the bar"
  xdotool mousemove "$x" 57 click 1
  wait_idle
}
menu t h
shot 6-again.png
read -r w6 h6 x6 y6 < <(letters_box "$out/6-again.png")
echo "on the S path again: ${w6}x${h6} at $x6,$y6"
[ "$h6" -gt $((h1 * 3 / 2)) ] || fail "Text on Path did not start again"
click_bar_word 6 "$out/6-again.png"
xdotool mousemove 1200 850
shot 7-added.png
read -r w7 h7 x7 y7 < <(letters_box "$out/7-added.png")
echo "on two waves: ${w7}x${h7} at $x7,$y7"
[ "$h7" -lt $((h6 * 9 / 10)) ] && [ "$w7" -gt $((w6 * 8 / 10)) ] ||
  fail "Add Curve did not put the letters on two flatter waves"
click_bar_word 5 "$out/6-again.png"
xdotool mousemove 1200 850
shot 8-deleted.png
read -r w8 h8 x8 y8 < <(letters_box "$out/8-deleted.png")
echo "on the S path once more: ${w8}x${h8} at $x8,$y8"
[ $((h8 - h6)) -le 4 ] && [ $((h6 - h8)) -le 4 ] && [ $((w8 - w6)) -le 4 ] && [ $((w6 - w8)) -le 4 ] ||
  fail "Delete Curve did not bring the one S back"
click_bar_word 3 "$out/6-again.png"
xdotool mousemove 1200 850
shot 9-arc.png
read -r w9 h9 x9 y9 < <(letters_box "$out/9-arc.png")
mid="$(top_in_strip "$out/9-arc.png" $((x9 + w9 / 2 - 20)) 40)"
ends="$(top_in_strip "$out/9-arc.png" "$x9" 30)"
echo "on the arc: ${w9}x${h9} at $x9,$y9; top of the middle letters $mid, of the first $ends"
[ "$mid" -lt $((ends - 10)) ] || fail "Arc did not put the letters on an arch"
click_bar_word 2 "$out/6-again.png"
xdotool mousemove 1200 850
shot 10-removed.png
read -r w10 h10 x10 y10 < <(letters_box "$out/10-removed.png")
echo "removed: ${w10}x${h10} at $x10,$y10"
[ "$h10" -lt $((h1 * 3 / 2)) ] || fail "Remove did not put the letters straight"
# The tool ended: the Text On Path bar's words are gone from the bar row.
bar="$(differing "$out/6-again.png" "$out/10-removed.png" 320 12 240 51)"
echo "pixels of the bar's Add Curve to Remove words that changed: $bar"
[ "$bar" -gt 200 ] || fail "the Text On Path bar is still shown after Remove"
