#!/usr/bin/env bash
# The side bar's RudevUved page, the freehand bar's rotation dial and the
# step-by-step window on the shipped "sample.lyt" (a copy):
#   1-tool.png      the L clicked, F2: the freehand LED tool on the letter
#   2-tab.png       the side bar's "RudevUved" tab clicked: its page with
#                   the population buttons live and "RudevUved" greyed
#   3-dial.png      the rotation dial of the bar dragged to straight up:
#                   the needle and the bar's "Parallel Rotation" box show 90
#   4-steps.png     LED | Step by Step Lumaform Guide: the "LED Step by
#                   Step" window over the layout, Simply LED Mode ticked
#   dial-before.png, dial-after.png   the dial before and after the drag
# Fails when the tab shows no page, when the drag changes neither the dial
# nor the bar, or when no step-by-step window opens.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The side bar's "RudevUved" tab (the first of the right-hand bar), its
# page, and the freehand bar's rotation dial with the "PR" box beside it.
TAB_X=1446 TAB_Y=116
PAGE="190 380 1410 125"
DIAL_X=602 DIAL_Y=79
DIAL="24x24+590+67"
BAR="110 26 520 66"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start_find_l
xdotool mousemove $((70 + x + hit + 2)) $((70 + row)) click 1
wait_idle
xdotool key --window "$window" F2
wait_idle 30
xdotool mousemove 800 990
shot 1-tool.png

# The side bar's first tab: "RudevUved".
xdotool mousemove "$TAB_X" "$TAB_Y" click 1
wait_idle
xdotool mousemove 800 990
shot 2-tab.png
expect_pixels "$(differing "$out/1-tool.png" "$out/2-tab.png" $PAGE)" -gt 2000 \
  "side-bar pixels that the tab changed" "the RudevUved tab shows no page"

# The dial: pressed at its centre, dragged straight up, let go.
convert "$out/2-tab.png" -crop "$DIAL" +repage "$out/dial-before.png"
xdotool mousemove "$DIAL_X" "$DIAL_Y" mousedown 1
sleep 0.3
xdotool mousemove "$DIAL_X" $((DIAL_Y - 6))
sleep 0.3
xdotool mousemove "$DIAL_X" $((DIAL_Y - 9)) mouseup 1
wait_idle
xdotool mousemove 800 990
shot 3-dial.png
convert "$out/3-dial.png" -crop "$DIAL" +repage "$out/dial-after.png"
expect_pixels "$(differing "$out/2-tab.png" "$out/3-dial.png" $BAR)" -gt 20 \
  "bar pixels that the drag changed" "the dial drag changed nothing on the bar"

# LED | LED Setup (the item before "Single-Tube Neon" and "Automatic Neon") | "Step by Step Lumaform
# Guide", the last item of that pop-up.
menu l Up Up Up Right Up Return
shot 4-steps.png
steps="$(await_window "LED Step by Step")"
[ -n "$steps" ] || fail "no LED Step by Step window"
escape_and_exit
echo "screenshots in $out"
