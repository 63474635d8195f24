#!/usr/bin/env bash
# Tools | Enter Text on the new page of a fresh data folder, every value
# left at its default:
#   1-dialog.png  "OPEN" typed: the height, length, line spacing, x and y
#                 boxes each with the display unit ("mm.") beside it
#   2-placed.png  the line put down with a click near the page's left edge,
#                 half-way up: the word lies inside the page
# Fails when the dialog does not open, when the word is not drawn or when
# any of it lies outside the page.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start
shot 0-start.png
# The page: the box of its dashed black border inside the view (right of
# the vertical ruler, below the horizontal one).
convert "$out/0-start.png" -crop 1270x785+95+146 +repage "$work/view.png"
read -r pw ph px py < <(convert "$work/view.png" -fuzz 8% -fill white +opaque black -negate \
  -format "%@\n" info: | sed 's/[x+]/ /g')
px=$((px + 95))
py=$((py + 146))
echo "page on the screen: ${pw}x${ph} at $px,$py"
[ "$pw" -gt 400 ] && [ "$ph" -gt 300 ] || fail "no page on the screen"

enter_text_line OPEN $((px + 40)) $((py + ph / 2)) 1-dialog.png
xdotool mousemove 1500 990
shot 2-placed.png
# Only the view counts: the bars above it may show the text's values.
convert "$out/0-start.png" -crop 1270x785+95+146 +repage "$work/a.png"
convert "$out/2-placed.png" -crop 1270x785+95+146 +repage "$work/b.png"
read -r tw th tx ty < <(changed_box "$work/a.png" "$work/b.png")
tx=$((tx + 95))
ty=$((ty + 146))
echo "the word on the screen: ${tw}x${th} at $tx,$ty"
[ "$tw" -gt 10 ] && [ "$th" -gt 3 ] || fail "the word is not drawn"
[ "$tx" -ge "$px" ] && [ "$ty" -ge "$py" ] && [ $((tx + tw)) -le $((px + pw)) ] &&
  [ $((ty + th)) -le $((py + ph)) ] || fail "the word runs off the page"
exit_without_saving
echo "screenshots in $out"
