#!/usr/bin/env bash
# The Group bar's "Save Drawing" (Export a module drawing) on a data folder
# that holds a custom module of the brand "Own Signs":
#   1-group-bar.png  two rectangles drawn and grouped, the group picked:
#                    the Group bar
#   2-dialog.png     "Save Drawing" clicked: "Export Module Drawing" with
#                    the brand chosen and its module selected
#   3-saved.png      OK: the dialog gone
#   4-again.png      "Save Drawing" clicked again: the dialog with the
#                    brand and the module the group was exported for
#   5-upload.png     its "Export and Upload...": "Upload Module Drawings"
#                    on the brand's folder, the drawing just written
#                    selected
#   6-closed.png     the upload dialog's Close: both dialogs gone
# Fails when a dialog does not open or close, when the drawing file it
# wrote does not hold the two rectangles, or when the upload dialog does not
# show the brand and the drawing chosen.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

mkdir -p "$LUMAFORM_DATA/LED/CustomModules"
cat >"$LUMAFORM_DATA/LED/CustomModules/Own Signs.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<modules>
<module Brand="Own Signs" Module_Name="Own Strip" Part_Number="OS-1" Length="2.5" Width="0.6" LEDs="3" Watts="0.8" Color="RGB:255-255-255" Modules_Per_Foot="4.8" Max_Center_To_Center="5" Sort="001"/>
</modules>
XML

drag() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  xdotool mousemove "$3" "$4"
  sleep 0.3
  xdotool mouseup 1
  wait_idle
}

start
# Two rectangles with the toolbox's rectangle tool, grouped.
xdotool mousemove 21 515 click 1
wait_idle
drag 300 400 500 500
xdotool mousemove 21 515 click 1
wait_idle
drag 700 420 900 520
xdotool key ctrl+a
wait_idle
xdotool key ctrl+g
wait_idle
xdotool mousemove 1000 850 click 1
shot 0-deselected.png
read -r bw bh bx by < <(view_box_of "$out/0-deselected.png" "#FF8585")
[ "${bw:-0}" -gt 100 ] || fail "the rectangles are not on the screen"
xdotool mousemove "$bx" "$((by + bh / 2))" click 1
shot 1-group-bar.png
# "Save Drawing" on the bar's second row.
xdotool mousemove 437 80 click 1
wait_idle
await_window_at dialog "Export Module Drawing" "the Group bar's Save Drawing opened no dialog"
# The brand combo (80..330, 12..36): its last brand, the custom one, whose
# module follows the stock ones in the database; then the module's row.
click_in_window "$dx" "$dy" 200 24
xdotool key End Return
wait_idle
click_in_window "$dx" "$dy" 120 78
shot 2-dialog.png
# OK (342..428, 12..38).
click_in_window "$dx" "$dy" 385 25
await_closed "Export Module Drawing" "OK left the export dialog open"
shot 3-saved.png
file="$LUMAFORM_DATA/LED/Drawings/Own Signs/Own Strip - OS-1.lmmd"
[ -f "$file" ] || fail "OK wrote no drawing file ($(find "$LUMAFORM_DATA/LED" -name '*.lmmd'))"
graphics="$(grep -c '<graphic ' "$file" || true)"
echo "graphics in the drawing file: $graphics"
[ "$graphics" -eq 2 ] || fail "the drawing file holds $graphics graphics, not the two rectangles"
xmllint --noout "$file" || fail "the drawing file is no well-formed XML"

# Export and Upload: the group picked again and its drawing exported once
# more, then the upload dialog on the brand.
rm -f "$file"
xdotool mousemove "$bx" "$((by + bh / 2))" click 1
wait_idle
xdotool mousemove 437 80 click 1
wait_idle
await_window_at dialog "Export Module Drawing" "the Group bar's Save Drawing opened no dialog the second time"
shot 4-again.png
# Export and Upload... (342..468, 76..102).
click_in_window "$dx" "$dy" 405 89
upload="$(await_window "Upload Module Drawings")"
[ -n "$upload" ] || fail "Export and Upload opened no upload dialog"
[ -f "$file" ] || fail "Export and Upload wrote no drawing file"
window_geometry "$upload" ux uy
park_shot 5-upload.png
# The supplier list (10..210, 28..248) and the file list (220..590) each
# show one row in the selection's blue (their only rows: the brand's folder
# and its one drawing).
selected_rows() {
  convert "$out/5-upload.png" -crop "${1}x220+$((ux + $2))+$((uy + 28))" +repage \
    -fx "(b-r>0.3)?1:0" -format "%[fx:round(mean*w*h)]" info:
}
suppliers="$(selected_rows 200 10)"
files="$(selected_rows 370 220)"
echo "selection pixels: suppliers $suppliers, files $files"
[ "$suppliers" -gt 1000 ] || fail "the upload dialog does not show the brand chosen"
[ "$files" -gt 1000 ] || fail "the upload dialog does not show the drawing chosen"
# Close (515..590, 478..504): the upload dialog, then the export dialog go.
click_in_window "$ux" "$uy" 552 491
await_closed "Upload Module Drawings" "Close left the upload dialog open"
await_closed "Export Module Drawing" "the export dialog stayed after the upload dialog"
shot 6-closed.png
exit_without_saving
