#!/usr/bin/env bash
# Design styles through Edit > Style (the shipped "Sample.lm", a copy: red
# letters, an orange bar):
#   1-letter.png   the L clicked: it is selected
#   2-dialog.png   Edit > Style > Edit Style: the "Design Style" dialog with
#                  the apply option on; the name "Letters" typed, then OK
#   3-bar.png      the orange bar clicked, Edit > Style > Edit Style again:
#                  "Letters" chosen from the names (the L's red fill), OK
#   4-applied.png  the bar is red (the fill swatch of the info bar too): the
#                  style went onto it
#   5-undo.png     Ctrl+Z: the bar is orange again
#   6-copied.png   the L clicked, Edit > Style > Copy Style To, a click on
#                  the bar, OK in the dialog: the bar is red again
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"
orange="rgb(255,192,0)"

# Edit > Style > Edit Style: sets dialog to the style dialog's window.
open_style_dialog() {
  menu e y e
  await_window_at dialog "Design Style" "Edit > Style > Edit Style opened no \"Design Style\" dialog"
}
# OK (at 425, 313 of the dialog), then the dialog gone.
press_ok() {
  click_in_window "$dx" "$dy" 425 313
  await_closed "Design Style" "OK left the style dialog open"
}

start "$layout"
shot 0-start.png
bar_before="$(count_of "$out/0-start.png" "$orange")"
[ "$bar_before" -gt 1000 ] || fail "the sample shows no orange bar"

find_l "$out/0-start.png"
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
shot 1-letter.png

open_style_dialog
# The name box has the keyboard: the L's style is kept as "Letters".
xdotool key --window "$dialog" ctrl+a
xdotool type --window "$dialog" "Letters"
shot 2-dialog.png
press_ok
[ -s "$LUMAFORM_DATA/dstyles.dat" ] || fail "OK kept no style in dstyles.dat"
grep -q "Letters" "$LUMAFORM_DATA/dstyles.dat" || fail "dstyles.dat holds no style \"Letters\""

# The bar: its orange pixels' middle, in the view as the selection left it.
shot selected.png
read -r bw bh bx by < <(view_box_of "$out/selected.png" "$orange")
[ "$bw" -gt 50 ] || fail "no orange bar after the L was selected"
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1
wait_idle
open_style_dialog
# The names box (at 235, 24): a click into it, then Down picks the one
# style of the list.
click_in_window "$dx" "$dy" 200 24
xdotool key --window "$dialog" Down
shot 3-bar.png
press_ok
xdotool mousemove 700 950
bar_gone() { [ "$(count_of "$out/4-applied.png" "$orange")" -lt $((bar_before / 10)) ]; }
shot_until 4-applied.png bar_gone
left="$(count_of "$out/4-applied.png" "$orange")"
echo "orange pixels: $bar_before before, $left after the style"
[ "$left" -lt $((bar_before / 10)) ] || fail "the style did not go onto the bar ($left orange pixels left)"
red_bar="$(count_of "$out/4-applied.png" "rgb(255,0,0)" "$bw" "$bh" "$bx" "$by")"
[ "$red_bar" -gt $((bw * bh / 2)) ] || fail "the bar did not take the L's red ($red_bar red pixels)"

xdotool key --window "$window" ctrl+z
shot 5-undo.png
[ "$(count_of "$out/5-undo.png" "$orange")" -gt $((bar_before / 2)) ] ||
  fail "Ctrl+Z did not give the bar its orange back"

xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
wait_idle
menu e y t
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1
await_window_at dialog "Design Style" "a click on the bar in Copy Style To opened no style dialog"
press_ok
xdotool mousemove 700 950
shot 6-copied.png
red_bar="$(count_of "$out/6-copied.png" "rgb(255,0,0)" "$bw" "$bh" "$bx" "$by")"
[ "$red_bar" -gt $((bw * bh / 2)) ] || fail "Copy Style To did not give the bar the L's red"
exit_without_saving
echo "screenshots in $out"
