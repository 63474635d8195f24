#!/usr/bin/env bash
# The pictures of the toolbox, the toolbars and the property bars at a
# device pixel ratio of 1 and of 2:
#   1-ratio1.png  the program started: every toolbox button shows its
#                 picture (the tools along the left edge), the Standard
#                 toolbar the desktop theme's icons of the common actions
#   2-ratio2.png  started again with QT_SCALE_FACTOR=2: the same pictures,
#                 twice as large and drawn at the screen's resolution
# Fails when the toolbox of either differs from its kept picture
# (toolbox-icons/ratio1.png, ratio2.png: every button with its picture),
# or when the toolbox or the Standard toolbar at ratio 2 shows its
# pictures enlarged from ratio 1 rather than drawn at ratio 2.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/toolbox-icons"

# The 2 x 2 blocks of device pixels in the crop (width x height + x + y,
# at even offsets) whose four pixels are not all alike. A picture drawn at
# ratio 1 and enlarged twice has none; one drawn at ratio 2 has them along
# every slanted or curved edge.
mixed_blocks() {
  local width="${2%%x*}"
  convert "$1" -crop "$2" +repage -depth 8 rgb:- | python3 -c '
import sys
w = int(sys.argv[1])
d = sys.stdin.buffer.read()
h = len(d) // (3 * w)
px = lambda x, y: d[(y * w + x) * 3:(y * w + x) * 3 + 3]
print(sum(1 for y in range(0, h - 1, 2) for x in range(0, w - 1, 2)
          if len({px(x, y), px(x + 1, y), px(x, y + 1), px(x + 1, y + 1)}) > 1))' "$width"
}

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
n="$(mixed_blocks "$out/2-ratio2.png" 430x480+0+256)"
[ "$n" -gt 1500 ] || fail "the toolbox at ratio 2 shows its pictures enlarged ($n mixed blocks)"
n="$(mixed_blocks "$out/2-ratio2.png" 600x40+0+40)"
[ "$n" -gt 400 ] || fail "the Standard toolbar at ratio 2 shows its pictures enlarged ($n mixed blocks)"
