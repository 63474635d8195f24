#!/usr/bin/env bash
# A text note on the shipped sample (a copy with a note added: the title
# "Job", the fields Colour and Depth, pinned to the page's top-right corner):
#   1-note.png       the note shows at the top right of the page: its dark
#                    blue title band over its grey box
#   2-collapsed.png  a click on its arrow (the band's left end) folds it to
#                    its band: the grey box is gone
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Notes.lm"
python3 - "$here/data/layouts/Sample.lm" "$layout" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
start = text.index('<graphic name="Sign blank"')
end = text.index("</graphic>", start) + len("</graphic>")
note = text[start:end]
note = note.replace('name="Sign blank"', 'name="Shop note"', 1)
note = re.sub(r"<fill-effects.*?</fill-effects>\n", "", note, flags=re.S)
note = re.sub(r"<vectors>.*?</vectors>\n", "", note, flags=re.S)
note = re.sub(r'<text-note text="[^"]*" text-size="[^"]*" options="[^"]*">',
              '<text-note text="Job|TITLE|Colour&#13;&#10;Depth|FIELDS|Red&#13;&#10;5 in" '
              'text-size="1" options="1152">', note)
note = re.sub(r'(<bg-color[^>]*?) c1="\d+" c2="\d+" c3="\d+"', r'\1 c1="192" c2="192" c3="192"',
              note)
text = text[:end] + "\n" + note + text[end:]
open(sys.argv[2], "w", encoding="utf-8").write(text)
PY

band="rgb(10,10,150)"
grey="rgb(192,192,192)"
start "$layout"
shot 1-note.png
convert "$out/1-note.png" -crop 1300x850+70+70 +repage "$work/view.png"
read -r bw bh bx by < <(box_of "$work/view.png" "$band")
echo "band ${bw}x${bh} at $bx,$by"
[ "$bw" -gt 20 ] && [ "$bh" -gt 5 ] || fail "no title band on the screen"
# Pinned to the top right: the band lies in the right half, in the top third.
[ $((bx + bw)) -gt 650 ] || fail "the note is not on the right (band ends at $((bx + bw)))"
[ "$by" -lt 300 ] || fail "the note is not at the top (band at $by)"
greyBefore="$(count_of "$out/1-note.png" "$grey" 1300 850 70 70)"
echo "grey pixels: $greyBefore"
[ "$greyBefore" -gt 500 ] || fail "the note's grey box is missing"

# The arrow is the band's left end.
xdotool mousemove $((70 + bx + bh / 2)) $((70 + by + bh / 2)) click 1
shot 2-collapsed.png
greyAfter="$(count_of "$out/2-collapsed.png" "$grey" 1300 850 70 70)"
echo "grey pixels after the click: $greyAfter"
[ "$greyAfter" -lt $((greyBefore / 2)) ] || fail "the click did not fold the note"
echo "screenshots in $out"
