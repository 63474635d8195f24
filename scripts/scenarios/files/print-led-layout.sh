#!/usr/bin/env bash
# File > Print of a copy of the shipped "Sample.lm" after LEDize, on a
# machine without any print queue (the scenario points the printing system
# at a scheduler that does not exist), into a PDF file:
#   1-ledized.png  after Edit | Select All and LED | Convert directly to LED:
#                  the modules, their wires and the density labels
#   2-dialog.png   the print dialog: no printer, so the printer box names
#                  the PDF file and "Print to File" stays checked; the file's
#                  path typed
#   3-pdf.png      the PDF page as pdftoppm renders it at the 300 dpi it was
#                  printed at (so that a wire keeps its 2 pixels)
# The page shows the modules' LED marks (RGB 0 80 255) and the grey wires
# inside the red letters, as the view shows them.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
command -v pdftoppm >/dev/null || fail "pdftoppm is needed (scripts/install-deps.sh)"
# No printer: the printing system asks a scheduler that is not there.
export CUPS_SERVER="$work/no-scheduler.sock"

cp "$here/data/layouts/Sample.lm" "$work/Sample.lm"
start "$work/Sample.lm"
printed="$work/sample-led.pdf"
menu e a
menu l c
shot 1-ledized.png
convert "$out/1-ledized.png" -crop 1300x850+70+70 +repage "$work/view.png"
screen_marks="$(count_of "$work/view.png" "rgb(0,80,255)")"
echo "$screen_marks pixels of LED marks on the screen"
[ "$screen_marks" -gt 50 ] || fail "LEDize put no modules into the letters"

xdotool windowfocus --sync "$window" || true
xdotool key ctrl+p
dialog="$(await_window Print)"
if [ -z "$dialog" ]; then
  [ -n "$(other_window)" ] && fail "Ctrl+P without a printer showed a message, not the print dialog"
  fail "Ctrl+P opened no print dialog"
fi
window_geometry "$dialog"
# The PDF file's path, typed into the file box beside "Print to File".
xdotool mousemove $((dx + 400)) $((dy + 51)) click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$printed"
shot 2-dialog.png
# Print: the dialog's first button (84 x 28 at 300,594).
xdotool mousemove $((dx + 342)) $((dy + 608)) click 1
await_printed_file "$printed"

pages="$(pdfinfo "$printed" | awk '/^Pages:/{print $2}')"
[ "$pages" -ge 1 ] || fail "the PDF has no page"
pdftoppm -png -r 300 -f 1 -l 1 -singlefile "$printed" "$work/page" || fail "pdftoppm refuses the PDF"
cp "$work/page.png" "$out/3-pdf.png"
read -r lw lh lx ly < <(box_of "$work/page.png" "rgb(255,0,0)")
echo "PDF page: red letters ${lw}x${lh} at $lx,$ly"
[ "$lw" -gt 100 ] || fail "the PDF page shows no red letters"
marks="$(count_of "$work/page.png" "rgb(0,80,255)" "$lw" "$lh" "$lx" "$ly")"
# The wires: the grey lines blend with the red they cross, so the pixels
# lighter than the letter's red and as green as blue are counted, in the
# lower three quarters of the letters (the density labels lie over their
# tops).
wires="$(convert "$work/page.png" -crop "${lw}x$((lh * 3 / 4))+$lx+$((ly + lh / 4))" +repage \
  -fx "(r > 0.78 && g > 0.23 && g < 0.92 && abs(g - b) < 0.12 && r - g > 0.08) ? 1 : 0" \
  -format "%[fx:round(mean*w*h)]" info:)"
echo "inside the letters: $marks pixels of LED marks, $wires pixels of wires"
[ "$marks" -gt 200 ] || fail "the printed letters show no modules"
[ "$wires" -gt 2000 ] || fail "the printed letters show no wires"
exit_without_saving
echo "screenshots in $out"
