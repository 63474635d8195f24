#!/usr/bin/env bash
# Tools | Multiple Inline on the letter "O" of
# "tests/fixtures/editor/letter-o.lm" (a copy):
#   2-bar.png     the Multiple Inline bar: "Inline", "Percent", "Use Half",
#                 "Inside Out", "Apply"
#   3-typed.png   3 typed as the inline amount: the percent follows (of the
#                 letter's height 50.8, 5.91%)
#   3-word.png    "abc" typed instead: "Please enter a number." on the info
#                 line, the percent still 5.91%; 3-refused.png Apply:
#                 nothing inlined, the bar stays; 3-again.png 3 typed
#                 again: the rule gone
#   4-applied.png Apply with the box still holding the keyboard: the O's
#                 concentric inlines drawn, the layout tool again
#   5-undone.png  Ctrl+Z: the O as before; 6-redone.png Ctrl+Y: the inlines
#   7-reopened.png saved with File | Save As as ".lm" and opened again;
#                 8-reselected.png the letter selected: the inlines where
#                 and as they were
# Fails when Apply leaves the bar without inlining (it ignored an amount
# just typed), a word typed as the amount gives no number rule or is run,
# the bar's boxes carry no words, or the inlines do not come back from the
# file as they were.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The words of the info line at the window's foot, by OCR.
foot_words() {
  convert "$1" -crop 800x30+0+970 +repage -resize 300% -colorspace gray -threshold 60% "$work/foot.png"
  tesseract "$work/foot.png" - --psm 7 2>/dev/null | tr '\n' ' '
}
# The text $1 typed over the bar's inline amount, then the screenshot $2.
type_amount() {
  xdotool mousemove 65 57 click 1
  xdotool key --window "$window" ctrl+a
  xdotool type "$1"
  wait_idle
  shot "$2"
}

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

type_amount "3" 3-typed.png
expect_words "$(bitmap_bar_words "$out/3-typed.png")" "5.91%" "the percent after 3 typed"

# A word typed as the amount: the info line gives the number rule, the
# percent keeps the last amount's, Apply runs nothing and the bar stays;
# 3 typed again takes the rule away.
type_amount "abc" 3-word.png
expect_words "$(foot_words "$out/3-word.png")" "Please enter a number" "the info line after a word typed"
expect_words "$(bitmap_bar_words "$out/3-word.png")" "5.91%" "the percent after a word typed"
click_bar_word "$out/3-word.png" Apply
xdotool mousemove 1500 950
shot 3-refused.png
expect_words "$(bitmap_bar_words "$out/3-refused.png")" "Percent" "the bar after Apply on a word"
[ "$(differing "$out/3-word.png" "$out/3-refused.png" $bw $bh $bx $by)" -lt 100 ] ||
  fail "Apply inlined a word typed as the amount"
type_amount "3" 3-again.png
! grep -qF "Please enter" <<<"$(foot_words "$out/3-again.png")" ||
  fail "the number rule stayed after 3 was typed"

click_bar_word "$out/3-again.png" Apply
xdotool mousemove 1500 950
shot 4-applied.png
[ "$(differing "$out/3-again.png" "$out/4-applied.png" 1300 30 0 42)" -gt 500 ] ||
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

# Saved as ".lm" (File | Save As) and opened again: the inlines come back
# where and as they were, the letter selected as before.
saved="$work/inlines.lm"
save_as_from_menu "$saved"
exit_without_saving
start "$saved"
shot 7-reopened.png
find_o "$out/7-reopened.png"
select_ring
xdotool mousemove $((lx - 300)) $((ly + h / 2)) click 1
wait_idle
select_ring
xdotool mousemove 1500 950
shot 8-reselected.png
kept="$(differing "$out/1-selected.png" "$out/8-reselected.png" $bw $bh $bx $by)"
moved="$(differing "$out/6-redone.png" "$out/8-reselected.png" $bw $bh $bx $by)"
echo "after reopening: $kept pixels differ from the plain O, $moved from the inlines"
[ "$kept" -gt $((rings * 3 / 4)) ] || fail "the inlines did not come back from the file"
[ "$moved" -lt $((rings / 4)) ] || fail "the inlines came back from the file moved or changed"

exit_without_saving
echo "screenshots in $out"
