#!/usr/bin/env bash
# A new sign maker tries the tools on the data folder's sample, each step's
# result read from the info bar (its count of objects, or the selected
# graphic's kind and size) and the view:
#   1-imported.png  File | Import of "tests/fixtures/dxf/circle-arrow.dxf",
#                   placed with a click: 7 objects
#   2-pasted.png    a click on the L, Ctrl+C, Ctrl+V and a click to place
#                   the copy: 8 objects, the copy's red where it was placed
#   3-centred.png   Arrange | Align | Center of Layout on the copy: the
#                   property bar's X reads 266.7 (the 609.6 mm page less
#                   the L's 76.2, halved), as does the info bar
#   4-rectangle.png Tools | Rectangle dragged on the empty page: a
#                   "Shape/Border" of 5 vectors, 4 of them lines
#   4-ellipse.png   Tools | Ellipse dragged beside it: one of 4 arcs
#   5-text.png      Tools | Enter Text with "OPEN" typed, placed: 11 objects
#   6-rulers.png    View | Rulers off: the rulers' strip gone
#   6-grid.png      View | Grid on: the grid's dots on the page
#   7-print.png     Ctrl+P: the "Print" dialog, Escape closes it
#   7-print-plain.png  View | Grid off, Ctrl+P again: the print preview the
#                   same picture as with the grid shown (no grid points on
#                   the printout)
#   7-selected.png  Ctrl+A after the dialog: the 10 items selected (the D
#                   and the J a group), 11 graphics
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
red="rgb(255,0,0)"

# Fails unless the bars of the shot read the words given (the step named
# third), blanks left out on both sides (the OCR joins a figure to its
# word).
expect_bars() {
  local bars
  bars="$(bars_text "$out/$1")"
  echo "the bars ($3): $bars"
  [[ "${bars// /}" == *"${2// /}"* ]] || fail "the bars do not read \"$2\" after $3"
}
# A click on the empty page below the letters: nothing selected, the view
# has the keyboard.
empty_page() {
  xdotool mousemove 700 880 click 1
  wait_idle
}
# A drag with the left button from "X0 Y0" to "X1 Y1" in six moves.
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  for i in 1 2 3 4 5 6; do
    xdotool mousemove $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6))
    sleep 0.1
  done
  xdotool mouseup 1
  wait_idle
}

start "$here/data/samples/sample.lyt"

# File | Import of a DXF drawing, placed with a click.
menu f i
dialog="$(await_window Import)"
[ -n "$dialog" ] || fail "File | Import opened no dialog"
wait_idle
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$here/tests/fixtures/dxf/circle-arrow.dxf"
xdotool key Return
await_closed Import "the Import dialog stayed open"
wait_idle 30
[ -z "$(other_window)" ] || fail "the import of the DXF drawing showed a message"
xdotool mousemove 400 300 sleep 0.3 mousemove 420 260
sleep 0.5
xdotool click 1
wait_idle
empty_page
park_shot 1-imported.png
expect_bars 1-imported.png "7 Objects" "the import"

# The L copied and pasted at a click on the empty page.
xdotool mousemove 200 500 click 1
wait_idle
xdotool key ctrl+c
wait_idle
xdotool key ctrl+v
wait_idle
xdotool mousemove 1050 760 sleep 0.3 mousemove 1060 770
sleep 0.5
xdotool click 1
wait_idle
park_shot 2-pasted.png
expect_bars 2-pasted.png "Graphic 7 Vectors" "the paste"
pasted="$(count_of "$out/2-pasted.png" "$red" 200 120 1060 650)"
echo "red pixels where the copy was placed: $pasted"
[ "$pasted" -gt 3000 ] || fail "the pasted L is not where it was placed"

# Arrange | Align | Center of Layout on the pasted copy.
menu a i f
park_shot 3-centred.png
expect_bars 3-centred.png "266.7" "Center of Layout"
empty_page
park_shot 3-counted.png
expect_bars 3-counted.png "8 Objects" "the paste"

# Tools | Rectangle and Tools | Ellipse, each dragged on the empty page.
menu t r
drag 300 750 540 800
park_shot 4-rectangle.png
expect_bars 4-rectangle.png "Shape/Border 5 Vectors" "the rectangle's drag"
expect_bars 4-rectangle.png "4 lines" "the rectangle's drag"
menu t e
drag 700 750 940 800
park_shot 4-ellipse.png
expect_bars 4-ellipse.png "4 arcs" "the ellipse's drag"

# Tools | Enter Text with "OPEN", entered twice (the line, then the
# dialog) and placed with a click.
empty_page
menu t t
dialog="$(await_window "Enter Text")"
[ -n "$dialog" ] || fail "Tools | Enter Text opened no dialog"
sleep 0.5
xdotool type --delay 80 "OPEN"
press_in "$dialog" Return
sleep 0.5
press_in "$dialog" Return
await_closed "Enter Text" "the Enter Text dialog did not close"
xdotool mousemove 900 300 sleep 0.4 mousemove 920 310
sleep 0.5
xdotool click 1
wait_idle
empty_page
park_shot 5-text.png
expect_bars 5-text.png "11 Objects" "the text's placing"

# View | Rulers off, then View | Grid on.
before="$(convert "$out/5-text.png" -crop 1300x16+80+122 +repage -format "%[fx:round(mean*1000)]" info:)"
menu v r
park_shot 6-rulers.png
after="$(convert "$out/6-rulers.png" -crop 1300x16+80+122 +repage -format "%[fx:round(mean*1000)]" info:)"
echo "the rulers' strip: brightness $before, then $after (of 1000)"
[ "$before" != "$after" ] || fail "View | Rulers left the rulers' strip as it was"
menu v g
park_shot 6-grid.png
# Dark pixels on the view with the grid and without.
added="$(new_dark_pixels "$out/6-rulers.png" "$out/6-grid.png" 1290x850+70+100 50 "$work/dots.png" &&
  convert "$work/dots.png" -format "%[fx:round(mean*w*h)]" info:)"
echo "dark pixels the grid added: $added"
[ "$added" -gt 100 ] || fail "View | Grid drew no grid on the page"

# Ctrl+P, then Escape, with the grid shown and without it: the print
# preview is the same picture (the grid stays on the screen); the keys
# keep working after the dialog.
# The print preview of the Print dialog (from its place) in the shot.
preview() {
  convert "$out/$1" -crop "320x240+$(($2 + 252))+$(($3 + 125))" +repage "$work/$1-preview.png"
  echo "$work/$1-preview.png"
}
print_preview() {
  # shellcheck disable=SC2034
  local dialog X Y WIDTH HEIGHT SCREEN WINDOW
  empty_page
  xdotool key ctrl+p
  await_window_at dialog "^Print$" "Ctrl+P opened no Print dialog"
  shot "$1" >/dev/null
  preview "$1" "$X" "$Y"
  press_in "$dialog" Escape
  await_closed "^Print$" "Escape did not close the Print dialog"
  wait_idle
}
gridded="$(print_preview 7-print.png)"
menu v g
plain="$(print_preview 7-print-plain.png)"
grid_points="$(compare -metric AE -fuzz 4% "$gridded" "$plain" null: 2>&1 | cut -d' ' -f1 || true)"
echo "print preview pixels that differ with the grid shown: $grid_points"
[ "$grid_points" -lt 20 ] || fail "the print preview shows the grid's points"
xdotool key ctrl+a
park_shot 7-selected.png
expect_bars 7-selected.png "Selection of 10 Item" "Ctrl+A after the Print dialog"
expect_bars 7-selected.png "11 Graphic" "Ctrl+A after the Print dialog"
exit_without_saving
echo "screenshots in $out"
