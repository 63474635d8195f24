#!/usr/bin/env bash
# Tools | Multiple Inline on the letter "O" of
# "tests/fixtures/editor/letter-o.lm" (a copy):
#   2-bar.png     the Multiple Inline bar: "Inline", "Percent", "Use Half",
#                 "Inside Out", "Apply"
#   3-typed.png   3 typed as the inline amount: the percent follows (of the
#                 letter's height 50.8, 5.91%)
#   4-applied.png Apply with the box still holding the keyboard: the O's
#                 concentric inlines drawn, the layout tool again
#   5-undone.png  Ctrl+Z: the O as before; 6-redone.png Ctrl+Y: the inlines
# Fails when Apply leaves the bar without inlining (it ignored an amount
# just typed), or the bar's boxes carry no words.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_letter_o_selected 1-selected.png
read -r fw fh fx fy < <(area_of "$out/1-selected.png" "$fill")
bw=$((fw + 20)) bh=$((fh + 20)) bx=$((fx - 10)) by=$((fy - 10))
choose_menu_row t "Multiple Inline"
xdotool mousemove 1500 950
shot 2-bar.png
words="$(bitmap_bar_words "$out/2-bar.png")"
for want in Inline Percent "Use Half" "Inside Out" Apply; do
  expect_words "$words" "$want" "the Multiple Inline bar"
done

xdotool mousemove 65 57 click 1
xdotool key --window "$window" ctrl+a
xdotool type "3"
wait_idle
shot 3-typed.png
expect_words "$(bitmap_bar_words "$out/3-typed.png")" "5.91%" "the percent after 3 typed"

click_bar_word "$out/3-typed.png" Apply
xdotool mousemove 1500 950
shot 4-applied.png
[ "$(differing "$out/3-typed.png" "$out/4-applied.png" 1300 30 0 42)" -gt 500 ] ||
  fail "Apply left the Multiple Inline bar"
rings="$(differing "$out/1-selected.png" "$out/4-applied.png" $bw $bh $bx $by)"
echo "the inlines changed $rings pixels of the letter"
[ "$rings" -gt 1000 ] || fail "Apply drew no inlines"

xdotool key --window "$window" ctrl+z
wait_idle
shot 5-undone.png
back="$(differing "$out/1-selected.png" "$out/5-undone.png" $bw $bh $bx $by)"
echo "after Ctrl+Z $back pixels differ from the plain O"
[ "$back" -lt 300 ] || fail "Ctrl+Z left the inlines"
xdotool key --window "$window" ctrl+y
wait_idle
shot 6-redone.png
# (the rings' edges may be smoothed otherwise: a few hundred pixels)
again="$(differing "$out/4-applied.png" "$out/6-redone.png" $bw $bh $bx $by)"
echo "after Ctrl+Y $again pixels differ from the inlines"
[ "$again" -lt $((rings / 4)) ] || fail "Ctrl+Y did not bring the inlines back"

exit_without_saving
echo "screenshots in $out"
