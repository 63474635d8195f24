#!/usr/bin/env bash
# A single run trimmed to its letter's open channel
# ("tests/fixtures/led/single-run.lm", a copy, made by its test: a channel
# 20 x 4 inches, an LED graphic filled light orange over its left half and a
# single run along its middle):
#   0-start.png    the layout as it opens
#   1-grouped.png  the LED graphic clicked, the single run Shift-clicked,
#                  Arrange | Group
#   2-menu.png     the LED menu, "Trim Single Run to Its Letter" enabled
#   3-trimmed.png  the item clicked: the run starts beyond the LED graphic,
#                  in the channel's open half
#   channel.png    the channel's box of 3-trimmed.png (kept picture
#                  single-run-trim/channel.png)
# Fails when the item changes nothing on the left half, leaves the right
# half without its run, or when the channel differs from the kept picture.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/single-run-trim"
layout="$work/single-run.lm"
cp "$here/tests/fixtures/led/single-run.lm" "$layout"
start "$layout"
xdotool mousemove 1500 990
shot 0-start.png
# The LED graphic's box on the screen (light orange, 9.2 x 3.2 inches from
# 2.4, 3.4 of the layout) gives the scale and the channel's place (20 x 4
# from 2, 3).
read -r ow oh ox oy < <(view_box_of "$out/0-start.png" "rgb(255,220,150)")
[ "${ow:-0}" -gt 200 ] || fail "no orange LED graphic on the screen"
at() { # layout inches, in tenths "X Y", to the screen
  echo "$((ox + ($1 - 24) * ow / 92)) $((oy + oh - ($2 - 34) * oh / 32))"
}
read -r cx cy < <(at 20 70)
read -r rx ry < <(at 220 30)
cw=$((rx - cx)) ch=$((ry - cy))
# A click inside the LED graphic (x 7, y 6.2), then a Shift-click on the
# single run's line right of it (x 19, y 5.08).
# shellcheck disable=SC2046
xdotool mousemove $(at 70 62) click 1
wait_idle
# shellcheck disable=SC2046
xdotool mousemove $(at 190 51) keydown shift click 1 keyup shift
wait_idle
menu a g
xdotool mousemove 1500 990
shot 1-grouped.png
before="$work/before-trim.png"
cp "$out/1-grouped.png" "$before"
# "Trim Single Run to Its Letter" is item 24 (separators not counted).
click_led_item 24 2-menu.png
xdotool mousemove 1500 990
wait_idle
shot 3-trimmed.png
# The left half (over the LED graphic) loses the run; the right half keeps
# one.
left="$(differing "$before" "$out/3-trimmed.png" $((cw / 2)) "$ch" "$cx" "$cy")"
echo "pixels of the left half changed by the trim: $left"
[ "$left" -gt 50 ] || fail "the trim left the run over the LED graphic"
right="$(convert "$out/3-trimmed.png" -crop "$((cw / 4))x$((ch / 2))+$((cx + cw * 3 / 4 - 10))+$((cy + ch / 4))" \
  +repage -fuzz 10% -fill black +opaque "rgb(0,80,255)" -fill white -opaque "rgb(0,80,255)" \
  -format "%[fx:round(mean*w*h)]" info:)"
echo "module-mark pixels left of the channel's right end: $right"
[ "$right" -gt 10 ] || fail "the run's modules are gone from the open half"
pixels="$(differs_from_kept "$out/3-trimmed.png" "$kept/channel.png" $((cw + 40)) $((ch + 40)) $((cx - 20)) $((cy - 20)))"
cp "$work/box.png" "$out/channel.png"
echo "pixels that differ from the kept channel: $pixels"
[ "$pixels" -lt 300 ] || fail "the channel differs from the kept picture"
exit_without_saving
echo "screenshots in $out"
