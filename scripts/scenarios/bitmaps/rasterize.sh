#!/usr/bin/env bash
# Rasterizing the L of the shipped "Sample.lm" (a copy) at 36 dots per
# inch, Replace on:
#   1-letter.png     the L selected by a click
#   2-bar.png        Alt+Shift+R: the Rasterize bar
#   3-rasterized.png 36 typed into its DPI box and Done: a bitmap graphic
#                    where the L was; its edges show steps of 1/36 inch
#   4-undone.png     Ctrl+Z: the vector L again
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_sample_find_l
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
shot 1-letter.png
bar_before="$(screen_hash 1300 30 0 42)"
xdotool key --window "$window" alt+shift+r
await_box_change "$bar_before" "Alt+Shift+R showed no bar" 1300 30 0 42
shot 2-bar.png
# The bar's DPI box (its first item): 36 typed, then Done.
xdotool mousemove 57 58 click --repeat 3 1
sleep 0.3
xdotool key --window "$window" ctrl+a
xdotool type --delay 120 "36"
xdotool key --window "$window" Tab
shot 2-typed.png
xdotool mousemove 770 58 click 1
wait_idle
park_shot 3-rasterized.png
xdotool windowfocus --sync "$window" || true
xdotool key ctrl+z
shot 4-undone.png
# The L's inner outline: there before, gone from the bitmap, back after
# Undo.
expect_l_rasterized 3-rasterized.png 4-undone.png
exit_without_saving
