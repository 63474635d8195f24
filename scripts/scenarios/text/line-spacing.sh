#!/usr/bin/env bash
# The text bar's Line box on a text of three lines (OPEN, LATE, NOW typed
# in Tools | Enter Text, height 50, line spacing 20), with real keys:
#   2-all.png      Edit | Select All (Ctrl+A): the text bar shows the lines'
#                  common Line 20; the info bar's size 196.7 x 191.4
#                  (three lines of 50 and two gaps of 20) at (400.7, 1936.4)
#   3-spaced.png   60 typed into Line and Enter: each line below the first
#                  stands 40 further down, 196.7 x 271.4; the first line
#                  where it was (the info bar's left 400.7 and top 2127.8
#                  kept, to the tenth)
#   4-undone.png   Ctrl+Z at once (Enter gave the keyboard to the layout):
#                  the lines where they were, still selected (the info bar
#                  as in 2-all.png)
#   5-redone.png   Ctrl+Y: the spacing back, as in 3-spaced.png
# Fails when the lines do not move apart, the first line moves, Ctrl+Z
# leaves them spaced, puts them back elsewhere or ends the selection, or
# Ctrl+Y does not space them again.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The selection's height in the info bar's words.
shown_height() { info_bar_words "$1" | grep -oE "x [0-9]+(\.[0-9])?" | tail -n 1 | cut -c3-; }
# The selection's left and top in the info bar's words (its place is the
# lower left corner), in tenths.
shown_left_top() {
  info_bar_words "$1" |
    sed -nE 's/.*\(([0-9.]+), ([0-9.]+)\) +[0-9.]+ x ([0-9.]+).*/\1 \2 \3/p' |
    awk '{printf "%d %d\n", $1 * 10 + 0.5, ($2 + $3) * 10 + 0.5}'
}
# The key $1 pressed, then the screenshot $2 with the pointer aside.
key_shot() {
  xdotool key "$1"
  wait_idle
  park_shot "$2"
}
# The letters' pixels (red and blue outlines) that differ between two
# screenshots of the page.
red_differing() {
  local shot
  for shot in 1 2; do
    convert "$([ "$shot" = 1 ] && echo "$1" || echo "$2")" -crop 1000x600+222+165 +repage \
      -fx "(r - g) > 0.2 || (b - r) > 0.2 ? 1 : 0" "$work/letters-$shot.png"
  done
  compare -metric AE "$work/letters-1.png" "$work/letters-2.png" null: 2>&1 || true
}
# The letters' box "W H X Y" on the page (their red and blue outline).
letters_box() {
  convert "$1" -crop 1000x600+222+165 +repage -fuzz 25% -fill white -opaque white \
    -fill black +opaque white -negate -format "%@\n" info: | sed 's/[x+]/ /g' |
    awk '{print $1, $2, $3 + 222, $4 + 165}'
}

start
enter_text_lines 300 400 "OPEN" "LATE" "NOW"
xdotool mousemove 1100 850 click 1
wait_idle
key_shot ctrl+a 2-all.png
expect_words "$(bitmap_bar_words "$out/2-all.png")" "Height" "the text bar after Select All"
[ "$(shown_height "$out/2-all.png")" = "191.4" ] || fail "the three lines are not 191.4 high"
read -r _ h0 _ y0 < <(letters_box "$out/2-all.png")
read -r left0 top0 < <(shown_left_top "$out/2-all.png")
[ -n "$top0" ] || fail "no place of the selection on the info bar"

# Line 60 typed and Enter: the lines move apart below the first.
xdotool mousemove 485 80 click 1
xdotool key ctrl+a
xdotool type --delay 40 "60"
key_shot Return 3-spaced.png
spaced="$(shown_height "$out/3-spaced.png")"
read -r _ h1 _ y1 < <(letters_box "$out/3-spaced.png")
echo "Line 60: the selection $spaced high; the letters ${h0} px high at $y0, then ${h1} px at $y1"
[ "$spaced" = "271.4" ] || fail "Line 60 made the lines $spaced high, not 271.4"
[ "$h1" -gt $((h0 * 13 / 10)) ] || fail "the lines did not move apart on the page"
[ $((y1 - y0)) -le 3 ] && [ $((y0 - y1)) -le 3 ] || fail "the first line moved"
read -r left1 top1 < <(shown_left_top "$out/3-spaced.png")
echo "the selection's left and top in tenths: $left0 $top0, then $left1 $top1"
[ "$left1" = "$left0" ] && [ "$top1" = "$top0" ] || fail "the first line moved on the info bar"

# Ctrl+Z straight after Enter: the spacing taken back, the lines where
# they were and still selected.
key_shot ctrl+z 4-undone.png
back="$(red_differing "$out/2-all.png" "$out/4-undone.png")"
echo "after Ctrl+Z $back letter pixels differ from before the spacing"
[ "$back" -lt 20 ] || fail "Ctrl+Z left the lines spaced or put them back elsewhere"
[ "$(info_bar_words "$out/4-undone.png")" = "$(info_bar_words "$out/2-all.png")" ] ||
  fail "after Ctrl+Z the lines are not where they were, or no longer selected"

# Ctrl+Y: the spacing again, as Enter gave it.
key_shot ctrl+y 5-redone.png
again="$(red_differing "$out/3-spaced.png" "$out/5-redone.png")"
echo "after Ctrl+Y $again letter pixels differ from the spaced lines"
[ "$(shown_height "$out/5-redone.png")" = "271.4" ] && [ "$again" -lt 20 ] ||
  fail "Ctrl+Y did not space the lines again"
[ "$(info_bar_words "$out/5-redone.png")" = "$(info_bar_words "$out/3-spaced.png")" ] ||
  fail "after Ctrl+Y the lines are not where the spacing put them"

exit_without_saving
echo "screenshots in $out"
