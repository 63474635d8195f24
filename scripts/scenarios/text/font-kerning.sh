#!/usr/bin/env bash
# Kerning a pair by hand in the font editor: the native font of three
# characters "A", "B" and "c" ("tests/fixtures/fonts/v12-three.fnt",
# copied into the font folder), named on the command line:
#   1-opened.png    the characters' outlines in their row, and above the
#                   view the "Font" bar with the font's name "Three Test"
#                   and its "Letter:" and "Height Std:" boxes
#   2-spacing.png   a click on the right side of the "B", then File > Font >
#                   Character Spacing: the pair "AB" alone in the view, an
#                   inverted 6-pixel square at the A's origin, left of its ink
#   3-kerned.png    five presses of the right arrow: the "B" stands further
#                   from the "A", so the pair's ink box is wider than before,
#                   and the A's origin square is 8 pixels after the change
#   4-accents.png   a font of the five capital vowels and an "Í" that holds
#                   the I and its acute ("tests/fixtures/fonts/v12-accent.fnt"):
#                   one row, with its capital line and baseline
#   5-combined.png  File > Font > Auto Combine: the accented row holds the
#                   five accented capitals, so the view holds more ink, and
#                   it has a capital line and a baseline of its own
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
fonts="$LUMAFORM_DATA/Fonts"
mkdir -p "$fonts"
cp "$here/tests/fixtures/fonts/v12-three.fnt" "$fonts/Three.fnt"
start "$fonts/Three.fnt"
# The box "W H X Y" of the outlines (drawn in the blue of their loop
# direction) in the view of the screenshot given.
ink_box() {
  convert "$1" -crop 1300x835+70+90 +repage "$work/view.png"
  box_of "$work/view.png" "rgb(0,0,255)"
}
# The words of the property bar row above the view, read by OCR.
bar_text() {
  convert "$1" -crop 1600x60+0+40 +repage -resize 200% "$work/bar.png"
  tesseract "$work/bar.png" - 2>/dev/null | tr '\n' ' '
}
font_bar() {
  local text
  text="$(bar_text "$1")"
  [[ "$text" == *"Three Test"* && "$text" == *"Letter"* && "$text" == *"Height Std"* ]]
}
drawn() {
  read -r w _ _ _ < <(ink_box "$out/1-opened.png")
  [ "${w:-0}" -gt 100 ] && font_bar "$out/1-opened.png"
}
shot_until 1-opened.png drawn
read -r w h x y < <(ink_box "$out/1-opened.png")
echo "row ink box: ${w}x${h}+${x}+${y}"
[ "${w:-0}" -gt 100 ] || fail "the font's characters are not drawn"
echo "bar: $(bar_text "$out/1-opened.png")"
font_bar "$out/1-opened.png" || fail "the Font bar with the font's name is not shown"

# A quarter down the row only the "A" and the "B" have ink (the "c" is half
# as tall): the rightmost is the right side of the "B".
convert "$work/view.png" -crop "1300x1+0+$((y + h / 4))" +repage "$work/strip.png"
right="$(convert "$work/strip.png" -fuzz 8% -fill black +opaque "rgb(0,0,255)" -fill white \
  -opaque "rgb(0,0,255)" txt:- | awk -F, '/white/ { x = $1 } END { print x + 0 }')"
[ "$right" -gt 0 ] || fail "no ink a quarter down the row"
bx=$((70 + right))
by=$((90 + y + h / 4))
echo "clicking the B at $bx,$by"
xdotool mousemove "$bx" "$by" click 1
sleep 1
wait_idle

# File > Font (eighth from the menu's end) > Character Spacing (its first
# row).
menu f Up Up Up Up Up Up Up Up Right Return
xdotool mousemove 1500 950
sleep 1
pair() { read -r pw _ _ _ < <(ink_box "$out/2-spacing.png"); [ "${pw:-0}" -gt 100 ] && [ "$pw" -ne "$w" ]; }
shot_until 2-spacing.png pair
read -r before ph px py < <(ink_box "$out/2-spacing.png")
echo "pair ink box: ${before}x${ph}+${px}+${py}"
[ "${before:-0}" -gt 100 ] && [ "$before" -ne "$w" ] || fail "the spacing tool does not show the pair"

# The solid black square left of the pair's ink (the view's white inverted
# at the A's origin), "W H" ("0 0" without one): thin lines and the
# ruler's figures are opened away.
origin_mark() {
  convert "$1" -crop 1300x835+70+90 +repage "$work/view.png"
  convert "$work/view.png" -crop "$((px - 2))x835+0+0" +repage -fuzz 10% -fill white +opaque black \
    -fill black -opaque black -negate -morphology Open Square:1 -format "%@\n" info: |
    sed 's/[x+]/ /g' | awk '{ print $1 + 0, $2 + 0 }'
}
read -r mw mh < <(origin_mark "$out/2-spacing.png")
echo "the A's origin mark: ${mw}x${mh} pixels"
[ "$mw" -eq 6 ] && [ "$mh" -eq 6 ] || fail "no 6-pixel marker square at the A's origin"

for _ in 1 2 3 4 5; do
  xdotool key Right
  sleep 0.2
done
sleep 0.5
wait_idle
wider() { read -r aw _ _ _ < <(ink_box "$out/3-kerned.png"); [ "${aw:-0}" -gt "$before" ]; }
shot_until 3-kerned.png wider
read -r after _ ax _ < <(ink_box "$out/3-kerned.png")
echo "kerned pair ink box width: $after (from $before), left at $ax (from $px)"
[ "$after" -gt "$before" ] || fail "the right arrow did not widen the pair's gap"
[ "$ax" -eq "$px" ] || fail "the A moved"
read -r mw mh < <(origin_mark "$out/3-kerned.png")
echo "the A's origin mark after the change: ${mw}x${mh} pixels"
[ "$mw" -eq 8 ] && [ "$mh" -eq 8 ] || fail "the change did not mark the A's origin with 8 pixels"
exit_without_saving

cp "$here/tests/fixtures/fonts/v12-accent.fnt" "$fonts/Accent.fnt"
start "$fonts/Accent.fnt"
ink() {
  convert "$1" -crop 1300x835+70+90 +repage -fuzz 8% -fill black +opaque "rgb(0,0,255)" \
    -fill white -opaque "rgb(0,0,255)" -format "%[fx:int(mean*w*h)]\n" info:
}
accents_drawn() { [ "$(ink "$out/4-accents.png")" -gt 500 ]; }
shot_until 4-accents.png accents_drawn
sources="$(ink "$out/4-accents.png")"
echo "ink of the vowels and the source: $sources"
[ "$sources" -gt 500 ] || fail "the accent font's characters are not drawn"
# The rows of the view drawn across by a guide line (green on white).
guide_lines() {
  convert "$1" -crop 1300x835+70+90 +repage -fill black +opaque "rgb(0,255,0)" -fill white \
    -opaque "rgb(0,255,0)" -colorspace gray -scale 1x835\! -depth 8 txt:- |
    awk 'NR > 1 { split($2, v, /[(,)]/); if (v[2] + 0 > 60) n++ } END { print n + 0 }'
}
lines_before="$(guide_lines "$out/4-accents.png")"
echo "guide lines of the one row: $lines_before"
[ "$lines_before" -eq 2 ] || fail "the row has not its capital line and baseline"
# File > Font > Auto Combine (its mnemonic A).
menu f Up Up Up Up Up Up Up Up Right a
xdotool mousemove 1500 950
sleep 1
more_ink() { [ "$(ink "$out/5-combined.png")" -gt $((sources * 3 / 2)) ]; }
shot_until 5-combined.png more_ink
combined="$(ink "$out/5-combined.png")"
echo "ink after Auto Combine: $combined (from $sources)"
[ "$combined" -gt $((sources * 3 / 2)) ] || fail "Auto Combine added no accented characters"
lines_after="$(guide_lines "$out/5-combined.png")"
echo "guide lines after Auto Combine: $lines_after"
[ "$lines_after" -eq 4 ] || fail "the accented row has no capital line and baseline"
exit_without_saving
echo "screenshots in $out"
