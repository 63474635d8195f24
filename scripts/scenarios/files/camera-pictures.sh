#!/usr/bin/env bash
# Pictures from a camera, several chosen at once. The camera is a memory
# card: a folder with a DCIM folder of three JPEGs (red, green and blue,
# of three widths), mounted over itself in a mount namespace of the
# program's own, where libgphoto2 finds it as a "Mass Storage Camera"; no
# scanner is configured.
#   1-flyout.png    the toolbox's Vectorize group opened from its corner:
#                   Vectorize, Acquire, WIA Scan, Font Divinor, Crop Tool
#   2-device.png    WIA Scan clicked: the device list holds the camera
#   3-pictures.png  Select: the camera's three pictures, the first chosen
#   4-chosen.png    a Ctrl+click on the third row: the first and the third
#                   chosen, the second not
#   5-placed.png    Select: both placed, the third on top of the first
#   6-undone.png    Ctrl+Z: the third goes, the first shows under it
#   7-undone.png    Ctrl+Z again: the first goes too; the second was never
#                   placed
# Fails when the camera is not listed, when the list does not take two
# rows, or when the layout does not show the two chosen pictures in the
# list's order (and nothing of the one left out).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
card="$work/card"
mkdir -p "$card/DCIM"
convert -size 600x200 xc:'rgb(220,30,30)' "$card/DCIM/red.jpg"
convert -size 400x200 xc:'rgb(30,190,30)' "$card/DCIM/green.jpg"
convert -size 200x200 xc:'rgb(30,30,220)' "$card/DCIM/blue.jpg"
declare -A colour=([red]="rgb(220,30,30)" [green]="rgb(30,190,30)" [blue]="rgb(30,30,220)")
# No scanner backend: the device list is the camera alone.
export SANE_CONFIG_DIR="$work/sane"
mkdir -p "$SANE_CONFIG_DIR"
: >"$SANE_CONFIG_DIR/dll.conf"

unshare_flags=-m
[ "$(id -u)" -eq 0 ] || unshare_flags=-rm
unshare "$unshare_flags" --propagation private true ||
  fail "no mount namespace of its own for the program (unshare $unshare_flags refused)"
# shellcheck disable=SC2016,SC2034
launcher=(unshare "$unshare_flags" --propagation private sh -c
  'mount --bind "$0" "$0" && exec "$@"' "$card")

# Pixels of one picture's colour inside the view.
view_pixels() {
  convert "$1" -crop 1300x790+70+130 +repage -fuzz 12% -fill black +opaque "$2" \
    -fill white -opaque "$2" -format "%[fx:int(mean*w*h)]" info:
}
# The selection colour of a list's chosen rows.
chosen="rgb(48,141,200)"

start
shot 0-start.png >/dev/null
# The Vectorize group (the second column's thirteenth button) is folded:
# a press on its corner mark opens its fly-out beside the toolbox.
xdotool mousemove 61 494 mousedown 1
sleep 1
xdotool mouseup 1
wait_idle
shot 1-flyout.png
changed="$(differing "$out/0-start.png" "$out/1-flyout.png" 100 180 66 460 | cut -d' ' -f1)"
[ "$changed" -gt 300 ] || fail "the Vectorize group's fly-out did not open"
# WIA Scan, the third row of the fly-out.
xdotool mousemove 110 551 click 1
dialog="$(await_window "Select Device")"
[ -n "$dialog" ] || fail "WIA Scan opened no device list"
shot 2-device.png
window_geometry "$dialog"
convert "$out/2-device.png" -crop "296x140+$((dx + 12))+$((dy + 32))" +repage -resize 300% \
  -colorspace gray -threshold 60% -negate -bordercolor white -border 20 "$work/devices.png"
tesseract "$work/devices.png" - --psm 6 2>/dev/null | tee "$work/devices.txt"
grep -qi "camera" "$work/devices.txt" || fail "the device list does not show the camera"
click_in_window "$dx" "$dy" 176 198
await_closed "Select Device" "the device list stayed open"

dialog="$(await_window "Select Pictures")"
[ -n "$dialog" ] || fail "choosing the camera opened no picture list"
shot 3-pictures.png
window_geometry "$dialog"
convert "$out/3-pictures.png" -crop "360x284+$dx+$dy" +repage "$work/dialog.png"
read -r rw rh rx ry <<<"$(box_of "$work/dialog.png" "$chosen")"
echo "the first row: ${rw}x${rh} at $rx,$ry in the dialog"
if [ "${rw:-0}" -le 100 ] || [ "${rh:-0}" -le 10 ]; then
  fail "the picture list's first row is not chosen"
fi
# Each row's name, read on its own (the chosen one turned dark on light).
names=()
for row in 0 1 2; do
  flip=""
  [ "$row" -eq 0 ] && flip=-negate
  # shellcheck disable=SC2086
  convert "$work/dialog.png" -crop "$((rw - 4))x$((rh - 2))+$((rx + 2))+$((ry + row * rh + 1))" +repage \
    -resize 600% -colorspace gray -threshold 60% $flip -bordercolor white -border 20 "$work/row.png"
  text="$(tesseract "$work/row.png" - --psm 7 2>/dev/null)"
  echo "row $((row + 1)): $text"
  name="$(grep -oE 'red|green|blue' <<<"$text" | head -1 || true)"
  [ -n "$name" ] || fail "row $((row + 1)) of the picture list shows no picture's name"
  names+=("$name")
done
[ "$(printf '%s\n' "${names[@]}" | sort -u | wc -l)" -eq 3 ] ||
  fail "the picture list does not show the three pictures once each (${names[*]})"

# A click on the first row, a Ctrl+click on the third.
xdotool mousemove $((dx + rx + 40)) $((dy + ry + rh / 2)) click 1
xdotool mousemove $((dx + rx + 40)) $((dy + ry + 2 * rh + rh / 2)) keydown ctrl click 1 keyup ctrl
wait_idle
shot 4-chosen.png
convert "$out/4-chosen.png" -crop "360x284+$dx+$dy" +repage "$work/dialog.png"
rows_chosen() {
  convert "$work/dialog.png" -crop "$((rw - 4))x$((rh - 4))+$((rx + 2))+$((ry + $1 * rh + 2))" +repage \
    -fuzz 8% -fill black +opaque "$chosen" -fill white -opaque "$chosen" -format "%[fx:mean>0.3]" info:
}
[ "$(rows_chosen 0)$(rows_chosen 1)$(rows_chosen 2)" = 101 ] ||
  fail "the click and the Ctrl+click did not choose the first and the third row alone"
# Select.
click_in_window "$dx" "$dy" 216 258
await_closed "Select Pictures" "the picture list stayed open"
sleep 1
wait_idle
[ -z "$(other_window)" ] || { shot 9-message.png; fail "the acquisition showed a message"; }
park_shot 5-placed.png

first="${colour[${names[0]}]}" left_out="${colour[${names[1]}]}" third="${colour[${names[2]}]}"
# Three pictures, each in view or not: "1" where its colour covers more
# than 2,000 pixels of the view, as many more than before the acquisition.
shows() {
  local was now
  was="$(view_pixels "$out/0-start.png" "$2")"
  now="$(view_pixels "$out/$1" "$2")"
  [ "$now" -gt $((was + 2000)) ] && echo 1 || echo 0
}
seen() { echo "$(shows "$1" "$first")$(shows "$1" "$left_out")$(shows "$1" "$third")"; }
echo "placed: first, left out, third shown: $(seen 5-placed.png)"
# The third lies on top; the first, wider or narrower, may show beside it.
[ "$(shows 5-placed.png "$third")" = 1 ] || fail "the third row's picture is not on the layout"
[ "$(shows 5-placed.png "$left_out")" = 0 ] || fail "the row left out was placed too"
xdotool key --window "$window" ctrl+z
wait_idle
shot 6-undone.png
echo "after one undo: $(seen 6-undone.png)"
[ "$(seen 6-undone.png)" = 100 ] ||
  fail "one undo does not leave the first row's picture alone: the third was not placed last on it"
xdotool key --window "$window" ctrl+z
wait_idle
shot 7-undone.png
echo "after two undos: $(seen 7-undone.png)"
[ "$(seen 7-undone.png)" = 000 ] || fail "a picture is left after undoing the two placed"

exit_without_saving
echo "screenshots in $out"
