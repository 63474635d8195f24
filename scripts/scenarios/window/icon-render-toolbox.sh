#!/usr/bin/env bash
# Rendering the icons of the high-colour icon editor keeps the toolbox
# whole when the source layout holds the artwork of one icon only:
#   1-standard.png   View > Standard Drawing Mode chosen: the toolbox at
#                    the left edge
#   2-rectangle.png  the icon editor open beside a rectangle drawn in its
#                    source layout
#   3-rendered.png   the rectangle assigned to File > New by a double click
#                    (which renders all icons; the switch to the raster
#                    engine asks to delete the history, answered Yes): the
#                    command's row shows the new icon, and the toolbox
#                    still stands at the left edge with all its buttons
#   4-closed.png     the editor closed: the toolbox is still there
# Fails when the toolbox column is (all but) empty after the rendering.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start

# Dark pixels in the toolbox's column, below the bars and above the
# status bar: thousands with its buttons, a few hundred (the ruler) without.
toolbox_ink() {
  convert "$1" -crop 56x690+2+110 +repage -colorspace Gray -threshold 40% -negate \
    -format '%[fx:round(mean*w*h)]' info:
}

menu v m
shot 1-standard.png
before="$(toolbox_ink "$out/1-standard.png")"
echo "toolbox before: $before dark pixels"
[ "$before" -gt 1500 ] || fail "no toolbox at the start"

open_icon_editor
window_geometry "$editor" ex ey
# A rectangle drawn with the toolbox's rectangle tool; it stays selected.
xdotool mousemove 21 515 click 1
sleep 1
drag_path 300 300 360 360 450 420
sleep 1
shot 2-rectangle.png

# A double click on the first row (File > New) assigns the command to the
# rectangle and renders all icons.
xdotool mousemove $((ex + 100)) $((ey + 135)) click --repeat 2 --delay 120 1
sleep 2
question="$(await_window "")"
[ -n "$question" ] || fail "no question about the history"
# Return takes the default answer, Yes; a window that went meanwhile (the
# question comes after the program's passing windows) is looked for again.
for _ in $(seq 1 10); do
  question="$(other_window)"
  [ -n "$question" ] || break
  xdotool key --window "$question" Return 2>/dev/null || true
  sleep 1
done
sleep 1
wait_idle
shot 3-rendered.png
after="$(toolbox_ink "$out/3-rendered.png")"
echo "toolbox after rendering: $after dark pixels"
[ "$after" -gt 1500 ] || fail "the toolbox went when the icons were rendered"

# Close hides the editor; the toolbox stays.
xdotool mousemove $((ex + 300)) $((ey + 518)) click 1
sleep 1
shot 4-closed.png
[ "$(toolbox_ink "$out/4-closed.png")" -gt 1500 ] || fail "the toolbox went with the editor"
xdotool windowfocus --sync "$window" || true
exit_without_saving
echo "screenshots in $out"
