#!/usr/bin/env bash
# A layout saved with an LED information note ("tests/fixtures/editor/
# led-note.lm", a copy: the note alone, as "LED > Add LED Info Note" made
# it below a letter), opened:
#   1-opened.png  the note laid out at its first paint: its title band
#                 "Text Note" and the rows of its table under it
# Then the program rests: in three seconds it uses less than half a second
# of processor time. Fails when the note is not drawn or when the program
# keeps laying the note out and painting it again.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/led-note.lm"
cp "$here/tests/fixtures/editor/led-note.lm" "$layout"
start "$layout"
# The note's title band, in its dark blue.
band() {
  convert "$out/1-opened.png" -crop 1300x790+70+130 +repage -fuzz 12% -fill black \
    +opaque "rgb(10,10,140)" -fill white -opaque "rgb(10,10,140)" -format "%[fx:int(mean*w*h)]\n" info:
}
drawn() { [ "$(band)" -gt 2000 ]; }
shot_until 1-opened.png drawn
echo "title band pixels: $(band)"
drawn || fail "the note is not drawn"
before="$(cpu_ticks "$pid")"
sleep 3
after="$(cpu_ticks "$pid")"
echo "processor time in three seconds: $((after - before)) ticks"
[ $((after - before)) -lt 50 ] || fail "the program does not rest after the note's first paint"
exit_without_saving
