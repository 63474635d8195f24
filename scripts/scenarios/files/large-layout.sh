#!/usr/bin/env bash
# A layout of 10,000 letters (a grid of 125 x 80 "L" outlines in two
# colours, written as ".lm" by a small generator modelled on the shipped
# "Sample.lm") opens, then zooms with the mouse wheel over the view:
#   1-opened.png    the whole layout
#   2-zoomed-in.png after three steps in
#   3-zoomed-out.png after three steps out again
# Each wheel step prints its frame time: from the wheel event until the
# view stops changing (repeated screenshots of the view, so the figure
# includes up to one screenshot's own time; the bars around the view do not
# count). The scenario fails only when the program stalls: no new, steady
# picture within 20 s of a step. It times nothing else.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Large.lm"
python3 - "$here/data/layouts/Sample.lm" "$layout" <<'PY'
import sys
sample = open(sys.argv[1], encoding="utf-8").read()
head = sample[:sample.index("<graphics>")]
# The page holds the grid: 125 columns of 1.6 and 80 rows of 2 units.
head = head.replace('width="48" height="24"', 'width="200" height="160"', 1)
colours = [("Red", "255", "0", "0"), ("Blue", "0", "0", "255")]
outline = [(1, 0, 0), (2, 1, 0), (2, 1, 0.25), (2, 0.25, 0.25), (2, 0.25, 1.6),
           (2, 0, 1.6), (18, 0, 0)]
vectors = "<vectors>\n" + "".join(
    f'<v t="{t}" x="{x}" y="{y}"/>\n' for t, x, y in outline) + "</vectors>\n"
parts = [head, "<graphics>\n"]
for row in range(80):
    for col in range(125):
        name, r, g, b = colours[(row + col) % 2]
        parts.append(
            f'<graphic name="L" template-text="" type="1" type2="0" ownerid="0" w="1" h="1.6" '
            f'ibl="0" ibb="0" ibr="1" ibt="1.6" x="{col * 1.6 + 0.2:g}" y="{row * 2 + 0.2:g}" '
            'scale="1" xscale="1" rotation="0" hslant="0" vslant="0" align="0" flags="0" '
            'flags2="0" flags3="0" flags4="0" flags5="0" flags6="0" flags7="0">\n'
            '<text font="" copy="L" line-spacing="0" word-spacing="0" char-spacing="0"/>\n'
            f'<fill-color name="{name}" palette="Basic" type="1" c1="{r}" c2="{g}" c3="{b}" c4="0"/>\n'
            '<stroke style="0" width="0" end-cap-type="0" join-type="0">\n'
            '<color name="" palette="" type="0" c1="0" c2="0" c3="0" c4="0"/>\n'
            '</stroke>\n<layer id="1"/>\n<link-id low="0" high="0"/>\n'
            '<source-id low="0" high="0"/>\n' + vectors + "</graphic>\n")
parts.append("</graphics>\n\n<groups/>\n\n</layout>\n")
open(sys.argv[2], "w", encoding="utf-8").write("".join(parts))
PY
echo "layout: $(grep -c '<graphic ' "$layout") graphics, $(du -k "$layout" | cut -f1) KB"

opened_at="$(date +%s%3N)"
start "$layout"
settle_ms "$opened_at" "" 60 >/dev/null
shot 1-opened.png
count="$(count_of "$out/1-opened.png" "rgb(255,0,0)")"
[ "$count" -gt 5000 ] || fail "the red letters do not show ($count red pixels)"

# The wheel over the middle of the view: button 4 zooms in, 5 out.
xdotool mousemove 700 500
sleep 0.5
step() {
  local before sent ms
  before="$(screen_hash)"
  sent="$(date +%s%3N)"
  xdotool click "$1"
  ms="$(settle_ms "$sent" "$before" 20)"
  echo "zoom $2: frame time $ms ms"
}
for i in 1 2 3; do step 4 "in $i"; done
shot 2-zoomed-in.png
for i in 1 2 3; do step 5 "out $i"; done
shot 3-zoomed-out.png
back="$(differing "$out/1-opened.png" "$out/3-zoomed-out.png" 1200 800 100 100)"
echo "after zooming in and out again: $back pixels differ from the opened layout"
menu f x
other="$(other_window)"
[ -z "$other" ] || xdotool key --window "$other" alt+n
wait_end
echo "screenshots in $out"
