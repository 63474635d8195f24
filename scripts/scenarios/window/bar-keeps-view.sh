#!/usr/bin/env bash
# The layout stays where it is on the screen while the property bar above
# the view changes its rows with the selection. On the shipped "sample.lyt"
# (a copy), whose D and J are one group:
#   0-open.png     the sample as it opens
#   1-letter.png   a click on the c: the letter's two-row Object bar
#   2-group.png    a click on the J: the group's three-row bar; the red
#                  letters, never selected, stay where they were
#   3-letter.png   a click on the c again: the two-row bar, the red letters
#                  still in their place
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The box "W H X Y" (screen pixels) of the letters of one colour in the
# view below the tallest bar, the info bar and the ruler; the erosion takes
# away the guides' dotted lines.
below_bars() {
  local w h x y
  read -r w h x y < <(convert "$1" -crop 1300x700+70+180 +repage -fuzz 8% -fill black +opaque "$2" \
    -fill white -opaque "$2" -morphology Erode Square:1 -format "%@\n" info: | sed 's/[x+]/ /g')
  echo "$w $h $((x + 70)) $((y + 180))"
}
# Fails unless the red letters of the two shots lie within a pixel of each
# other.
red_kept() {
  local a b
  a="$(below_bars "$out/$1" "rgb(255,0,0)")"
  b="$(below_bars "$out/$2" "rgb(255,0,0)")"
  echo "the red letters: $a on $1, $b on $2"
  python3 - "$a" "$b" <<'PY' || fail "the layout moved from $1 to $2 when the bar changed its rows"
import sys
a, b = ([int(v) for v in s.split()] for s in sys.argv[1:])
sys.exit(0 if a[0] > 100 and all(abs(x - y) <= 1 for x, y in zip(a, b)) else 1)
PY
}

layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"
start "$layout"
shot 0-open.png
# The blue letters (c, D, J): the c's solid left side and the J's stem,
# both on the middle row of the blue letters.
read -r bw bh bx by < <(below_bars "$out/0-open.png" "rgb(0,0,255)")
[ "$bw" -gt 300 ] || fail "no blue letters on the screen"
mid=$((by + bh / 2))

xdotool mousemove $((bx + 12)) "$mid" click 1
shot 1-letter.png
xdotool mousemove $((bx + bw - 15)) "$mid" click 1
shot 2-group.png
# The bar rows differ: the bars above the view are not what they were.
bars="$(differing "$out/1-letter.png" "$out/2-group.png" 1180 90 0 40)"
echo "bar pixels changed by the group's selection: $bars"
[ "${bars%% *}" -gt 500 ] || fail "the click on the J did not bring the group's bar"
red_kept 1-letter.png 2-group.png
xdotool mousemove $((bx + 12)) "$mid" click 1
shot 3-letter.png
red_kept 2-group.png 3-letter.png
exit_without_saving
echo "screenshots in $out"
