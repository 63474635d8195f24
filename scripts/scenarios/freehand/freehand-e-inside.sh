#!/usr/bin/env bash
# The freehand LED tool's round fill of a small letter keeps its modules on
# the letter's face: an "E" typed 150 mm high (Tools | Enter Text), made a
# channel letter by LED | LED Channel, clicked, F2, Shift+Q.
#   0-density-menu.png  the LED menu, its density labels switched off
#   1-placed.png    the E typed on the page
#   2-channel.png   after LED Channel
#   3-tool.png      a click on the channel, F2: the freehand LED tool on it
#   4-round.png     Shift+Q: the round fill along the E's strokes
#   letter.png      the E's face (its channel outline and what it holds)
#   modules.png     the pixels Shift+Q drew
#   outside.png     those of them that lie outside the E
#   5-emptied.png   Ctrl+Z: the E without modules, as Shift+Q found it
#   stem-modules.png  the module pixels of 4-round.png that 5-emptied.png
#                   lacks
# Fails when Shift+Q draws no modules, when its pixels stand outside the
# letter (a module across a corner of the E's guide path pokes out past
# the letter's edge) or when the E's stem holds no module below the middle
# arm.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# Metric, and the Enter Text height of 150 mm (5.906 inches).
printf "Globals.Metric: 1\nMetric: 1\nGlobals.DefTextHeight: 5.906\nDefTextHeight: 5.906\n" \
  >"$LUMAFORM_DATA/Options.dat"
start
# The density labels above LED letters are drawn like the modules (black on
# white) and change with the fill: they are switched off (LED | "Display
# density stats for each letter").
click_led_item 37 0-density-menu.png
enter_text_line E 400 500
xdotool mousemove 700 900 click 1
wait_idle
# View | All: the whole E on the screen.
menu v a 2>/dev/null || true
shot 1-placed.png
led_channel_all 2-channel.png

# The E's channel outline: the box of the view's yellow pixels, or, where
# LED Channel laid modules, of its LED letter's black outline drawn over it.
read -r ew eh ex ey < <(view_box_of "$out/2-channel.png" "rgb(255,255,0)")
if [ "$ew" -le 100 ]; then
  # The view less its rulers, its dark pixels white.
  read -r ew eh ex ey < <(convert "$out/2-channel.png" -crop 1250x740+100+160 +repage \
    -colorspace gray -threshold 20% -negate -format "%@\n" info: | sed 's/[x+]/ /g')
  ex=$((ex + 100))
  ey=$((ey + 160))
fi
echo "the E's box: ${ew}x${eh} at $ex,$ey"
[ "$ew" -gt 100 ] && [ "$eh" -gt 100 ] || fail "no E on the screen (${ew}x${eh})"
# A click on the stem's outline selects the channel; F2.
xdotool mousemove $((ex + 2)) $((ey + eh / 2)) click 1
wait_idle
xdotool key --window "$window" F2
wait_idle 30
# The pointer away from the letter, so that no preview module stands on it.
xdotool mousemove 1500 950 click 1
shot 3-tool.png
xdotool key shift+q
wait_idle 60
shot 4-round.png

# The E's box with 20 pixels around it.
crop="$((ew + 40))x$((eh + 40))+$((ex - 20))+$((ey - 20))"
count() { convert "$1" -format "%[fx:round(mean*w*h)]" info:; }
# The E's face: its yellow channel outline after LED Channel and all that
# it encloses; the outside is what a flood from the box's corner reaches.
# The face grows by two pixels for the anti-aliased edge.
convert "$out/2-channel.png" -crop "$crop" +repage -fuzz 25% -fill black -opaque "rgb(255,255,0)" \
  -fill white +opaque black -bordercolor white -border 2 -fill red -draw "color 0,0 floodfill" \
  -shave 2x2 -fx "r>0.8&&g<0.25&&b<0.25?0:1" -morphology Dilate Disk:2 "$out/letter.png"
face="$(count "$out/letter.png")"
[ "$face" -gt 2000 ] || fail "no letter face found ($face pixels)"
# What Shift+Q drew: pixels dark on the fourth shot and light on the third.
new_dark_pixels "$out/3-tool.png" "$out/4-round.png" "$crop" 70 "$out/modules.png"
modules="$(count "$out/modules.png")"
convert "$out/modules.png" \( "$out/letter.png" -negate \) -compose Multiply -composite \
  "$out/outside.png"
outside="$(count "$out/outside.png")"
echo "letter face: $face pixels, Shift+Q drew $modules pixels, outside the letter: $outside"
[ "$modules" -gt 200 ] || fail "Shift+Q drew no modules ($modules pixels)"
[ "$outside" -lt 10 ] || fail "Shift+Q drew $outside pixels outside the E"
# Ctrl+Z undoes the population, not the removal of LED Channel's modules
# before it: the E without modules. Where LED Channel laid modules on the
# stem, Shift+Q's stand on their places, so that the stem's modules are
# those dark on the fourth shot and light on this one.
xdotool key ctrl+z
wait_idle 30
shot 5-emptied.png
new_dark_pixels "$out/5-emptied.png" "$out/4-round.png" "$crop" 70 "$out/stem-modules.png"
# The stem's lower half, from below the middle arm to the bottom arm: the
# stem's width (a fifth of the E's) and a third of its height.
stem="$((ew / 5))x$((eh / 3))+$((ew / 20 + 20))+$((eh / 2 + eh / 12 + 20))"
expect_pixels "$(convert "$out/stem-modules.png" -crop "$stem" +repage -format "%[fx:round(mean*w*h)]" info:)" -gt 50 \
  "module pixels on the stem below the middle arm" "the E's stem holds no module below the middle arm"
exit_without_saving
