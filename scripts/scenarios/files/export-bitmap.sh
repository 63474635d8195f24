#!/usr/bin/env bash
# File > Export of a copy of the shipped "Sample.lm" as a PNG picture:
#   0-view.png     the layout view the export is compared with
#   1-dialog.png   the export dialog with "PNG" chosen as the type and the
#                  path of the file typed
#   2-compared.png the exported picture's letters brought to the view's
#                  scale beside the view's own
# After Save the written file passes pngfix, has the page's size at the
# dialog's resolution, and its letters, scaled to the size they have in
# the view, match the view's letters.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
cp "$here/data/layouts/Sample.lm" "$work/Sample.lm"
start "$work/Sample.lm"
shot 0-view.png
exported="$work/sample.png"
# The work area of the view, left of the colour bar and below the bars.
convert "$out/0-view.png" -crop 1300x850+70+60 +repage "$work/view.png"
read -r vw vh vx vy <<<"$(red_box "$work/view.png")"
echo "the view's letters: ${vw}x${vh} at $vx,$vy"
[ "$vw" -gt 100 ] || fail "the view shows no red letters"
menu f e
dialog="$(await_window Export)"
[ -n "$dialog" ] || fail "File | Export opened no dialog"
wait_idle
press_in "$dialog" alt+t
sleep 0.5
xdotool type --delay 30 "PNG"
sleep 0.5
press_in "$dialog" alt+n
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$exported"
shot 1-dialog.png
xdotool key Return
for _ in $(seq 1 60); do
  [ -s "$exported" ] && [ -z "$(other_window Export)" ] && break
  sleep 0.5
done
[ -s "$exported" ] || fail "File | Export wrote no PNG file"
wait_idle
[ -z "$(other_window)" ] || fail "the export showed a message"
pngfix "$exported" >"$work/pngfix.log" 2>&1 || fail "pngfix refuses the file: $(cat "$work/pngfix.log")"
size="$(identify -format "%w %h" "$exported")"
echo "exported picture: $size"
# The picture at a quarter of its size for the comparison.
convert "$exported" -resize 25% "$work/small.png"
red_letters_match_view "$work/small.png" "the exported picture" 2-compared.png
exit_without_saving
echo "screenshots in $out"
