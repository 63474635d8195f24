#!/usr/bin/env bash
# The pictures of the toolbox, the toolbars and the property bars at a
# device pixel ratio of 1 and of 2:
#   1-ratio1.png  the program started: every toolbox button shows its
#                 picture (the tools along the left edge), the Standard
#                 toolbar the desktop theme's icons of the common actions
#   2-ratio2.png  started again with QT_SCALE_FACTOR=2: the same pictures,
#                 twice as large
# Fails when the toolbox of either differs from its kept picture
# (toolbox-icons/ratio1.png, ratio2.png: every button with its picture).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/toolbox-icons"

start
shot 1-ratio1.png
n="$(differs_from_kept "$out/1-ratio1.png" "$kept/ratio1.png" 64 720 0 112)"
[ "$n" -lt 150 ] || fail "the toolbox at ratio 1 differs from its kept picture in $n pixels"

exit_without_saving
export QT_SCALE_FACTOR=2
start
shot 2-ratio2.png
n="$(differs_from_kept "$out/2-ratio2.png" "$kept/ratio2.png" 430 480 0 256)"
[ "$n" -lt 300 ] || fail "the toolbox at ratio 2 differs from its kept picture in $n pixels"
