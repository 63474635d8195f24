#!/usr/bin/env bash
# Two switches of the LED menu on the LEDized sample ("data/layouts/Sample.lm",
# a copy), each clicked in the menu:
#   1-ledized.png      after Edit | Select All and LED | Convert directly to
#                      LED: every letter carries its density label above it
#   2-menu.png         the LED menu, "Display density stats for each letter"
#                      checked, to be clicked
#   3-density-off.png  the labels gone
#   4-menu.png         the menu, density unchecked, "Show run numbers" to be
#                      clicked
#   5-numbers-on.png   the run numbers drawn on the letters
#   6-menu.png         the menu, run numbers checked, density to be clicked
#   7-density-on.png   the labels back beside the run numbers
# Fails when a switch changes nothing in the view, when the labels do not
# lie above the letters, or when the menu's check marks do not follow.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

# The LED menu's items 37 and 38 (separators not counted).
density=37
numbers=38

start "$layout"
menu e a
menu l c
# The selection marks would change with the clicks: click the page empty
# (below the horizontal ruler, where a press would drag a guide).
xdotool mousemove 700 185 click 1
shot 1-ledized.png

# The check-mark column of a menu shot: the left strip of the pop-up that
# opened over the screenshot taken before it.
check_column() {
  local pw ph px py
  read -r pw ph px py < <(popup_box "$1" "$2")
  convert "$2" -crop "24x${ph}+${px}+${py}" +repage -colorspace gray -threshold 50% "$3"
}

cp "$out/1-ledized.png" "$work/before-2.png"
click_led_item "$density" 2-menu.png
xdotool mousemove 1300 880
sleep 0.5
shot 3-density-off.png
read -r w h x y < <(view_changed "$out/1-ledized.png" "$out/3-density-off.png")
echo "the density labels: ${w}x${h} at $x,$y"
[ "$w" -gt 20 ] && [ "$h" -gt 5 ] || fail "switching the density labels off changed nothing"
# The labels lie above the letters: the change begins above the red.
convert "$out/1-ledized.png" -crop 1290x790+75+135 +repage "$work/view1.png"
read -r lw lh lx ly < <(box_of "$work/view1.png" "rgb(255,0,0)")
[ "${lw:-0}" -gt 10 ] || fail "no red letters on the screen"
[ "$y" -lt $((ly + 135)) ] || fail "the labels do not begin above the letters"

cp "$out/3-density-off.png" "$work/before-4.png"
click_led_item "$numbers" 4-menu.png
xdotool mousemove 1300 880
sleep 0.5
shot 5-numbers-on.png
read -r w h x y < <(view_changed "$out/3-density-off.png" "$out/5-numbers-on.png")
echo "the run numbers: ${w}x${h} at $x,$y"
[ "$w" -gt 20 ] && [ "$h" -gt 5 ] || fail "switching the run numbers on changed nothing"

cp "$out/5-numbers-on.png" "$work/before-6.png"
click_led_item "$density" 6-menu.png
xdotool mousemove 1300 880
sleep 0.5
shot 7-density-on.png
read -r w h x y < <(view_changed "$out/5-numbers-on.png" "$out/7-density-on.png")
echo "the density labels again: ${w}x${h} at $x,$y"
[ "$w" -gt 20 ] && [ "$h" -gt 5 ] || fail "switching the density labels on changed nothing"

# The check marks: each menu shot's column differs from the one before it
# (density off in 4, run numbers on in 6).
check_column "$work/before-2.png" "$out/2-menu.png" "$work/checks2.png"
check_column "$work/before-4.png" "$out/4-menu.png" "$work/checks4.png"
check_column "$work/before-6.png" "$out/6-menu.png" "$work/checks6.png"
for pair in "2 4" "4 6"; do
  read -r a b <<<"$pair"
  n="$(compare -metric AE "$work/checks$a.png" "$work/checks$b.png" null: 2>&1 || true)"
  echo "check marks of menus $a and $b: $n pixels differ"
  [ "${n%%.*}" -gt 4 ] 2>/dev/null || fail "the check marks of menus $a and $b are the same"
done
exit_without_saving
echo "screenshots in $out"
