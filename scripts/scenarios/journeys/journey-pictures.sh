#!/usr/bin/env bash
# A sign maker places two pictures on a new layout, adjusts one, saves the
# layout and sends it on, keys, menus and the bitmap bar as the bars name
# them:
#   1-logo.png      File | Import of a PNG logo (1600 x 1000 pixels at 150
#                   dots per inch) placed with a click: the bitmap bar reads
#                   its real size, "Height 169.3 Width 270.9", and "DPI: 150"
#   2-photo.png     File | Import of a JPEG of four quarters (400 x 250 at
#                   40 dots per inch) placed right of it: "Height 158.7
#                   Width 254", "DPI: 40"
#   3-clear.png     "50" typed into the bar's "Tr:" box and Enter: the
#                   quarters half see-through, lighter (3-undone.png: Ctrl+Z,
#                   solid again)
#   4-turned.png    the bar's "Rotate Right": blue and red above yellow and
#                   green, upright; the bar reads "Px H: 400 Px W: 250" and
#                   the info bar "250 x 400 pixels"
#   5-all.png       Zoom All: both pictures in the view
#   6-reopened.png  File | Save As "shop.kvq", File | Exit, the program
#                   started on the file: its name in the title, both pictures
#                   back, the quarters as turned
#   7-eps.png       File | Export as EPS (Yes to the filter's question),
#                   drawn by Ghostscript: the quarters turned, their upper
#                   left corner at the place and their size that of the
#                   layout (mm from the page's corner), right of the logo
#   8-pdf.png       File | Export as PDF, drawn by pdftoppm: the quarters
#                   turned, right of the logo's red disc
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
logo_photo
logo="$photo"
quarters="$work/quarters.jpg"
quarters_picture "$quarters"
saved="$work/shop.kvq"
disc="rgb(220,40,30)"

# Answers Yes to a question that comes (the EPS filter's), up to ten
# seconds, then waits for the file.
answer_yes_then_file() {
  local question=""
  for _ in $(seq 1 20); do
    [ -s "$1" ] && break
    question="$(other_window)"
    if [ -n "$question" ]; then
      xdotool key --window "$question" alt+y
      wait_idle
      break
    fi
    sleep 0.5
  done
  await_file "$1" "File | Export wrote no $(basename "$1")"
  wait_idle
}
# File | Export to the path typed, Return pressed.
export_as() {
  local dialog
  menu f e
  dialog="$(await_window Export)"
  [ -n "$dialog" ] || fail "File | Export opened no dialog"
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
  answer_yes_then_file "$1"
  [ -z "$(other_window)" ] || fail "the export of $(basename "$1") ended with a message"
}
# The box "W H X Y" of a colour in a picture file (thin lines left out).
picture_area_of() {
  convert "$1" -fuzz 10% -fill black +opaque "$2" -fill white -opaque "$2" \
    -morphology Erode Square:1 -format "%@\n" info: | sed 's/[x+]/ /g'
}
# Fails unless the picture file shows the quarters turned (blue and red
# above yellow and green) right of the logo's red disc, the box of the
# blue quarter in $bw $bh $bx $by after.
expect_turned_right_of_logo() {
  local what="$2" c
  local -a xs ys
  for c in 0 1 2 3; do
    local name=(blue red yellow lime)
    read -r _ _ xs[c] ys[c] < <(picture_area_of "$1" "${name[c]}")
  done
  read -r bw bh bx by < <(picture_area_of "$1" blue)
  read -r dw dh dx dy < <(picture_area_of "$1" "$disc")
  echo "$what: blue, red, yellow, green at x ${xs[*]} y ${ys[*]}; the disc at $dx,$dy"
  [ "${xs[0]}" -lt "${xs[1]}" ] && [ "${xs[2]}" -lt "${xs[3]}" ] &&
    [ "${ys[0]}" -lt "${ys[2]}" ] && [ "${ys[1]}" -lt "${ys[3]}" ] ||
    fail "$what does not show the quarters turned"
  [ "$bh" -gt "$bw" ] || fail "$what shows the quarters lying"
  [ "${dw:-0}" -gt 0 ] && [ "$dx" -lt "$bx" ] || fail "$what shows no logo left of the quarters"
}

# The distance from the logo's disc to the blue quarter, in quarter
# widths: the same on the screen and in a picture of the page at any scale.
spacing() { echo "scale=2; ($bx - $dx) / $bw" | bc; }
expect_spacing_like_view() {
  local got
  got="$(spacing)"
  echo "$1: the blue quarter $got of its widths right of the disc (the view: $view_spacing)"
  [ "$(echo "d = $got - $view_spacing; d < 0.25 * $view_spacing && d > -0.25 * $view_spacing" | bc)" -eq 1 ] ||
    fail "$1 places the quarters elsewhere than the view ($got against $view_spacing)"
}

start
import_picture_selected "$logo" 400 600
shot 1-logo.png
words="$(bitmap_bar_words "$out/1-logo.png")"
expect_words "$words" "Height 169.3 Width 270.9" "the logo's bar"
expect_words "$words" "DPI: 150" "the logo's bar"

import_picture_selected "$quarters" 700 600
shot 2-photo.png
words="$(bitmap_bar_words "$out/2-photo.png")"
expect_words "$words" "Height 158.7 Width 254" "the JPEG's bar"
expect_words "$words" "DPI: 40" "the JPEG's bar"
expect_quarters "$out/2-photo.png" wide "the JPEG placed" red lime blue yellow

# The bar's "Tr:" box, 50 typed.
xdotool mousemove 650 57 click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 50 50
xdotool key Return
wait_idle
park_shot 3-clear.png
read -r pw _ _ _ < <(area_of "$out/3-clear.png" "rgb(255,128,128)")
read -r rw _ _ _ < <(area_of "$out/3-clear.png" "rgb(255,0,0)")
echo "half see-through: a pink quarter ${pw} wide, red ${rw}"
[ "$pw" -gt 10 ] && [ "$rw" -eq 0 ] || fail "Tr 50 did not make the quarters see-through"
xdotool key --window "$window" ctrl+z
wait_idle
shot 3-undone.png
read -r pw _ _ _ < <(area_of "$out/3-undone.png" "rgb(255,128,128)")
expect_quarters "$out/3-undone.png" wide "the transparency undone" red lime blue yellow
[ "$pw" -eq 0 ] || fail "Ctrl+Z left the quarters see-through"

# Selected again, turned a quarter clockwise by the bar's "Rotate Right".
xdotool mousemove 720 585 click 1
wait_idle
xdotool mousemove 206 80 click 1
wait_idle
park_shot 4-turned.png
expect_quarters "$out/4-turned.png" tall "the turned JPEG" blue red yellow lime
expect_words "$(bitmap_bar_words "$out/4-turned.png")" "Px H: 400 Px W: 250" "the turned JPEG's bar"
expect_words "$(info_bar_words "$out/4-turned.png")" "250 x 400 pixels" "the turned JPEG's info bar"

# Zoom All, the Zoom bar's first button.
xdotool mousemove 631 31 click 1
wait_idle
park_shot 5-all.png
read -r dw dh dx dy < <(area_of "$out/5-all.png" "$disc")
read -r bw bh bx by < <(area_of "$out/5-all.png" blue)
[ "$dw" -gt 10 ] && [ "$bw" -gt 10 ] || fail "Zoom All does not show both pictures"
view_spacing="$(spacing)"

file_dialog "Save As" "$saved" f a
await_file "$saved" "Save As wrote no shop.kvq"
wait_idle
[ -z "$(other_window)" ] || fail "saving shop.kvq showed a message"
exit_without_saving
start "$saved"
shot 6-reopened.png
title="$(xdotool getwindowname "$window")"
echo "title: $title"
case "$title" in "shop.kvq - "*) ;; *) fail "the title does not name shop.kvq" ;; esac
read -r dw _ _ _ < <(area_of "$out/6-reopened.png" "$disc")
[ "$dw" -gt 10 ] || fail "the reopened layout shows no logo"
expect_quarters "$out/6-reopened.png" tall "the reopened JPEG" blue red yellow lime

export_as "$work/shop.eps"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r10 -dEPSCrop -sOutputFile="$out/7-eps.png" \
  "$work/shop.eps" || fail "Ghostscript does not draw the EPS"
expect_turned_right_of_logo "$out/7-eps.png" "the EPS"
expect_spacing_like_view "the EPS"
# At 10 dots an inch the quarter is 2.54 mm a pixel: 79.4 x 127 mm.
echo "the EPS's blue quarter: ${bw} x ${bh} pixels"
[ "$bw" -ge 29 ] && [ "$bw" -le 33 ] && [ "$bh" -ge 48 ] && [ "$bh" -le 52 ] ||
  fail "the EPS's quarter is not 79.4 x 127 mm"

export_as "$work/shop.pdf"
pdftoppm -r 100 -png -singlefile "$work/shop.pdf" "$work/pdf" || fail "pdftoppm does not draw the PDF"
cp "$work/pdf.png" "$out/8-pdf.png"
expect_turned_right_of_logo "$out/8-pdf.png" "the PDF"
expect_spacing_like_view "the PDF"
exit_without_saving
echo "screenshots in $out"
