#!/usr/bin/env bash
# Tools | Optimize Vectors on a rough traced letter "O"
# ("tests/fixtures/editor/rough-o.lm", a copy), with real mouse and keys:
#   0-start.png ... 1-selected.png  the letter opened and selected
#   2-tool.png      Tools | Optimize Vectors: the Smooth Vectors bar above
#                   the view; the letter shows as its green outline and the
#                   brighter green preview
#   3-tolerance.png the bar's Smooth Factor typed anew: the preview follows
#   5-done.png      Done: the letter drawn again, smoothed
#   6-undone.png    Ctrl+Z: the rough letter as on 1-selected.png
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_letter_o_selected 1-selected.png rough-o.lm
find_o "$out/1-selected.png"

menu t z
shot 2-tool.png
# The tool hides the filled letter: its colour is gone from the view.
left="$(convert "$out/2-tool.png" -crop 1300x850+70+70 +repage -fuzz 8% -fill black +opaque "$fill" \
  -fill white -opaque "$fill" -format "%[fx:round(mean*w*h)]" info:)"
echo "letter-coloured pixels while the tool runs: $left"
[ "$left" -lt 200 ] || fail "the letter is still drawn filled while the tool runs"
green="$(convert "$out/2-tool.png" -crop 1300x850+70+70 +repage -fuzz 35% -fill black \
  +opaque "rgb(0,200,0)" -fill white -opaque "rgb(0,200,0)" -format "%[fx:round(mean*w*h)]" info:)"
echo "preview-green pixels: $green"
[ "$green" -gt 100 ] || fail "no green preview of the outline"
read -r bw bh bx by < <(changed_box "$out/1-selected.png" "$out/2-tool.png")
echo "the changed box with the tool: ${bw}x${bh}+${bx}+${by}"
convert "$out/2-tool.png" -crop 1600x75+0+40 +repage "$out/bar.png"
# Lines To Beziers checked: the preview is the outline rebuilt with
# Beziers at once.
xdotool mousemove 492 57 click 1
beziers() {
  b="$(differing "$out/2-tool.png" "$out/3-beziers.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)))"
  [ "$b" -gt 20 ]
}
shot_until 3-beziers.png beziers
echo "the Bezier preview changed $b pixels"
[ "$b" -gt 20 ] || fail "Lines To Beziers did not change the preview"
# The bar's Max Dev box (the tolerance of the rebuild) typed anew: the
# preview follows once the edit has rested.
xdotool mousemove 793 57 click --repeat 3 --delay 80 1
sleep 0.3
xdotool key --delay 100 ctrl+a 0 period 0 1
wait_idle 30
moved() {
  m="$(differing "$out/3-beziers.png" "$out/4-tolerance.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)))"
  [ "$m" -gt 20 ]
}
shot_until 4-tolerance.png moved
echo "the preview changed $m pixels with the new deviation"
[ "$m" -gt 20 ] || fail "the preview did not follow the Max Dev box"

# Done: the letter is drawn again, smoothed.
xdotool mousemove 1044 57 click 1
done_drawn() {
  d="$(differing "$out/1-selected.png" "$out/5-done.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)))"
  back="$(convert "$out/5-done.png" -crop 1300x850+70+70 +repage -fuzz 8% -fill black +opaque "$fill" \
    -fill white -opaque "$fill" -format "%[fx:round(mean*w*h)]" info:)"
  [ "$back" -gt 1000 ] && [ "$d" -gt 100 ]
}
shot_until 5-done.png done_drawn
echo "Done: $back letter pixels, $d pixels changed against the rough letter"
[ "$back" -gt 1000 ] || fail "the letter is not drawn again after Done"
[ "$d" -gt 100 ] || fail "Done did not change the letter"

# Ctrl+Z: the rough letter comes back.
xdotool key --window "$window" ctrl+z
undone() {
  u="$(differing "$out/5-done.png" "$out/6-undone.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)))"
  r="$(differing "$out/1-selected.png" "$out/6-undone.png" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)))"
  [ "$u" -gt 100 ] && [ "$r" -lt "$u" ]
}
shot_until 6-undone.png undone
echo "Ctrl+Z changed $u pixels; $r pixels differ from the rough letter"
[ "$u" -gt 100 ] && [ "$r" -lt "$u" ] || fail "Ctrl+Z did not bring the rough letter back"
exit_without_saving
echo "screenshots in $out"
