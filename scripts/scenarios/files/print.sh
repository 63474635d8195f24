#!/usr/bin/env bash
# File > Print of a copy of the shipped "Sample.lm" on a printer of a
# private CUPS scheduler of this scenario (a queue into /dev/null: the
# program sees a printer as on a desk), printed to a PDF file:
#   1-dialog.png    the print dialog opened on Fit to Page: the preview of
#                   the red letters on the white paper, framed by the
#                   horizontal and vertical rulers with their ticks
#   2-to-file.png   "Print to File" checked and the PDF file's path typed
#   3-progress.png  the modeless "Printing" progress dialog during the job
#   4-pdf.png       the PDF page as pdftoppm renders it
# The PDF has one page of the printer's paper, and the letters stand on it
# where the preview shows them on its paper.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
command -v cupsd >/dev/null && command -v lpadmin >/dev/null ||
  fail "cupsd and lpadmin are needed (scripts/install-deps.sh)"

# The private scheduler: its folders, a socket in the scenario's folder and
# one queue that writes to /dev/null, the default printer.
cups="$work/cups"
mkdir -p "$cups"/{spool,cache,state,log}
cat >"$cups/cupsd.conf" <<EOF
Listen $cups/cups.sock
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$cups/cups-files.conf" <<EOF
FileDevice Yes
ServerRoot $cups
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/spool
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
EOF
cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/cupsd.out" 2>&1 &
cupsd_pid=$!
trap 'kill "$cupsd_pid" 2>/dev/null || true; cleanup' EXIT
export CUPS_SERVER="$cups/cups.sock"
for _ in $(seq 1 50); do
  [ -S "$CUPS_SERVER" ] && break
  sleep 0.2
done
[ -S "$CUPS_SERVER" ] || fail "the private CUPS scheduler did not start: $(cat "$cups/cupsd.out")"
lpadmin -p ScenarioPrinter -E -v file:///dev/null 2>"$cups/lpadmin.err" ||
  fail "lpadmin refused the queue: $(cat "$cups/lpadmin.err")"
lpadmin -d ScenarioPrinter
lpstat -d | grep -q ScenarioPrinter || fail "the scenario's printer is not the default one"

cp "$here/data/layouts/Sample.lm" "$work/Sample.lm"
start "$work/Sample.lm"
printed="$work/sample-print.pdf"

xdotool windowfocus --sync "$window" || true
xdotool key ctrl+p
await_window_at dialog Print "Ctrl+P opened no print dialog"
dw=$WIDTH dh=$HEIGHT
echo "the print dialog: ${dw}x${dh} at $dx,$dy"
# The preview (326 x 380 at 250,124 of the dialog) shows the red letters.
previewed() {
  local red
  red="$(count_of "$out/1-dialog.png" "rgb(255,0,0)" 326 380 $((dx + 250)) $((dy + 124)))"
  echo "red preview pixels: $red"
  [ "$red" -gt 100 ]
}
shot_until 1-dialog.png previewed
previewed || fail "the print dialog's preview shows no letters"
# The rulers: dark ticks along the top (326 x 20 at 250,104) and the left
# (20 x 380 at 230,124) of the preview.
hticks="$(count_of "$out/1-dialog.png" black 326 20 $((dx + 250)) $((dy + 104)))"
vticks="$(count_of "$out/1-dialog.png" black 20 380 $((dx + 230)) $((dy + 124)))"
echo "ruler ticks: $hticks along the top, $vticks along the left"
[ "$hticks" -gt 20 ] || fail "the horizontal ruler shows no ticks"
[ "$vticks" -gt 20 ] || fail "the vertical ruler shows no ticks"

# The paper and the letters in the preview, as fractions of the paper.
convert "$out/1-dialog.png" -crop "326x380+$((dx + 250))+$((dy + 124))" +repage "$work/preview.png"
# The paper is the white page at the preview's top-left corner: its width
# is the white run of the preview's second row, its height that of the
# second column.
# (Pure white only: the dialog's grey round the paper is near white.)
white_run() {
  convert "$work/preview.png" -crop "$1" +repage -fuzz 1% -fill black +opaque white \
    -fill white -opaque white -format "%[fx:round(mean*w*h)]" info:
}
pw="$(white_run 326x1+0+1)"
ph="$(white_run 1x380+1+0)"
px=0
py=0
read -r lw lh lx ly < <(box_of "$work/preview.png" "rgb(255,0,0)")
echo "preview: paper ${pw}x${ph} at $px,$py, letters ${lw}x${lh} at $lx,$ly"

# Print to File, the path typed into the file box beside it.
xdotool mousemove $((dx + 86)) $((dy + 51)) click 1
sleep 0.5
xdotool mousemove $((dx + 400)) $((dy + 51)) click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$printed"
shot 2-to-file.png
# Print: the dialog's first button (84 x 28 at 300,594). The job of one
# page may be over within a tenth of a second: its progress dialog is
# watched for from before the click.
catch_window Printing "$out/3-progress.png" "$work/progress.id" &
watcher=$!
xdotool mousemove $((dx + 342)) $((dy + 608)) click 1
wait "$watcher" || fail "the job showed no progress dialog"
await_printed_file "$printed"

pages="$(pdfinfo "$printed" | awk '/^Pages:/{print $2}')"
size="$(pdfinfo "$printed" | awk -F': *' '/^Page size:/{print $2}')"
echo "the PDF: $pages page(s), $size"
[ "$pages" = 1 ] || fail "the PDF has $pages pages, not the one graphics page"
pdftoppm -png -r 40 -singlefile "$printed" "$work/page" || fail "pdftoppm refuses the PDF"
cp "$work/page.png" "$out/4-pdf.png"
read -r Pw Ph < <(convert "$work/page.png" -format "%w %h\n" info:)
read -r Lw Lh Lx Ly < <(box_of "$work/page.png" "rgb(255,0,0)")
echo "PDF page: ${Pw}x${Ph}, letters ${Lw}x${Lh} at $Lx,$Ly"
[ "$Lw" -gt 10 ] || fail "the PDF page shows no red letters"
# The letters' centre and width as fractions of the paper agree within 4 %
# of the paper (the preview shows the printable area, the page the paper).
awk -v pw="$pw" -v ph="$ph" -v px="$px" -v py="$py" -v lw="$lw" -v lh="$lh" -v lx="$lx" \
  -v ly="$ly" -v Pw="$Pw" -v Ph="$Ph" -v Lw="$Lw" -v Lh="$Lh" -v Lx="$Lx" -v Ly="$Ly" 'BEGIN {
  cx = (lx - px + lw / 2) / pw; cy = (ly - py + lh / 2) / ph; w = lw / pw
  Cx = (Lx + Lw / 2) / Pw; Cy = (Ly + Lh / 2) / Ph; W = Lw / Pw
  printf "letters: centre %.3f,%.3f width %.3f in the preview; %.3f,%.3f width %.3f in the PDF\n",
    cx, cy, w, Cx, Cy, W
  d = cx - Cx; if (d < 0) d = -d; e = cy - Cy; if (e < 0) e = -e; f = w - W; if (f < 0) f = -f
  exit (d > 0.04 || e > 0.04 || f > 0.04) }' ||
  fail "the PDF's letters do not stand where the preview shows them"
exit_without_saving
echo "screenshots in $out"
