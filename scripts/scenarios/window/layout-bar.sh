#!/usr/bin/env bash
# The Layout bar and the rulers on a new layout, in inches:
#   1-start.png     the program started: the rulers along the top and left
#   2-bar.png       View | Layout Size: the Layout bar shows the page's
#                   height and width and the grid spacing
#   3-wider.png     24 and 48 typed into the Height and Width boxes and
#                   Enter: the wider page, the rulers labelled in inches
#   4-no-rulers.png View | Rulers: the rulers are gone
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The display unit inches.
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
start
shot 1-start.png
menu v z
shot 2-bar.png
# The bar row under the toolbar: the Height box, then the Width box, each
# after its icon label.
[ "$(differing "$out/1-start.png" "$out/2-bar.png" 300 26 0 44)" -gt 300 ] ||
  fail "View | Layout Size showed no Layout bar"
xdotool mousemove 130 57 click --repeat 3 1
sleep 0.5
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 80 "48"
xdotool mousemove 35 57 click --repeat 3 1
sleep 0.5
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 80 "24"
xdotool key Return
shot 3-wider.png
# The page is drawn with a dashed black edge: its box in the view, below
# the top ruler and right of the left one.
read -r w3 h3 _ _ < <(convert "$out/3-wider.png" -crop 1290x775+92+150 +repage \
  -fuzz 20% -fill white +opaque black -format "%@\n" info: | sed 's/[x+]/ /g')
echo "the page after Enter: ${w3}x${h3} pixels"
[ $((w3 * 10 / h3)) -ge 18 ] && [ $((w3 * 10 / h3)) -le 22 ] ||
  fail "the page is not twice as wide as high (${w3}x${h3})"
# The rulers along the top of the view and down its left edge.
top_ruler="$(differing "$out/2-bar.png" "$out/3-wider.png" 1300 16 92 128)"
echo "the top ruler: $top_ruler pixels changed with the new size"
[ "${top_ruler%% *}" -gt 50 ] || fail "the top ruler did not follow the new size"
# View | Rulers, the menu opened with the mouse (the keyboard stays with
# the Height box after Enter).
xdotool mousemove 97 8 click 1
wait_idle
xdotool key r
shot 4-no-rulers.png
gone="$(differing "$out/3-wider.png" "$out/4-no-rulers.png" 1300 16 92 128)"
echo "View | Rulers: $gone pixels changed in the ruler row"
[ "${gone%% *}" -gt 300 ] || fail "View | Rulers left the rulers"
