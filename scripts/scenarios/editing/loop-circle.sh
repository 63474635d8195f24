#!/usr/bin/env bash
# The loop edit tool turns the counter of a letter "O" into a circle
# ("tests/fixtures/editor/letter-o.lm", a copy), with real mouse and keys:
#   1-selected.png  the letter opened and selected
#   1-tool.png      Tools | Loop Edit Tool: the Loop bar above the view
#   2-loop.png      a click on the counter's edge:
#                   the counter loop is highlighted
#   3-circle.png    a double-click opens the loop menu, To Circle: the
#                   counter is a circle now, the outer loop as it was
#   4-undone.png    Ctrl+Z: the letter as on 1-tool.png
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_letter_o_selected 1-selected.png
# The counter's left edge at the letter's middle height: the first page
# pixel after the ring, walking right from the letter's left edge.
row=$((ly + h / 2))
convert "$out/1-selected.png" -crop "$((w / 2))x1+${lx}+${row}" +repage -fuzz 8% \
  -fill black +opaque "$fill" -fill white -opaque "$fill" txt:"$work/row.txt"
inner=""
x=0
while read -r line; do
  case "$line" in
    "#"*) continue ;;
  esac
  px="${line%%,*}"
  if [[ "$line" == *"#000000"* ]] && [ "$px" -gt 3 ]; then
    inner=$((lx + px))
    break
  fi
done <"$work/row.txt"
[ -n "$inner" ] || fail "no counter found in the letter"
echo "the counter's edge at x=$inner, y=$row"

old_lx=$lx
menu t i
wait_idle
# The Loop bar shows above the view and moves it down: the letter is
# looked for again.
shot 1-tool.png
find_o "$out/1-tool.png"
inner=$((inner - old_lx + lx))
row=$((ly + h / 2))
xdotool mousemove $((inner + 1)) "$row" click 1
shot 2-loop.png
xdotool mousemove $((inner + 1)) "$row" click --repeat 2 --delay 80 1
wait_idle 30
xdotool key --delay 200 t
shot 3-circle.png
n="$(differing "$out/2-loop.png" "$out/3-circle.png" "$w" "$h" "$lx" "$ly")"
echo "pixels changed in the letter: $n"
[ "${n%%.*}" -gt 100 ] || fail "the counter did not change"

same=""
for _ in 1 2 3; do
  xdotool key --window "$window" ctrl+z
  shot 4-undone.png
  # Undo drops the selection: the letter is compared with the shot before
  # the loop was selected.
  diff="$(differing "$out/1-tool.png" "$out/4-undone.png" $((w + 20)) $((h + 20)) $((lx - 10)) $((ly - 10)))"
  echo "pixels differing in the letter's area: $diff"
  if [ "${diff%% *}" -lt 200 ] 2>/dev/null; then
    same=1
    break
  fi
done
[ -n "$same" ] || fail "undo did not give the counter back"
exit_without_saving
echo "screenshots in $out"
