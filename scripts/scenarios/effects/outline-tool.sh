#!/usr/bin/env bash
# Outlining the letter "O" ("tests/fixtures/editor/letter-o.lm", a copy)
# with the outline tool, with real mouse and keys:
#   1-selected.png  the letter opened and selected
#   2-tool.png      the Effects toolbar (the toolbars' context menu) and its
#                   Offset button: the Outline bar above the view
#   3-typed.png     0.1 typed into the bar's Outline box: the preview of the
#                   outline around the letter
#   4-done.png      Done: the letter with its outline behind it, wider and
#                   taller than the letter
#   5-undone.png    Ctrl+Z: the letter's area as on 1-selected.png
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_letter_o_selected 1-selected.png
find_o "$out/1-selected.png"
w1=$w
h1=$h

# The Effects toolbar from the toolbars' context menu; its first button is
# Offset.
xdotool mousemove 900 31 click 3
sleep 1
xdotool key Down Down Down Down Down Return
sleep 1.5
shot 2-toolbar.png
xdotool mousemove 126 124 click 1
sleep 2
wait_idle
shot 2-tool.png
