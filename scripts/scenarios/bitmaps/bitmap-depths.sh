#!/usr/bin/env bash
# The colour depths, the CMYK planes and Commit Rotate/Slant of the bitmap
# context menu "Bitmap Editing Tools", on a placed gradient of 16384
# colours (red across, green down, blue half), with real mouse and keys:
#   1-placed.png      the gradient placed and selected
#   2-depth-4.png     Color Depth > Convert to 4 bit/16 Colors: every pixel
#                     moves far (16 colours, dithered); Ctrl+Z gives the
#                     gradient back (2-depth-4-undo.png)
#   2-depth-8.png     Convert to 8 bit/256 Colors: most pixels move, many
#                     of them far (256 colours, dithered)
#   2-depth-16.png    Convert to 16 bit/65536 Colors: nearly every pixel
#                     moves a little (5-6-5 bits), none far
#   2-depth-24.png    Convert to 24 bit/16M Colors and
#   2-depth-32.png    16 Million colors + alpha: no pixel moves
#   3-split.png       Split into CMYK Planes: the picture unchanged on the
#                     screen; saved as "planes.lyt", the record holds four
#                     8-bit plane images whose ink matches the gradient's
#   3-merged.png      Merge CMYK Planes: the picture unchanged; saved again,
#                     one picture in place of the planes
#   4-turned.png      the rotate handle dragged an eighth of a turn
#   4-committed.png   Commit Rotate/Slant: the turned picture drawn in its
#                     own proportions (4-deselected.png), its uncovered
#                     corners showing the page, not black; the bar's pixel
#                     width and height,
#                     read with the photo selected anew (4-selected.png),
#                     are those of the turned picture
# Fails when a depth leaves the pixels other than its name says, when the
# planes are not made or not merged, or when the commit leaves the bitmap.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# A double click on a graphic opens its context menu, not its tool.
printf "Globals.DCGotoTool: 0\nDCGotoTool: 0\n" >"$LUMAFORM_DATA/Options.dat"
photo="$work/photo.png"
convert -size 256x64 xc: -channel R -fx 'i/255' -channel G -fx 'j*4/255' -channel B -fx 0.5 \
  +channel -scale 1000% -units PixelsPerInch -density 75 "PNG32:$photo"
click_x=400
click_y=640
menu_x=$((click_x + 20))
menu_y=$((click_y - 15))
# The inside of the placed picture on the screen (clear of its handles).
photo_box="200 50 $((click_x + 12)) $((click_y - 58))"

# The photo's menu opened by a double click inside it, the keys given
# pressed in it one by one, and the result shot as NAME with the pointer
# out of the way.
bitmap_command() {
  local name="$1" key
  shift
  xdotool mousemove "$menu_x" "$menu_y" click --repeat 2 --delay 80 1
  wait_idle
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.5
  done
  sleep 0.5
  xdotool mousemove 1500 950
  wait_idle 30
  shot "$name" >/dev/null
}
# Pixels of the photo that differ from 1-placed.png: at all, then by more
# than 4 % ("EXACT FAR").
moved_pixels() {
  local crop
  # shellcheck disable=SC2086
  crop="$(printf '%sx%s+%s+%s' $photo_box)"
  convert "$out/1-placed.png" -crop "$crop" +repage "$work/placed-area.png"
  convert "$out/$1" -crop "$crop" +repage "$work/now-area.png"
  echo "$(compare -metric AE "$work/placed-area.png" "$work/now-area.png" null: 2>&1 || true)" \
    "$(compare -metric AE -fuzz 4% "$work/placed-area.png" "$work/now-area.png" null: 2>&1 || true)"
}
undo_to_placed() {
  xdotool key ctrl+z
  wait_idle
  xdotool mousemove 1500 950
  wait_idle 30
  shot "$1" >/dev/null
  local exact far
  read -r exact far < <(moved_pixels "$1")
  [ "$exact" -eq 0 ] || fail "Ctrl+Z did not give the gradient back ($exact pixels differ)"
}

start
import_picture_selected "$photo" "$click_x" "$click_y"
shot 1-placed.png
area=$((200 * 50))

# Each depth of the Color Depth pop-up: its row (0 the 1-bit one), the
# least share of the photo's pixels (in percent) that must move at all and
# that must move far, and the most that may move far.
for depth in "4 1 90 60 100" "8 2 60 10 100" "16 3 80 0 2" "24 4 0 0 0" "32 5 0 0 0"; do
  read -r bits row least_moved least_far most_far <<<"$depth"
  keys=(d)
  for _ in $(seq 1 "$row"); do keys+=(Down); done
  bitmap_command "2-depth-$bits.png" "${keys[@]}" Return
  read -r exact far < <(moved_pixels "2-depth-$bits.png")
  echo "$bits bits: $exact pixels of $area moved, $far of them far"
  [ $((exact * 100)) -ge $((least_moved * area)) ] && [ $((far * 100)) -ge $((least_far * area)) ] &&
    [ $((far * 100)) -le $((most_far * area)) ] ||
    fail "the conversion to $bits bits moved $exact pixels ($far far) of the $area"
  [ "$bits" -lt 24 ] || [ "$exact" -eq 0 ] || fail "the conversion to $bits bits changed the colours"
  undo_to_placed "2-depth-$bits-undo.png"
done

# The info line above the view, which names the selected part's kind.
info_box="1300 16 70 107"
# The layout saved (Save As the first time, then Ctrl+S) into planes.lm;
# prints the gradient type of the photo's fill record.
saved="$work/planes.lm"
fill_kind() {
  if [ -e "$saved" ]; then
    rm -f "$saved"
    press_in "$window" ctrl+s
  else
    file_dialog "Save As" "$saved" f a
  fi
  await_file "$saved" "the layout was not saved"
  wait_idle 30
  grep -o 'gradient-type="[0-9]*"' "$saved" | sort -u | grep -v '"0"' | tr -dc '0-9'
}

# One of the planes commands, run from its row N from the menu's end and
# shot as NAME: the picture must stay as placed, the number of info line
# pixels that change pass the test OP LIMIT ("gt 100": the kind named
# anew) and the saved fill record be of the gradient type KIND:
# planes_step NAME N WHAT OP LIMIT KIND.
planes_step() {
  local name="$1" rows="$2" what="$3" op="$4" limit="$5" want="$6" keys=() exact far info kind
  for _ in $(seq 1 "$rows"); do keys+=(Up); done
  bitmap_command "$name" "${keys[@]}" Return
  read -r exact far < <(moved_pixels "$name")
  # shellcheck disable=SC2086
  info="$(differing "$out/1-placed.png" "$out/$name" $info_box)"
  echo "pixels moved by the $what: $exact ($far far); info line pixels changed: $info"
  [ "$far" -le $((area / 100)) ] || fail "the $what changed the picture ($far pixels)"
  if [ "$op" = gt ]; then [ "$info" -gt "$limit" ]; else [ "$info" -lt "$limit" ]; fi ||
    fail "the $what left the info line's kind as it was ($info pixels)"
  kind="$(fill_kind)"
  echo "the photo's fill record after the $what: gradient type $kind"
  [ "$kind" = "$want" ] || fail "the saved fill record is of type $kind, not $want, after the $what"
}
# Split into CMYK Planes (eighth row from the menu's end): the picture
# stays as it was, the info line names a blend image in place of the
# bitmap, and the fill record is one of CMYK planes (gradient type 9).
planes_step 3-split.png 8 split gt 100 9
# Merge CMYK Planes (seventh from the end): the same picture, a bitmap
# again (the info line as placed but for its depth, gradient type 4).
planes_step 3-merged.png 7 merge lt 1000 4

# The bar's "Px W" and "Px H" boxes, read through the clipboard.
# A click that the busy program misses leaves the clipboard as it was: the
# box is read again, up to three times.
bar_number() {
  local number=""
  for _ in 1 2 3; do
    printf '' | xclip -selection clipboard
    xdotool mousemove "$1" 58 click --repeat 3 --delay 80 1
    sleep 0.5
    xdotool key ctrl+c
    sleep 0.5
    number="$( (xclip -o -selection clipboard 2>/dev/null || true) | tr -dc '0-9')"
    [ -n "$number" ] && break
  done
  echo "$number"
}
read_pixel_size() {
  pixel_w="$(bar_number 155)"
  pixel_h="$(bar_number 60)"
  xdotool key Escape
  sleep 0.5
}
xdotool mousemove "$((click_x + 40))" "$((click_y - 30))" click 1
wait_idle
read_pixel_size
echo "the bitmap before the turn: ${pixel_w} x ${pixel_h} pixels"
[ "$pixel_w $pixel_h" = "2560 640" ] || fail "the bar shows ${pixel_w} x ${pixel_h} pixels, not 2560 x 640"

# The rotate handle (the middle of the lower edge) dragged an eighth of a
# turn about the picture's centre.
xdotool mousemove "$((click_x + 40))" "$((click_y - 30))" click 1
wait_idle
cx=$((click_x + 115))
cy=$((click_y - 32))
hy=$((click_y - 1))
r=$((hy - cy))
points=()
for deg in 9 18 27 36 45; do
  points+=("$(awk -v c="$cx" -v r="$r" -v d="$deg" 'BEGIN { printf "%d", c + r * sin(d * 3.14159265 / 180) }')")
  points+=("$(awk -v c="$cy" -v r="$r" -v d="$deg" 'BEGIN { printf "%d", c + r * cos(d * 3.14159265 / 180) }')")
done
drag_path "$cx" "$hy" "${points[@]}"
xdotool mousemove 1500 950
wait_idle 30
shot 4-turned.png
read_pixel_size
echo "the bitmap turned, not committed: ${pixel_w} x ${pixel_h} pixels"
[ "$pixel_w $pixel_h" = "2560 640" ] || fail "the turn alone changed the bitmap to ${pixel_w} x ${pixel_h}"

# Commit Rotate/Slant (sixth from the end): the pixels are turned, so the
# bitmap grows to hold the turned picture.
menu_x=$cx
menu_y=$cy
bitmap_command 4-committed.png Up Up Up Up Up Up Return
# shellcheck disable=SC2086
moved="$(differing "$out/4-turned.png" "$out/4-committed.png" 400 300 $((cx - 200)) $((cy - 150)))"
echo "view pixels changed by the commit: $moved"
# Selected anew, so that the bar reads the bitmap as it is now; in between,
# with nothing selected (no handles), the drawn picture's box has the
# turned picture's proportions (taller than wide, as its pixels are), not
# the old upright box of four to one.
xdotool mousemove 1000 850 click 1
wait_idle
park_shot 4-deselected.png >/dev/null
read -r drawn_w drawn_h _ _ < <(convert "$out/4-deselected.png" \
  -crop 400x400+$((cx - 200))+$((cy - 250)) +repage -fuzz 8% -fill black +opaque white \
  -format "%@\n" info: | sed 's/[x+]/ /g')
echo "the committed picture drawn ${drawn_w} x ${drawn_h} pixels"
# The corners the turn leaves uncovered show the page, as before the
# commit: the gradient holds half its blue everywhere, so no pixel of the
# picture's box is near black.
black="$(convert "$out/4-deselected.png" -crop 400x400+$((cx - 200))+$((cy - 250)) +repage \
  -fuzz 20% -fill white +opaque black -fill black -opaque black -format '%[fx:int(w*h*(1-mean)+0.5)]' info:)"
echo "black pixels in the committed picture's box: $black"
[ "$black" -lt 100 ] || fail "the committed picture's uncovered corners are drawn black ($black pixels)"
[ "$drawn_h" -gt "$drawn_w" ] && [ "$drawn_w" -gt 100 ] ||
  fail "the committed picture is drawn ${drawn_w} x ${drawn_h}, not in the turned picture's proportions"
xdotool mousemove "$((cx + 10))" "$((cy + 10))" click 1
wait_idle
park_shot 4-selected.png >/dev/null
read_pixel_size
echo "the bitmap after the commit: ${pixel_w} x ${pixel_h} pixels"
# Turned by an eighth, 2560 x 640 pixels fill about 2263 square.
for got in "${pixel_w:-0}" "${pixel_h:-0}"; do
  [ "$got" -gt 1900 ] && [ "$got" -lt 2700 ] ||
    fail "the committed bitmap is ${pixel_w} x ${pixel_h} pixels, not those of the turned picture"
done

exit_without_saving
echo "screenshots in $out"
