#!/usr/bin/env bash
# A line typed into a new layout through Tools > Enter Text, placed on the
# page and written by File > Export as a PDF, with "Export text as
# Postscript Text" on:
#   1-typed.png   the Enter Text dialog with the line typed
#   2-placed.png  the line placed on the page
#   3-pdf.png     pdftoppm's picture of the written file
# The file keeps the line as text (pdftotext reads "OPEN") and its picture
# shows the letters.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.PDF_ExportTextAsText: 1\nPDF_ExportTextAsText: 1\nGlobals.DefTextHeight: 15\nDefTextHeight: 15\n" >"$LUMAFORM_DATA/Options.dat"
start
exported="$work/open.pdf"
enter_text_line "OPEN" 300 500 1-typed.png
shot 2-placed.png
menu f e
export_dialog="$(await_window Export)"
[ -n "$export_dialog" ] || fail "File | Export opened no dialog"
wait_idle
press_in "$export_dialog" alt+n
press_in "$export_dialog" ctrl+a
xdotool type --delay 20 "$exported"
xdotool key Return
for _ in $(seq 1 40); do
  [ -s "$exported" ] && [ -z "$(other_window Export)" ] && break
  sleep 0.5
done
[ -s "$exported" ] || fail "File | Export wrote no PDF"
wait_idle
[ -z "$(other_window)" ] || fail "the export showed a message"
qpdf --check "$exported" >"$work/qpdf.txt" 2>&1 || fail "qpdf refuses the PDF: $(cat "$work/qpdf.txt")"
words="$(pdftotext "$exported" -)"
echo "the PDF's text: $words"
grep -q "OPEN" <<<"$words" || fail "the PDF holds no text OPEN"
pdftoppm -r 30 -png -singlefile "$exported" "$out/3-pdf"
dark="$(convert "$out/3-pdf.png" -colorspace Gray -threshold 50% -negate \
  -format "%[fx:round(mean*w*h)]" info:)"
echo "dark pixels in the PDF's picture: $dark"
[ "$dark" -gt 30 ] || fail "the PDF's picture shows no letters"
exit_without_saving
echo "screenshots in $out"
