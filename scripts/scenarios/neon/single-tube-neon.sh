#!/usr/bin/env bash
# Single-tube neon on the word "LIT" ("tests/fixtures/neon/single-tube-lit.lm",
# a copy: the word's block letters, strokes 0.8 wide, and the centre lines
# that the single-line router made of them, one neon graphic per letter with
# a tube 12 mm wide; opening it makes the glass on the layer "Neon Tubes",
# RGB 0 192 0):
#   1-start.png    the layout as opened: one tube inside each letter, along
#                  the middle of its strokes (the L bent at its corner, the
#                  I straight, the T's stem and bar)
# Fails when the glass does not stand in three groups apart, one per letter.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/single-tube-lit.lm"
cp "$here/tests/fixtures/neon/single-tube-lit.lm" "$layout"
green="rgb(0,192,0)"

# The number of runs of screen columns of the view that hold glass, gaps of
# fewer than 10 columns bridged.
glass_groups() {
  convert "$out/$1" -crop 1300x850+70+70 +repage -fuzz 8% -fill black +opaque "$green" \
    -fill white -opaque "$green" -scale 1300x1! -threshold 0 txt:- |
    awk -F'[,:]' 'NR > 1 { lit = ($0 ~ /#FFFFFF|white/) }
      NR > 1 && lit { if (!on && $1 - last > 10) groups++; on = 1; last = $1 }
      NR > 1 && !lit { on = 0 }
      END { print groups + 0 }'
}
three_groups() { [ "$(glass_groups "$1")" -eq 3 ]; }

start "$layout"
shot_until 1-start.png three_groups 1-start.png
groups="$(glass_groups 1-start.png)"
echo "groups of glass: $groups"
[ "$groups" -eq 3 ] || fail "the glass stands in $groups groups, not one per letter"
exit_without_saving
echo "screenshots in $out"
