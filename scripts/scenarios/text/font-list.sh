#!/usr/bin/env bash
# The graphical font list of Tools > Enter Text, with real mouse and keys:
#   1-dialog.png  the Enter Text dialog with "OPEN" typed
#   2-fonts.png   its "Font List..." button clicked: the "Fonts" dialog,
#                 every font drawn in its own letters, the line's font
#                 framed at the foot of the list, its title across the
#                 row as high as a TrueType font's letters
#   3-taken.png   another font double-clicked: the list closes, and the
#                 font box names the chosen font ("Liberation Mono")
# Fails when the button opens no "Fonts" dialog, when a font of the
# program's own shows smaller than a TrueType font, when the double click
# leaves it open, or when the font box keeps its picture.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start
menu t t
await_window_at dialog "Enter Text" "Tools | Enter Text opened no dialog"
wait_idle
xdotool type --delay 80 "OPEN"
wait_idle
shot 1-dialog.png

# "Font List..." (104 x 24 at 424, 46 of the dialog).
click_in_window "$dx" "$dy" 476 58
await_window_at fonts "Fonts" "\"Font List...\" opened no \"Fonts\" dialog" fx fy
wait_idle
shot 2-fonts.png

# The line's font, a font of the program's own, is framed gray; its
# picture shows the title across the row, its letters about as high as a
# TrueType font's (the row above the frame).
convert "$out/2-fonts.png" -crop "336x430+$((fx + 12))+$((fy + 10))" +repage "$work/list.png"
read -r _ frame_h _ frame_y < <(convert "$work/list.png" -fuzz 2% -fill black +opaque "#808080" \
  -fill white -opaque "#808080" -morphology Erode Rectangle:40x1 -format "%@\n" info: |
  sed 's/[x+]/ /g')
[ "${frame_h:-0}" -ge 20 ] || fail "no framed row in the font list"
ink_of() {
  convert "$work/list.png" -crop "320x22+4+$1" +repage -colorspace gray -threshold 50% \
    -negate -format "%@\n" info: | sed 's/[x+]/ /g'
}
read -r own_w own_h _ _ < <(ink_of $((frame_y + 3)))
read -r tt_w tt_h _ _ < <(ink_of $((frame_y - 25)))
echo "framed row: letters ${own_w}x${own_h}; the TrueType row above: ${tt_w}x${tt_h}"
[ "$own_w" -gt 60 ] && [ $((own_h * 3)) -ge $((tt_h * 2)) ] ||
  fail "the font of the program's own shows smaller than a TrueType font"

# The list (340 x 430 at 10, 10), rows 28 high, scrolled so that the
# line's font (HELVM.FNT in a fresh data folder) shows at its foot: the
# second row holds another font.
pick=1
xdotool mousemove $((fx + 10 + 170)) $((fy + 10 + pick * 28 + 14)) click --repeat 2 --delay 80 1
await_closed "Fonts" "the double click left the font list open"
wait_idle
shot 3-taken.png

# The font box (340 x 24 at 76, 46 of the dialog).
box="340 24 $((dx + 76)) $((dy + 46))"
changed="$(differing "$out/1-dialog.png" "$out/3-taken.png" $box)"
echo "font box: $changed pixels changed"
[ "$changed" -gt 200 ] || fail "the chosen font did not reach the font box"

press_in "$dialog" Escape
await_closed "Enter Text" "Escape left the Enter Text dialog open"
exit_without_saving
echo "screenshots in $out"
