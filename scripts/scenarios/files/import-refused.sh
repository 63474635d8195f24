#!/usr/bin/env bash
# A file that is no layout and that no import reads, named on the command
# line ("tests/fixtures/import/sample.gad", a copy), goes to the import:
#   1-import.png   the Import dialog that comes first, its preview the empty
#                  cross (no import reads the file)
#   2-refused.png  after Import: the refusal "Sorry, this file type cannot
#                  be imported." over an empty layout
#   3-empty.png    after OK: the page stays empty (no coloured pixel in the
#                  view)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
file="$work/sample.gad"
cp "$here/tests/fixtures/import/sample.gad" "$file"

start_until=(window_came Import)
start "$file"
shot 1-import.png
dialog="$(await_window Import)"
[ -n "$dialog" ] || fail "the file went to no Import dialog"
# The dialog's Import button, left of Cancel in its lowest row.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 414)) $((Y + HEIGHT - 26)) click 1
shot 2-refused.png
box="$(await_window)"
[ -n "$box" ] || fail "the refused import showed no message"
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH - 45)) $((Y + HEIGHT - 22)) click 1
wait_idle
[ -z "$(other_window)" ] || fail "the message did not close on OK"
shot 3-empty.png
# The view below the LED Tools bar (whose help button is blue).
convert "$out/3-empty.png" -crop 1300x790+70+130 +repage -colorspace HSL -channel G -separate \
  "$work/saturation.png"
coloured="$(convert "$work/saturation.png" -threshold 20% -format "%[fx:round(mean*w*h)]" info:)"
echo "$coloured coloured pixels in the view"
[ "$coloured" -eq 0 ] || fail "the refused file left something on the page"
exit_without_saving
echo "screenshots in $out"
