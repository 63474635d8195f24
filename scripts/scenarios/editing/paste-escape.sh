#!/usr/bin/env bash
# Escape ends the placing of a paste, whatever was pasted:
#   1-start.png     a copy of the shipped "Sample.lm" as opened, a click
#                   below the page: nothing selected, the info bar counts
#                   the layout's objects
#   2-placing.png   a letter L copied and pasted: its outline follows the
#                   pointer
#   3-escaped.png   Escape, the mouse moved on: nothing follows it
#   4-text.png      the text "OPEN" put on the clipboard by another program
#                   and pasted: the frame of the text follows the pointer
#   5-escaped.png   Escape, the mouse moved on: nothing follows it
#   6-clicked.png   a click below the page: no text is set down, and the
#                   info bar counts the objects of 1-start.png (the paste is
#                   taken back, not left hidden in the layout)
#   7-paragraph.png a layout of a paragraph text opened, the paragraph
#                   copied and pasted: its outline follows the pointer
#   8-escaped.png   Escape, the mouse moved on: nothing follows it
#   9-clicked.png   a click there: no second paragraph
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
command -v xclip >/dev/null || fail "xclip missing (scripts/install-deps.sh)"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"
# The layout under the bars (the property bar that shows changes with the
# selection, and the info bar with it) and inside the rulers (which mark
# the pointer).
view="1280 750 90 150"
# The info bar's figures with nothing selected.
info="900 22 60 105"
# A point of the view below the page.
empty_x=700 empty_y=880

# Escape, then the mouse moved on: fails when something still follows it.
escape_and_move() {
  xdotool key Escape
  wait_idle
  xdotool mousemove "$1" "$2"
  shot "$3"
  xdotool mousemove $(($1 + 150)) $(($2 + 60))
  shot "moved-$3"
  local moved
  moved="$(differing "$out/$3" "$out/moved-$3" $view)"
  [ "$moved" -lt 30 ] || fail "after Escape something still follows the mouse ($moved pixels)"
}

start "$layout"
xdotool mousemove "$empty_x" "$empty_y" click 1
shot 1-start.png

# ---- A letter: the part placer.
find_l "$out/1-start.png"
px=$((70 + x + hit + 8))
py=$((70 + row))
xdotool mousemove "$px" "$py" click 1
wait_idle
xdotool key ctrl+c
wait_idle
paste_then_move $((px + 200)) "$py" 2-placing.png
[ "$(differing "$out/1-start.png" "$out/2-placing.png" $view)" -gt 50 ] ||
  fail "nothing follows the pointer while the letter is placed"
escape_and_move $((px + 300)) $((py + 40)) 3-escaped.png

# ---- Text from another program: the text placer.
xdotool mousemove "$empty_x" "$empty_y" click 1
wait_idle
printf 'OPEN' | xclip -selection clipboard -i
sleep 1
paste_then_move $((px + 220)) $((py + 20)) 4-text.png
[ "$(differing "$out/1-start.png" "$out/4-text.png" $view)" -gt 50 ] ||
  fail "nothing follows the pointer while the text is placed"
escape_and_move $((px + 300)) $((py + 40)) 5-escaped.png
xdotool mousemove "$empty_x" "$empty_y" click 1
shot 6-clicked.png
left="$(differing "$out/1-start.png" "$out/6-clicked.png" $view)"
[ "$left" -lt 30 ] || fail "a click after Escape set the text down ($left pixels)"
counts="$(differing "$out/1-start.png" "$out/6-clicked.png" $info)"
[ "$counts" -lt 10 ] || fail "the info bar counts other objects: the pasted text stayed ($counts pixels)"

# ---- A paragraph text: the paragraph placer.
scene="$work/Scene.lyt"
cp "$here/tests/fixtures/text/paragraph-scene.lyt" "$scene"
blue="rgb(20,40,190)"
menu f o
xdotool type --delay 20 "$scene"
xdotool key Return
wait_idle 30
xdotool mousemove "$empty_x" "$empty_y" click 1
shot 7-opened.png
convert "$out/7-opened.png" -crop 1300x850+70+70 +repage "$work/view.png"
read -r pw ph bx by < <(box_of "$work/view.png" "$blue")
[ "$pw" -gt 20 ] || fail "no blue paragraph on the screen"
# The leftmost blue pixel a quarter down the paragraph, 3 pixels into it.
row=$((by + ph / 4))
convert "$work/view.png" -crop "1300x1+0+$row" +repage -fuzz 8% -fill black +opaque "$blue" \
  -fill white -opaque "$blue" "txt:$work/row.txt"
cx="$(awk -F'[,: ]+' '/#FFFFFF/ {print $1 + 73; exit}' "$work/row.txt")"
cy=$((row + 70))
xdotool mousemove "$cx" "$cy" click 1
wait_idle
xdotool key ctrl+c
wait_idle
paste_then_move $((cx + 30)) $((cy + 320)) 7-paragraph.png
[ "$(differing "$out/7-opened.png" "$out/7-paragraph.png" 1300 400 70 $((cy + 150)))" -gt 50 ] ||
  fail "no outline follows the pointer while the paragraph is placed"
escape_and_move $((cx + 60)) $((cy + 340)) 8-escaped.png
xdotool click 1
shot 9-clicked.png
convert "$out/9-clicked.png" -crop 1300x850+70+70 +repage "$work/view.png"
read -r _ after _ _ < <(box_of "$work/view.png" "$blue")
[ "$after" -lt $((ph + 50)) ] || fail "a click after Escape set a second paragraph down"
echo "screenshots in $out"
