#!/usr/bin/env bash
# A double click on a plain part edits it, as the hint over it says, on the
# letter "O" of "tests/fixtures/editor/letter-o.lm" (a copy):
#   1-selected.png the O selected: the hint "To MOVE: Press left button, or
#                  Double-click to Edit" over it
#   1-hint.png     the pointer resting on its ring
#   2-edit.png     a double click on the ring: the freehand LED tool's bar
#                  ("Can Depth", "Stroke", "Clearance") in place of the
#                  Object bar, the O drawn as its outline for placing modules
# Fails when the double click leaves the Object bar in place.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_letter_o_selected 1-selected.png
xdotool mousemove $((lx + w / 12 + 2)) $((ly + h / 2))
wait_idle
shot 1-hint.png
hint="$(convert "$out/1-hint.png" -crop 700x22+0+978 +repage -resize 300% -colorspace gray \
  -threshold 60% "$work/hint.png" && tesseract "$work/hint.png" - --psm 7 2>/dev/null)"
echo "the hint over the O: $hint"
case "$hint" in *Double*Edit*) ;; *) fail "the hint over the selected O does not offer the double click" ;; esac

xdotool click --repeat 2 --delay 80 1
wait_idle 30
xdotool mousemove 1500 950
wait_idle
shot 2-edit.png
bar="$(differing "$out/1-selected.png" "$out/2-edit.png" 1300 30 0 42)"
words="$(bitmap_bar_words "$out/2-edit.png")"
echo "the bar row changed $bar pixels: $words"
[ "$bar" -gt 500 ] || fail "the double click on the O left the Object bar: it edited nothing"
case "$words" in *Depth*Stroke*) ;; *) fail "the double click did not start the freehand LED tool" ;; esac
exit_without_saving
echo "screenshots in $out"
