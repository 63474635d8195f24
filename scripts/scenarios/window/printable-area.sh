#!/usr/bin/env bash
# View > Show Printable Area on a new page, with real keys:
#   0-start.png  the new page: no red in the view
#   1-shown.png  View > Show Printable Area chosen: the current printer's
#                printable area framed in dotted red, inside the page (the
#                printer of a machine without printers is the PDF file, a
#                page of the common paper size at the page's lower left)
#   2-off.png    chosen again: the red frame is gone
# Fails when no red frame is drawn, when it is not a frame (its box much
# larger than the few pixels a dotted outline has) or when it stays.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
red="rgb(255,0,0)"
# The view right of the vertical ruler and below the horizontal one.
view="1280 770 90 146"
start
shot 0-start.png
before="$(count_of "$out/0-start.png" "$red" $view)"
echo "red pixels in the view before: $before"

menu v p
xdotool mousemove 1500 990
wait_idle
shot 1-shown.png
after="$(count_of "$out/1-shown.png" "$red" $view)"
convert "$out/1-shown.png" -crop 1280x770+90+146 +repage "$work/view.png"
read -r fw fh fx fy < <(box_of "$work/view.png" "$red")
echo "red pixels after: $after, their box ${fw}x${fh} at $((fx + 90)),$((fy + 146))"
[ "$after" -gt $((before + 100)) ] || fail "View > Show Printable Area drew no red frame"
[ "$fw" -gt 20 ] && [ "$fh" -gt 20 ] || fail "the red marks are no frame"
[ "$after" -lt $(((fw + fh) * 2 + 50)) ] || fail "the printable area is filled, not framed"

menu v p
xdotool mousemove 1500 990
wait_idle
shot 2-off.png
left="$(count_of "$out/2-off.png" "$red" $view)"
echo "red pixels left: $left"
[ "$left" -le $((before + 10)) ] || fail "the frame stays after Show Printable Area is switched off"

exit_without_saving
echo "screenshots in $out"
