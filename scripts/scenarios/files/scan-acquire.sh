#!/usr/bin/env bash
# Scanning under SANE's test backend (a configuration of the scenario's own
# naming only the "test" backend, its colour pattern in colour at 50 dpi):
#   1-file-menu.png      File opened, Select Source and Acquire after Import
#   2-select-source.png  File > Select Source (clicked): the list shows test:0
#   3-scan-dialog.png    File > Acquire (clicked): the scan dialog with the
#                        device's paper sources, modes and resolutions
#   4-placed.png         after Scan: the pattern lies on the layout
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export SANE_CONFIG_DIR="$work/sane"
mkdir -p "$SANE_CONFIG_DIR"
echo test >"$SANE_CONFIG_DIR/dll.conf"
cat >"$SANE_CONFIG_DIR/test.conf" <<'CONF'
number_of_devices 1
mode Color
depth 8
resolution 50.0
test-picture "Color pattern"
geometry_min 0.0
geometry_max 200.0
geometry_quant 1.0
tl_x 0.0
tl_y 0.0
br_x 80.0
br_y 100.0
CONF

# The place of a File menu row by its words, read by tesseract from the
# menu in the shot: "X Y" of the word's middle, on the screen.
menu_row() {
  convert "$1" -crop 400x700+0+20 +repage -resize 200% -colorspace gray "$work/menu.png"
  tesseract "$work/menu.png" - --psm 6 tsv 2>/dev/null |
    awk -F'\t' -v word="$2" 'NR > 1 && $12 ~ word { print int(($7 + $9 / 2) / 2), int(($8 + $10 / 2) / 2) + 20; exit }'
}
# Opens the File menu and clicks the row holding the word.
click_file_row() {
  open_menu f || fail "the File menu did not open"
  shot "$1"
  read -r x y <<<"$(menu_row "$out/$1" "$2")"
  [ -n "${y:-}" ] || fail "no row \"$2\" in the File menu ($1)"
  echo "$2 at $x,$y"
  xdotool mousemove "$x" "$y" sleep 0.3 click 1
  sleep 1
  wait_idle
}
# Pixels of a pure colour of the pattern inside the view.
pattern_pixels() {
  convert "$1" -crop 1300x790+70+130 +repage -fuzz 10% -fill black +opaque "$2" \
    -fill white -opaque "$2" -format "%[fx:int(mean*w*h)]" info:
}

start
before="$out/0-start.png"
shot 0-start.png >/dev/null

click_file_row 1-file-menu.png "Source"
dialog="$(await_window "Select Source")"
[ -n "$dialog" ] || fail "File > Select Source opened no dialog"
shot 2-select-source.png
# The chosen row: light text on the selection colour, read from the
# row's left end, enlarged and made dark on light.
window_geometry "$dialog"
convert "$out/2-select-source.png" -crop "320x224+$dx+$dy" +repage "$work/dialog.png"
read -r rw rh rx ry <<<"$(box_of "$work/dialog.png" "rgb(48,141,200)")"
rx=$((rx + dx))
ry=$((ry + dy))
echo "the chosen row: ${rw}x${rh} at $rx,$ry"
[ "$rw" -gt 50 ] || fail "no source row is chosen"
convert "$out/2-select-source.png" -crop "70x$((rh - 2))+$((rx + 2))+$((ry + 1))" +repage \
  -resize 600% -colorspace gray -threshold 60% -negate -bordercolor white -border 20 \
  "$work/row.png"
tesseract "$work/row.png" - --psm 7 2>/dev/null | tee "$work/sources.txt"
grep -q "test:0" "$work/sources.txt" || fail "the source list does not show test:0"
# Select, clicked: the button's place in the dialog.
click_in_window "$dx" "$dy" 176 198
await_closed "Select Source" "the Select Source dialog stayed open"

click_file_row 1-file-menu-2.png "Acquire"
dialog="$(await_window "Scan")"
[ -n "$dialog" ] || fail "File > Acquire opened no scan dialog"
shot 3-scan-dialog.png
window_geometry "$dialog"
convert "$out/3-scan-dialog.png" -crop "372x308+$dx+$dy" +repage -resize 300% -colorspace gray \
  -threshold 60% -bordercolor white -border 20 "$work/scan.png"
tesseract "$work/scan.png" - --psm 6 2>/dev/null | tee "$work/scan.txt"
grep -q "Color" "$work/scan.txt" || fail "the scan dialog does not show the Color mode"
grep -q "Flatbed" "$work/scan.txt" || fail "the scan dialog does not show the Flatbed source"
grep -q "Resolution: 50" "$work/scan.txt" || fail "the scan dialog does not show the resolution"
# Scan, clicked.
click_in_window "$dx" "$dy" 228 282
await_closed "Scan" "the scan dialog stayed open"
sleep 1
wait_idle
[ -z "$(other_window)" ] || { shot 9-message.png; fail "the scan showed a message"; }
park_shot 4-placed.png

# The colour pattern's pure colours come onto the view.
for colour in "rgb(255,0,0)" "rgb(0,255,0)" "rgb(0,0,255)"; do
  was="$(pattern_pixels "$before" "$colour")"
  now="$(pattern_pixels "$out/4-placed.png" "$colour")"
  echo "$colour: $was pixels before, $now after"
  [ "$now" -gt $((was + 200)) ] || fail "the scanned pattern's $colour is not on the layout"
done

exit_without_saving
echo "screenshots in $out"
