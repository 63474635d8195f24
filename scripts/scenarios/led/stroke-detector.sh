#!/usr/bin/env bash
# The freehand LED tool's stroke detector on a typed "I", in the developer
# mode that shows the "Beta 2" menu:
#   1-placed.png    the "I" typed through Tools | Enter Text and placed
#   2-tool.png      the I clicked and F2: the tool on the I
#   3-strokes.png   Beta 2 | New Stroke Detector: the cross lines between
#                   the I's facing sides (blue), drawn over the letter
#   zoom-3.png      the I's box of 3-strokes.png
#   lines.png       the stroke line pixels of 3-strokes.png (white)
# Fails when no stroke line shows, or when one lies outside the letter.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
printf "Globals.DefTextHeight: 40\nDefTextHeight: 40\n" >"$LUMAFORM_DATA/Options.dat"
# The letter: the pixels that are not white inside the page's border.
letter() {
  convert "$1" -crop 1000x740+225+170 +repage -fuzz 10% -fill black +opaque white \
    -format "%@\n" info: | sed 's/[x+]/ /g'
}
start
# Low enough that the tall I stays clear of the page's top border.
enter_text_line "I" 500 460
xdotool mousemove 1100 850 click 1
shot 1-placed.png
read -r w h x y < <(letter "$out/1-placed.png")
echo "I: ${w}x${h} at $x,$y"
[ "$w" -gt 5 ] && [ "$h" -gt 40 ] || fail "no letter on the page"
xdotool mousemove $((225 + x + w / 2)) $((170 + y + h / 2)) click 1
wait_idle
xdotool key --window "$window" F2
wait_idle 30
xdotool mousemove 1100 850 click 1
shot 2-tool.png
read -r w h x y < <(letter "$out/2-tool.png")
echo "I with the tool: ${w}x${h} at $x,$y"

# The "Beta 2" menu has no mnemonic: it is clicked on the menu bar (the
# last menu, right of "Beta Internal"), then its sixth item, "New Stroke
# Detector" (22 pixels apart from the first at y 32).
xdotool mousemove 545 8 click 1
shot 3-menu.png
xdotool mousemove 570 $((32 + 5 * 22)) click 1
wait_idle 30
park_shot 3-strokes.png
convert "$out/3-strokes.png" -crop "$((w + 40))x$((h + 40))+$((225 + x - 20))+$((170 + y - 20))" \
  +repage "$out/zoom-3.png"
# The stroke lines: their blue (0, 100, 200) anywhere in the view (below
# the bar above it, whose help button is blue).
view="1300x810+75+130"
convert "$out/3-strokes.png" -crop "$view" +repage -fuzz 12% -fill black +opaque "rgb(0,100,200)" \
  -fill white -opaque "rgb(0,100,200)" "$out/lines.png"
count() { convert "$1" -format "%[fx:int(mean*w*h+0.5)]" info:; }
expect_pixels "$(count "$out/lines.png")" -gt 20 \
  "stroke line pixels" "no stroke lines after New Stroke Detector"
# Every line pixel inside the letter's box (2 pixels for the edge).
read -r lw lh lx ly < <(convert "$out/lines.png" -format "%@\n" info: | sed 's/[x+]/ /g')
lx=$((lx + 75))
ly=$((ly + 130))
echo "the lines: ${lw}x${lh}+${lx}+${ly}; the letter: ${w}x${h}+$((225 + x))+$((170 + y))"
[ "$lx" -ge $((225 + x - 2)) ] && [ "$ly" -ge $((170 + y - 2)) ] &&
  [ $((lx + lw)) -le $((225 + x + w + 2)) ] && [ $((ly + lh)) -le $((170 + y + h + 2)) ] ||
  fail "stroke lines outside the letter"
exit_without_saving
echo "screenshots in $out"
