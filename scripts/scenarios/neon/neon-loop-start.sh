#!/usr/bin/env bash
# A neon "O" whose tube opens at a marked start row, with real mouse and
# keys, on "tests/fixtures/neon/start-row-guide.lm" (a copy): a 48 x 24
# inch page with one horizontal guide 2 inches up, marked as the start row
# of neon loops (guide flag 0x100, drawn dash-dot in dark green; the mark
# comes from the file, as no command sets it):
#   1-open.png    the page with the marked guide near its foot
#   2-typed.png   an "O" typed through Tools > Enter Text and placed
#   3-moved.png   the guide dragged up across the "O", a quarter of the way
#                 down from its top, well above its middle
#   4-neon.png    the "O" selected and LED > Automatic Neon: its glass (RGB
#                 0 192 0) opens at the guide's height, left, and runs
#                 unbroken through the middle height
# Fails when the guide does not move, when no glass comes, or when the
# tubes' gap is not at the guide's height (or is at the middle height).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# A tall letter, and a double click that would not open a tool.
printf "Globals.DefTextHeight: 12\nDefTextHeight: 12\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\n" >"$LUMAFORM_DATA/Options.dat"
glass="rgb(0,192,0)"

layout="$work/start-row.lm"
cp "$here/tests/fixtures/neon/start-row-guide.lm" "$layout"
start "$layout"
park_shot 1-open.png
# The row of the view (below the rulers) with the most guide pixels.
guide_row() {
  convert "$out/$1" -crop 1100x760+90+130 +repage -fuzz 8% -fill black +opaque "rgb(0,128,0)" \
    -fill white -opaque "rgb(0,128,0)" -scale 1x760! txt:- |
    awk -F'[,: ()]+' 'NR > 1 { v = $4 + 0; if (v > best) { best = v; row = $2 } }
      END { print row + 130, best + 0 }'
}
read -r gy gv <<<"$(guide_row 1-open.png)"
echo "the marked guide at row $gy ($gv)"
[ "$gy" -gt 700 ] && [ "${gv%.*}" -gt 30 ] || fail "no marked guide near the page's foot"

enter_text_line "O" 400 680
xdotool mousemove 1100 880 click 1
wait_idle
park_shot 2-typed.png
# The letter: what changed in the view (rulers left out).
convert "$out/1-open.png" -crop 1100x640+100+150 +repage "$work/open-view.png"
convert "$out/2-typed.png" -crop 1100x640+100+150 +repage "$work/typed-view.png"
read -r ow oh ox oy < <(changed_box "$work/open-view.png" "$work/typed-view.png")
ox=$((ox + 100)) oy=$((oy + 150))
echo "the O: ${ow}x${oh} at $ox,$oy"
[ "$ow" -gt 150 ] && [ "$oh" -gt 150 ] || fail "no O on the page"

# The guide pressed right of the letter and dragged up to a quarter of the
# letter's height below its top.
target=$((oy + oh * 28 / 100))
middle=$((oy + oh / 2))
xdotool mousemove 1100 "$gy" sleep 0.3 mousedown 1 sleep 0.3 mousemove 1100 $((gy - 100)) \
  sleep 0.2 mousemove 1100 "$target" sleep 0.3 mouseup 1
wait_idle
park_shot 3-moved.png
left_behind="$(differing "$out/2-typed.png" "$out/3-moved.png" 1000 5 150 $((gy - 2)) | cut -d' ' -f1)"
arrived="$(differing "$out/2-typed.png" "$out/3-moved.png" 300 5 850 $((target - 2)) | cut -d' ' -f1)"
echo "guide pixels gone from its row: $left_behind, come to row $target: $arrived"
[ "$left_behind" -gt 100 ] && [ "$arrived" -gt 50 ] || fail "the guide did not move across the O"

# The ring selected by a click on its left stroke at middle height, then
# LED > Automatic Neon, the menu's last item.
xdotool mousemove $((ox + ow / 24 + 2)) "$middle" click 1
wait_idle
menu l Up Return
wait_idle 30
xdotool mousemove 1500 950
# Glass pixels in a band 9 rows high around a row, across the left or the
# right third of the letter.
glass_at() {
  local x="$ox"
  [ "$2" = right ] && x=$((ox + ow * 2 / 3))
  count_of "$out/$1" "$glass" $((ow / 3)) 9 "$x" $(($3 - 4))
}
has_glass() { [ "$(glass_at 4-neon.png right "$middle")" -gt 20 ]; }
shot_until 4-neon.png has_glass
at_guide_left="$(glass_at 4-neon.png left "$target")"
at_guide_right="$(glass_at 4-neon.png right "$target")"
mid_left="$(glass_at 4-neon.png left "$middle")"
mid_right="$(glass_at 4-neon.png right "$middle")"
echo "glass at the guide's row: $at_guide_left left, $at_guide_right right;" \
  "at middle height: $mid_left left, $mid_right right"
[ "$mid_right" -gt 20 ] || fail "Automatic Neon made no glass"
[ "$mid_left" -gt 20 ] || fail "the tubes open at middle height, not at the marked guide"
[ "$at_guide_right" -gt 20 ] && [ "$at_guide_left" -eq 0 ] ||
  fail "the tubes do not open at the marked guide's height"
exit_without_saving
echo "screenshots in $out"
