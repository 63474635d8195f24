#!/usr/bin/env bash
# LED | Automatic Neon on a typed "OPEN": the word typed into a new layout
# through Tools > Enter Text, placed and selected with a click, then the LED
# menu's last item "Automatic Neon":
#   1-typed.png    the line "OPEN" on the page, selected
#   2-neon.png     after Automatic Neon: each letter's glass (green, layer
#                  "Neon Tubes") runs inside it a quarter of the stroke
#                  width from its edge, one tube per outline loop: the O
#                  and the P a tube round the outside and one round the
#                  counter, the E and the N one tube bent along both sides
#                  of every stroke
#   3-layers.png   the side bar's Layers tab: "Neon Tubes" beside the
#                  layout's own layer; the housings, blackouts and tube
#                  supports layers are made only for what needs them (a
#                  housing handle, a doubleback, a support), and the tubes
#                  have none
# Fails when the glass does not stand in four groups, or when the view or
# the Layers tab differs from its kept picture in "auto-neon-open/".
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/auto-neon-open"
printf "Globals.DefTextHeight: 15\nDefTextHeight: 15\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\n" >"$LUMAFORM_DATA/Options.dat"
green="rgb(0,192,0)"

# The glass pixels of the view (white on black) into the file given.
glass() {
  convert "$out/$1" -crop 1300x850+70+70 +repage -fuzz 8% -fill black +opaque "$green" \
    -fill white -opaque "$green" "$2"
}
# The runs of lit columns, gaps of fewer than the number given bridged.
runs_of() {
  awk -F'[,:]' -v gap="$1" 'NR > 1 { lit = ($0 ~ /#FFFFFF|white/) }
    NR > 1 && lit { if (!on && $1 - last > gap) runs++; on = 1; last = $1 }
    NR > 1 && !lit { on = 0 }
    END { print runs + 0 }'
}
start
# A click on the left side of the O's ring selects the line.
typed_line_selected "OPEN" 3

menu l Up Return
wait_idle 30
xdotool mousemove 1500 950
four_groups() {
  glass "$1" "$work/glass.png"
  [ "$(convert "$work/glass.png" -scale 1300x1! -threshold 0 txt:- | runs_of 10)" -eq 4 ]
}
shot_until 2-neon.png four_groups 2-neon.png
glass 2-neon.png "$work/glass.png"
groups="$(convert "$work/glass.png" -scale 1300x1! -threshold 0 txt:- | runs_of 10)"
echo "groups of glass: $groups"
[ "$groups" -eq 4 ] || fail "the glass stands in $groups groups, not one per letter"
expect_pixels "$(differs_from_kept "$out/2-neon.png" "$kept/neon.png" 1000 710 222 165)" -le 300 \
  "view pixels that differ from the kept picture" "the neon letters differ from the kept picture"

xdotool mousemove 1462 530 click 1
wait_idle
park_shot 3-layers.png
expect_pixels "$(differs_from_kept "$out/3-layers.png" "$kept/layers.png" 180 140 1410 650)" -le 50 \
  "Layers tab pixels that differ from the kept picture" "the Layers tab differs from the kept picture"
exit_without_saving
echo "screenshots in $out"
