#!/usr/bin/env bash
# The "Neon Tools" bar's Show Neon Tubes button (DSP) during node editing
# of a neon centre line ("tests/fixtures/neon/neon-u.lm", a copy: a U drawn
# as a centre line, its glass on the layer "Neon Tubes", RGB 0 192 0):
#   1-start.png    the layout as opened: the glass round the U
#   2-bar.png      the node-editing button, then a click on the U's left
#                  stroke: the vector edit tool takes the U in neon mode and
#                  the "Neon Tools" bar shows
#   3-hidden.png   a click on the bar's DSP button: the glass is gone, the
#                  centre line and its nodes stay (compared with the kept
#                  picture show-tubes/hidden.png)
#   4-shown.png    a second click: the glass is back as it was
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/neon-u.lm"
cp "$here/tests/fixtures/neon/neon-u.lm" "$layout"
kept="$(dirname "${BASH_SOURCE[0]}")/show-tubes"
green="rgb(0,192,0)"
# The bar's DSP button (Show Neon Tubes), the twelfth of its buttons.
dsp_button="969 57"

# The glass pixels inside the view of the shot named.
green_in_view() { count_of "$out/$1" "$green" 1300 775 70 150; }
hidden() { [ "$(green_in_view "$1")" -lt 50 ]; }
shown() { [ "$(green_in_view "$1")" -gt $((start_green * 9 / 10)) ]; }

start "$layout"
shot 1-start.png
neon_glass "$out/1-start.png"
start_w="$gw" start_h="$gh" start_x="$gx" start_y="$gy"
start_green="$(green_in_view 1-start.png)"
echo "glass pixels as opened: $start_green"
[ "$gw" -gt 40 ] || fail "no glass round the centre line as opened"

node_edit_neon_u 2-bar.png

# shellcheck disable=SC2086
xdotool mousemove $dsp_button click 1
shot_until 3-hidden.png hidden 3-hidden.png
echo "glass pixels after the first click: $(green_in_view 3-hidden.png)"
hidden 3-hidden.png || fail "the glass stayed after Show Neon Tubes was switched off"
# The U's area: the centre line and the tool's node marks without glass.
pixels="$(differs_from_kept "$out/3-hidden.png" "$kept/hidden.png" \
  $((start_w + 20)) $((start_h + 20)) $((start_x - 10)) $((start_y - 10)))"
echo "pixels differing from the kept picture: $pixels"
[ "$pixels" -le 200 ] || fail "the U without its glass is not as kept"

# shellcheck disable=SC2086
xdotool mousemove $dsp_button click 1
shot_until 4-shown.png shown 4-shown.png
echo "glass pixels after the second click: $(green_in_view 4-shown.png)"
shown 4-shown.png || fail "the glass did not come back"
neon_glass "$out/4-shown.png"
[ $((gw - start_w)) -lt 3 ] && [ $((start_w - gw)) -lt 3 ] || fail "the glass came back in another size"

exit_without_saving
echo "screenshots in $out"
