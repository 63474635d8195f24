#!/usr/bin/env bash
# View > Grid on a new page, with real keys:
#   0-start.png      the new page, no grid
#   1-menu.png       the View menu before: "Grid" without a check mark
#   2-grid.png       View > Grid chosen: grid dots across the page, one
#                    inch apart (the page is 157.48 inches wide)
#   3-menu.png       the View menu after: "Grid" checked like "Rulers"
#   4-off.png        View > Grid again: the dots are gone
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The check-mark boxes of the View menu's "Rulers" and "Grid" rows (the
# menu drops from the View title at the window's top-left corner).
rulers_mark="16 16 84 199"
grid_mark="16 16 84 221"
# The black pixels of a box "W H X Y" of a screenshot (counted as the white
# ones of its negative: the colour steps take black as their own fill).
dark_in() {
  local w h x y
  read -r w h x y <<<"$2"
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -negate "$work/negative.png"
  count_of "$work/negative.png" "rgb(255,255,255)"
}
view_menu_shot() {
  open_menu v || fail "the View menu did not open"
  shot "$1"
  xdotool key Escape
  sleep 0.3
  xdotool key Escape
  sleep 0.5
}

start
shot 0-start.png
# The page's dashed frame: its black pixels' box inside the view.
# The view right of the vertical ruler and below the horizontal one.
vx=90
vy=146
convert "$out/0-start.png" -crop "1280x770+$vx+$vy" +repage -negate "$work/view.png"
read -r pw ph px py < <(box_of "$work/view.png" "rgb(255,255,255)")
px=$((px + vx))
py=$((py + vy))
echo "the page frame: ${pw}x${ph} at $px,$py"
[ "$pw" -gt 500 ] || fail "no page frame in the view"

view_menu_shot 1-menu.png
[ "$(dark_in "$out/1-menu.png" "$rulers_mark")" -gt 5 ] || fail "Rulers shows no check mark"
[ "$(dark_in "$out/1-menu.png" "$grid_mark")" -lt 3 ] || fail "Grid is checked before it is chosen"

menu v g
shot 2-grid.png
# A row of the page's inside one tenth down from its top, where the grid's
# rows fall: the dots' columns along it.
inside_x=$((px + 10))
inside_w=$((pw - 20))
best=0
best_row=0
for dy in $(seq 0 12); do
  row=$((py + ph / 10 + dy))
  n="$(dark_in "$out/2-grid.png" "$inside_w 1 $inside_x $row")"
  if [ "$n" -gt "$best" ]; then
    best=$n
    best_row=$row
  fi
done
echo "the densest row at y $best_row holds $best dark pixels"
columns="$(convert "$out/2-grid.png" -crop "${inside_w}x1+${inside_x}+${best_row}" +repage txt:- |
  awk -F'[,: ]+' '/#0[0-3]0[0-3]0[0-3]/ {print $1}')"
# Each dot is two pixels wide: its right pixel starts a new dot when the
# pixel before it is not dark.
spacing="$(echo "$columns" | awk 'NR > 1 && $1 != last + 1 {gaps += $1 - first; n++; first = $1}
  NR == 1 {first = $1} {last = $1} END {if (n) printf "%.2f", gaps / n; else print 0}')"
expected="$(awk -v w="$pw" 'BEGIN {printf "%.2f", w / 157.48}')"
echo "grid dots every $spacing pixels; one inch of the page is $expected pixels"
awk -v s="$spacing" -v e="$expected" 'BEGIN {exit !(s > e * 0.9 && s < e * 1.1)}' ||
  fail "the grid's dots are not one inch apart"

view_menu_shot 3-menu.png
[ "$(dark_in "$out/3-menu.png" "$grid_mark")" -gt 5 ] || fail "Grid shows no check mark after it is chosen"

menu v g
shot 4-off.png
left="$(dark_in "$out/4-off.png" "$inside_w 1 $inside_x $best_row")"
echo "dark pixels left on that row: $left"
[ "$left" -lt 3 ] || fail "the grid stays drawn after it was switched off"

exit_without_saving
echo "screenshots in $out"
