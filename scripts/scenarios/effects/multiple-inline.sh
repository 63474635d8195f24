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
#   3-percent-word.png "abc" typed as the percent: the rule again, the
#                 amount still 3; 3-percent-refused.png Apply: nothing
#                 inlined; 3-percent.png 10% typed: the rule gone, the
#                 amount 5.1; 3-amount.png 3 typed as the amount again
#   4-applied.png Apply with the box still holding the keyboard: the O's
#                 concentric inlines drawn, the layout tool again
#   5-undone.png  Ctrl+Z: the O as before; 6-redone.png Ctrl+Y: the inlines
#   7-reopened.png saved with File | Save As as ".lm" and opened again;
#                 8-reselected.png the letter selected: the inlines where
#                 and as they were
# Fails when Apply leaves the bar without inlining (it ignored an amount
# just typed), a word typed as the amount or the percent gives no number
# rule, changes the amount or is run,
# the bar's boxes carry no words, or the inlines do not come back from the
# file as they were.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The words of the info line at the window's foot, by OCR.
foot_words() {
  convert "$1" -crop 800x30+0+970 +repage -resize 300% -colorspace gray -threshold 60% "$work/foot.png"
  tesseract "$work/foot.png" - --psm 7 2>/dev/null | tr '\n' ' '
}
# The text $2 typed over the bar's box at x $1, then the screenshot $3.
type_in_box() {
  xdotool mousemove "$1" 57 click 1
  xdotool key --window "$window" ctrl+a
  xdotool type "$2"
  wait_idle
  shot "$3"
}
type_amount() { type_in_box 65 "$@"; }
type_percent() { type_in_box 172 "$@"; }
# The amount the bar's Inline box shows, by OCR; when the box's text is
# selected (light on the highlight), read from the box alone, inverted.
shown_amount() {
  local amount
  amount="$(bitmap_bar_words "$1" | sed -nE 's/.*Inline ([0-9.]+) .*/\1/p')"
  if [ -z "$amount" ]; then
    convert "$1" -crop 48x20+41+47 +repage -resize 400% -colorspace gray -negate -threshold 50% \
      "$work/amount.png"
    amount="$(tesseract "$work/amount.png" - --psm 7 2>/dev/null | grep -oE "[0-9]+(\.[0-9]+)?" |
      head -n 1)"
  fi
  echo "$amount"
}

open_letter_o_selected 1-selected.png
read -r fw fh fx fy < <(area_of "$out/1-selected.png" "$fill")
bw=$((fw + 20)) bh=$((fh + 20)) bx=$((fx - 10)) by=$((fy - 10))
choose_menu_row t "Multiple Inline"
park_shot 2-bar.png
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
park_shot 3-refused.png
expect_words "$(bitmap_bar_words "$out/3-refused.png")" "Percent" "the bar after Apply on a word"
[ "$(differing "$out/3-word.png" "$out/3-refused.png" $bw $bh $bx $by)" -lt 100 ] ||
  fail "Apply inlined a word typed as the amount"
type_amount "3" 3-again.png
! grep -qF "Please enter" <<<"$(foot_words "$out/3-again.png")" ||
  fail "the number rule stayed after 3 was typed"

# The same for a word typed as the percent: the rule, the amount kept,
# Apply runs nothing; 10% typed takes the rule away and sets the amount.
type_percent "abc" 3-percent-word.png
expect_words "$(foot_words "$out/3-percent-word.png")" "Please enter a number" \
  "the info line after a word typed as the percent"
[ "$(shown_amount "$out/3-percent-word.png")" = "3" ] ||
  fail "a word typed as the percent changed the amount"
click_bar_word "$out/3-percent-word.png" Apply
park_shot 3-percent-refused.png
expect_words "$(bitmap_bar_words "$out/3-percent-refused.png")" "Percent" \
  "the bar after Apply on a word as the percent"
[ "$(differing "$out/3-percent-word.png" "$out/3-percent-refused.png" $bw $bh $bx $by)" -lt 100 ] ||
  fail "Apply inlined a word typed as the percent"
type_percent "10%" 3-percent.png
! grep -qF "Please enter" <<<"$(foot_words "$out/3-percent.png")" ||
  fail "the number rule stayed after 10% was typed"
[ "$(shown_amount "$out/3-percent.png")" = "5.1" ] || fail "10% of 50.8 did not make the amount 5.1"
type_amount "3" 3-amount.png
expect_words "$(bitmap_bar_words "$out/3-amount.png")" "5.91%" "the percent after 3 typed again"

click_bar_word "$out/3-amount.png" Apply
park_shot 4-applied.png
[ "$(differing "$out/3-amount.png" "$out/4-applied.png" 1300 30 0 42)" -gt 500 ] ||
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
park_shot 8-reselected.png
kept="$(differing "$out/1-selected.png" "$out/8-reselected.png" $bw $bh $bx $by)"
moved="$(differing "$out/6-redone.png" "$out/8-reselected.png" $bw $bh $bx $by)"
echo "after reopening: $kept pixels differ from the plain O, $moved from the inlines"
[ "$kept" -gt $((rings * 3 / 4)) ] || fail "the inlines did not come back from the file"
[ "$moved" -lt $((rings / 4)) ] || fail "the inlines came back from the file moved or changed"

exit_without_saving
echo "screenshots in $out"
