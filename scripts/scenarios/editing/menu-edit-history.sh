#!/usr/bin/env bash
# The curve-to-arc tangency prompt, Purge History and the Tab key, on a
# new layout, with the mouse and the keys:
#   1-tangency.png  Tools | Layout Options | Bezier to Arc Tangency...: the
#                   prompt with its angle and explanation, the value 1
#   2-kept.png      the prompt again after 7.5 was typed and confirmed:
#                   it shows 7.5 (Escape then keeps it)
#   3-drawn.png     Tools | Rectangle dragged on the page
#   3-edit.png      the Edit menu: Undo enabled, Purge History its last row
#   4-purged.png    Edit | Purge History: nothing selected
#   4-edit.png      the Edit menu after it: Undo greyed
#   5-undo.png      Ctrl+Z: the rectangle still there
#   6-selected.png  the rectangle selected with a click: its bar shows it
#   6-tab.png       Tab: the bar's first field, Scale, has the keyboard,
#                   its text selected
#   6-typed.png     2 typed into it: the bar's Height doubled
#   6-applied.png   Return: the rectangle twice as large
# At the exit the settings hold "BezToArcTan: 7.5000".
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The text of the dialog's focused field, copied with Ctrl+A, Ctrl+C.
field_text() {
  press_in "$message" ctrl+a ctrl+c
  sleep 0.3
  timeout 5 xclip -selection clipboard -o 2>/dev/null || true
}
# The words of the property bar's row above the view.
bar_words() {
  convert "$out/$1" -crop 1300x24+0+45 +repage -resize 200% "$work/bar.png"
  tesseract "$work/bar.png" - --psm 7 2>/dev/null | tr '\n' ' '
}
# Tools | Layout Options | Bezier to Arc Tangency..., by the rows' texts.
open_tangency() {
  choose_menu_row t "Layout Options"
  choose_submenu_row "Bezier to Arc Tangency..."
}

start
shot 0-start.png

# The prompt shows the stored angle, 1 at first.
open_tangency
read_message 1-tangency.png "Bezier to Arc Tangency... opened no prompt" "^Bezier to Arc Tangency$"
expect_words "$said" "Tangent Angle" "the prompt's label"
expect_words "$said" "Determines how many arcs will be created" "the prompt's explanation"
value="$(field_text)"
echo "the prompt's value: \"$value\""
[ "$value" = 1 ] || fail "the prompt shows \"$value\", not the default 1"
press_in "$message" ctrl+a
xdotool type --delay 40 "7.5"
xdotool key Return
await_closed "^Bezier to Arc Tangency$" "the prompt stayed open after Return"

# Opened again it shows the value confirmed; Escape keeps it.
open_tangency
read_message 2-kept.png "Bezier to Arc Tangency... opened no prompt again" "^Bezier to Arc Tangency$"
value="$(field_text)"
echo "the prompt's value, opened again: \"$value\""
[ "$value" = 7.5 ] || fail "the prompt opened again shows \"$value\", not the 7.5 confirmed"
press_in "$message" Escape
await_closed "^Bezier to Arc Tangency$" "the prompt stayed open after Escape"

# A rectangle dragged on the page: one step to undo.
menu t r
xdotool mousemove 400 500 mousedown 1
for i in 1 2 3 4 5 6; do
  xdotool mousemove $((400 + 50 * i)) $((500 + 30 * i))
  sleep 0.1
done
xdotool mouseup 1
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 3-drawn.png
menu_rows e 3-edit.png >"$work/edit-before.txt"
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.5
cat "$work/edit-before.txt"
undo_dark() { awk 'NR == 1 { print $5 }' "$1"; }
[ "$(undo_dark "$work/edit-before.txt")" -lt 80 ] || fail "Undo is greyed after the rectangle was drawn"

# Edit | Purge History: no step left, nothing selected.
choose_menu_row e "Purge History"
xdotool mousemove 1500 950
wait_idle
shot 4-purged.png
menu_rows e 4-edit.png >"$work/edit-after.txt"
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.5
[ "$(undo_dark "$work/edit-after.txt")" -gt 120 ] || fail "Undo is still enabled after Purge History"
[ "$(wc -l <"$work/edit-after.txt")" -eq "$(wc -l <"$work/edit-before.txt")" ] ||
  fail "the Edit menu changed its rows"

# Ctrl+Z undoes nothing: the view stays as it was.
xdotool key --window "$window" ctrl+z
wait_idle
shot 5-undo.png
n="$(differing "$out/4-purged.png" "$out/5-undo.png" 1300 800 70 120)"
echo "pixels changed by Ctrl+Z: $n"
[ "${n%%.*}" -lt 20 ] || fail "Ctrl+Z changed the layout after Purge History"

# A click on the rectangle's left edge selects it and its bar shows its
# height; Tab puts the keyboard into the bar's first field, Scale, with
# its text selected: a 2 typed replaces it and the bar's Height doubles
# at once; Return applies it to the rectangle.
bar_height() { grep -o 'Height[^0-9]*[0-9.]*' <<<"$1" | grep -o '[0-9][0-9.]*$' | head -1; }
xdotool mousemove 400 590 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 6-selected.png
selected="$(bar_words 6-selected.png)"
echo "the bar with the rectangle selected: $selected"
h0="$(bar_height "$selected")"
[ -n "$h0" ] || fail "the bar shows no Height with the rectangle selected"
xdotool key Tab
wait_idle
shot 6-tab.png
xdotool type --delay 40 "2"
wait_idle
shot 6-typed.png
typed="$(bar_words 6-typed.png)"
echo "the bar after Tab and 2: $typed"
h1="$(bar_height "$typed")"
awk -v a="$h0" -v b="${h1:-0}" 'BEGIN { d = b - 2 * a; exit !(d < 0.5 && d > -0.5) }' ||
  fail "the bar's Height reads ${h1:-nothing} after Tab and 2, not twice $h0: the Scale field did not take the keys"
xdotool key Return
wait_idle
shot 6-applied.png
n="$(differing "$out/6-tab.png" "$out/6-applied.png" 1300 800 70 120)"
echo "pixels of the view changed by Return: $n"
[ "${n%%.*}" -gt 500 ] || fail "Return in the Scale field left the rectangle as it was"

# The angle is kept in the settings with four decimals.
exit_without_saving
tr -d "\r" <"$LUMAFORM_DATA/Options.dat" | grep -qx "BezToArcTan: 7.5000" ||
  fail "the settings hold no \"BezToArcTan: 7.5000\" ($(grep BezToArcTan "$LUMAFORM_DATA/Options.dat" || echo none))"
echo "screenshots in $out"
