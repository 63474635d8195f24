#!/usr/bin/env bash
# File > Export of a copy of the shipped "Sample.lm" through the export
# dialog:
#   1-dialog.png   the dialog with its pane beside the file list: the
#                  layers to export, the object count and the preview of
#                  the layout (a PDF rendered by the preview control)
#   2-typed.png    "Adobe Illustrator 3.x" chosen as the type and the path
#                  of the file typed
# After Save the written file is an Illustrator 3 file that Ghostscript
# renders without an error, with the layout's colours on its page.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
cp "$here/data/layouts/Sample.lm" "$work/Sample.lm"
start "$work/Sample.lm"
exported="$work/sample.ai"
menu f e
dialog="$(await_window Export)"
[ -n "$dialog" ] || fail "File | Export opened no dialog"
# The preview is drawn once its PDF is made: the dialog's right part
# shows more than white and grey.
previewed() {
  window_geometry "$dialog" x y
  w=$WIDTH h=$HEIGHT
  local coloured
  coloured="$(convert "$out/1-dialog.png" -crop "300x300+$((x + w - 330))+$((y + 60))" +repage \
    -colorspace HSL -channel G -separate -threshold 30% -format "%[fx:round(mean*w*h)]" info:)"
  echo "coloured preview pixels: $coloured"
  [ "$coloured" -gt 200 ]
}
shot_until 1-dialog.png previewed
previewed || fail "the export dialog shows no preview of the layout"
# The type: the first one beginning with "A" is "Adobe Illustrator 3.x".
press_in "$dialog" alt+t
sleep 0.5
xdotool type --delay 50 "A"
sleep 0.5
press_in "$dialog" alt+n
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$exported"
shot 2-typed.png
xdotool key Return
for _ in $(seq 1 40); do
  [ -s "$exported" ] && [ -z "$(other_window Export)" ] && break
  sleep 0.5
done
[ -s "$exported" ] || fail "File | Export wrote no Illustrator file"
wait_idle
[ -z "$(other_window)" ] || fail "the export showed a message"
head -c 200 "$exported" | grep -q "Adobe Illustrator (TM) 3.0" || fail "no Illustrator 3 header"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r20 -sOutputFile="$work/ai.png" "$exported" \
  2>"$work/gs.err" || fail "Ghostscript refuses the Illustrator file: $(cat "$work/gs.err")"
[ ! -s "$work/gs.err" ] || fail "Ghostscript reports: $(cat "$work/gs.err")"
coloured="$(convert "$work/ai.png" -colorspace HSL -channel G -separate -threshold 30% \
  -format "%[fx:round(mean*w*h)]" info:)"
echo "coloured pixels in Ghostscript's picture: $coloured"
[ "$coloured" -gt 50 ] || fail "Ghostscript's picture of the file shows no colour"
exit_without_saving
echo "screenshots in $out"
