#!/usr/bin/env bash
# Copy and Paste of a letter (the shipped "Sample.lm", a copy):
#   1-start.png    the sample as opened
#   2-letter.png   a click on the L selects it; Ctrl+C copies it, and
#                  "xclip -selection clipboard -t image/png -o" gives a PNG
#                  of the letter
#   3-placing.png  Ctrl+V, then the mouse 200 pixels to the right: the
#                  copy's outline follows the pointer
#   4-placed.png   a click sets it down: the letter twice, the copy selected
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
command -v xclip >/dev/null || fail "xclip missing (scripts/install-deps.sh)"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

start "$layout"
shot 1-start.png
find_l "$out/1-start.png"
px=$((70 + x + hit + 8))
py=$((70 + row))
xdotool mousemove "$px" "$py" click 1
shot 2-letter.png
read -r lw _ _ _ < <(marks_box "$out/1-start.png" "$out/2-letter.png")
[ "$lw" -gt 20 ] || fail "the click selected nothing"

xdotool key --window "$window" ctrl+c
await_clipboard_type image/png
timeout 20 xclip -selection clipboard -t image/png -o >"$out/clipboard.png" ||
  fail "the clipboard gave no PNG"
identify "$out/clipboard.png" || fail "the clipboard's PNG is no picture"
read -r cw ch < <(identify -format "%w %h\n" "$out/clipboard.png")
[ "$cw" -gt 10 ] && [ "$ch" -gt 10 ] || fail "the clipboard's PNG is ${cw}x${ch}"
read -r iw _ _ _ < <(box_of "$out/clipboard.png" "rgb(255,0,0)")
[ "$iw" -gt 5 ] || fail "the clipboard's PNG shows no red letter"

xdotool key --window "$window" ctrl+v
wait_idle
xdotool mousemove $((px + 200)) "$py"
shot 3-placing.png
[ "$(differing "$out/2-letter.png" "$out/3-placing.png" 1300 850 70 70)" -gt 50 ] ||
  fail "nothing follows the pointer while placing"
xdotool click 1
shot 4-placed.png
# The copy is drawn filled where the outline was, and selected.
[ "$(differing "$out/3-placing.png" "$out/4-placed.png" 1300 850 70 70)" -gt 2000 ] ||
  fail "the click set no copy down"
read -r sw _ _ _ < <(marks_box "$out/1-start.png" "$out/4-placed.png")
[ "$sw" -gt 20 ] || fail "the copy is not selected"
echo "screenshots in $out"
