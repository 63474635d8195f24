#!/usr/bin/env bash
# The freehand LED tool's light preview, Alt+Ctrl+Shift+H
# ("tests/fixtures/led/letter-o-modules.lm", a copy: the O filled with four
# modules by hand):
#   1-tool.png     the O selected, F2: the tool on the letter
#   2-preview.png  Alt+Ctrl+Shift+H: each module's glow in its blue on the
#                  ring, and nothing beyond the letter
#   3-after.png    the pointer moved: the tool's drawing without the glows
# The letter in 2 is compared with a kept picture (light-preview/lit.png);
# outside the letter 2 equals 1. Fails when no glow shows, when a glow
# spills beyond the letter, or when the next paint keeps the glows.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/light-preview"
layout="$work/letter-o-modules.lm"
cp "$here/tests/fixtures/led/letter-o-modules.lm" "$layout"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"

start "$layout"
xdotool mousemove 1500 900
shot 0-start.png
# The modules' marks give the letter's place: the ring reaches about 45
# pixels beyond the marks' centres.
read -r mw mh mx my < <(view_box_of "$out/0-start.png" "rgb(0,80,255)")
echo "the modules' marks: ${mw}x${mh} at $mx,$my"
[ "$mw" -gt 100 ] && [ "$mh" -gt 60 ] || fail "no modules on the screen"
cx=$((mx + mw / 2))
cy=$((my + mh / 2))
letter="$((mw + 90)) $((mh + 90)) $((mx - 45)) $((my - 45))"
# A click inside the letter's box selects it; F2 starts the tool on it.
xdotool mousemove "$cx" "$cy" click 1
wait_idle
xdotool mousemove 1500 900
wait_idle
xdotool key --window "$window" F2
wait_idle
shot 1-tool.png

xdotool key --window "$window" alt+ctrl+shift+h
shot 2-preview.png
expect_pixels "$(differing "$out/1-tool.png" "$out/2-preview.png" $letter)" -gt 2000 \
  "pixels of the letter that the glows changed" "no glows on the letter"
# Beside the letter, within a glow's reach (three module lengths), and
# far off it: as before the key.
for box in "60 $((mh + 90)) $((mx - 110)) $((my - 45))" "60 $((mh + 90)) $((mx + mw + 50)) $((my - 45))" \
           "$((mw + 90)) 50 $((mx - 45)) $((my + mh + 50))" "600 150 300 250"; do
  n="$(differing "$out/1-tool.png" "$out/2-preview.png" $box)"
  echo "pixels outside the letter that changed in $box: $n"
  [ "$n" -eq 0 ] || fail "the glows reach beyond the letter ($n pixels in $box)"
done
expect_pixels "$(differs_from_kept "$out/2-preview.png" "$kept/lit.png" $letter)" -le 400 \
  "pixels of the letter that differ from the kept picture" "the lit letter differs from the kept picture"

# The preview lasts one paint: the next one shows the tool's drawing.
xdotool mousemove 300 300
sleep 0.5
xdotool mousemove 301 301
shot 3-after.png
expect_pixels "$(differing "$out/1-tool.png" "$out/3-after.png" $letter)" -le 200 \
  "pixels of the letter that differ from the tool's drawing after a move" "the glows stayed after the next paint"
exit_without_saving
echo "screenshots in $out"
