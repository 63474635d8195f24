#!/usr/bin/env bash
# A new sign maker's first walk through the program, with the sample of the
# data folder, keys and menus as the menus name them:
#   1-opened.png    Ctrl+O, the sample's path typed into "Open File": the
#                   title names it, the info bar counts its 6 objects
#   2-moved.png     the L dragged to the right: fewer of its red pixels in
#                   its old place
#   2-undone.png    Ctrl+Z: the L back in its place
#   2-redone.png    Ctrl+Y: moved again
#   3-grouped.png   Ctrl+A, Ctrl+G: the info bar reads "Group of 5 Item(s)"
#                   (the D and the J are a group of their own) and "6
#                   Graphic(s) Total"
#   3-ungrouped.png Ctrl+U: the info bar counts 6 objects again
#   4-channel.png   a click on the D (the D and J group), LED | LED Channel:
#                   a density label over each of the two letters, its figure
#                   that of a lit letter (a few hundred modules a square
#                   metre, not the thousands the set-in copy's area gave)
#   5-saved.png     File | Save As of "first.kvq": a layout database
#   6-reopened.png  Ctrl+N, Ctrl+O of "first.kvq": its name in the title,
#                   the labels' figures the same, the J's LED letter the
#                   thin red line on its centre line that 4-channel.png
#                   shows
#   7-exported.png  File | Export as PNG: a picture of the page
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
sample="$here/data/samples/sample.lyt"
saved="$work/first.kvq"
exported="$work/first.png"
red="rgb(255,0,0)"

# The density labels of the shot above the D and the J, one line "NAME
# FIGURE" each, left to right: each label's white box (inside its black
# frame, 100 to 260 pixels wide and 25 to 45 high) found in the band above
# the letters and read alone by OCR.
density_labels() {
  local x0=850 y0=280 w h x y
  convert "$1" -crop 700x220+$x0+$y0 +repage -colorspace gray -threshold 90% \
    -define connected-components:verbose=true -connected-components 4 null: 2>/dev/null |
    awk '$NF == "gray(255)" { split($2, g, /[x+]/); if (g[1] >= 100 && g[1] <= 260 && g[2] >= 25 && g[2] <= 45) print g[1], g[2], g[3], g[4] }' |
    sort -k3 -n |
    while read -r w h x y; do
      convert "$1" -crop "${w}x${h}+$((x0 + x))+$((y0 + y))" +repage -resize 300% -colorspace gray \
        "$work/label.png"
      tesseract "$work/label.png" - --psm 7 2>/dev/null |
        sed -n 's/^ *\([A-Z]\) *: *\([0-9][0-9.]*\) *mods.*/\1 \2/p'
    done
}
# Fails unless the labels read (density_labels' lines, named second) are
# the D's and the J's, each a figure of a lit letter.
expect_lit_labels() {
  echo "density labels ($2): $(tr '\n' ' ' <"$1")"
  [ "$(cut -d' ' -f1 "$1" | tr -d '\n')" = DJ ] || fail "the labels over the D and the J do not read ($2)"
  awk '$2 < 50 || $2 > 1000 { print "the " $1 "'\''s density " $2 " is no lit letter'\''s"; bad = 1 }
    END { exit bad }' "$1" || fail "a density label reads a wrong figure ($2)"
}
l_red() { count_of "$1" "$red" 160 316 172 373; }
# The pixels of the J's box (below its density label) in the red of an LED
# letter's hairline, its smoothed edges included: full red, the green and
# blue alike and lighter.
j_red() {
  convert "$1" -crop 180x300+1115+395 +repage -fx 'r > 0.8 && g < 0.9 && abs(g - b) < 0.08' \
    -format "%[fx:round(mean*w*h)]" info:
}

start
open_by_keys "$sample"
park_shot 1-opened.png
bars="$(bars_text "$out/1-opened.png")"
echo "the bars: $bars"
[[ "$bars" == *"6 Objects"* ]] || fail "the info bar does not count the sample's 6 objects"
before="$(l_red "$out/1-opened.png")"

# The L dragged 120 pixels right, then Ctrl+Z and Ctrl+Y.
xdotool mousemove 200 500 mousedown 1
for i in 1 2 3 4 5 6; do
  xdotool mousemove $((200 + i * 20)) 500
  sleep 0.1
done
xdotool mouseup 1
park_shot 2-moved.png
moved="$(l_red "$out/2-moved.png")"
xdotool key ctrl+z
park_shot 2-undone.png
undone="$(l_red "$out/2-undone.png")"
xdotool key ctrl+y
park_shot 2-redone.png
redone="$(l_red "$out/2-redone.png")"
echo "the L's red in its place: $before, moved $moved, undone $undone, redone $redone"
[ "$moved" -lt $((before * 3 / 4)) ] || fail "the drag did not move the L"
[ "$undone" -gt $((before * 97 / 100)) ] || fail "Ctrl+Z did not bring the L back"
[ "$redone" -lt $((before * 3 / 4)) ] || fail "Ctrl+Y did not move the L again"
xdotool key ctrl+z
wait_idle

# Select All, Group, Ungroup by their keys: the info bar follows.
xdotool key ctrl+a
wait_idle
xdotool key ctrl+g
park_shot 3-grouped.png
bars="$(bars_text "$out/3-grouped.png")"
echo "the bars grouped: $bars"
# The sample's D and J are a group already: five items, six graphics.
[[ "$bars" == *"Group of 5 Item"* && "$bars" == *"6 Graphic"* ]] ||
  fail "Ctrl+G made no group of the sample's five items"
xdotool key ctrl+u
park_shot 3-ungrouped.png
bars="$(bars_text "$out/3-ungrouped.png")"
echo "the bars ungrouped: $bars"
[[ "$bars" == *"6 Objects"* ]] || fail "Ctrl+U did not give the 6 objects back"

# LED Channel on the D and the J (one group in the sample).
xdotool mousemove 1000 500 click 1
wait_idle
menu l h
wait_idle 60
park_shot 4-channel.png
density_labels "$out/4-channel.png" >"$out/labels-before.txt"
expect_lit_labels "$out/labels-before.txt" "after LED Channel"
j_before="$(j_red "$out/4-channel.png")"

# File | Save As "first.kvq", the type taken from the ending.
save_as_from_menu "$saved"
park_shot 5-saved.png
[ -z "$(other_window)" ] || fail "Save As showed a message"
expect_layout_tables "$saved"

# Ctrl+N (nothing to ask: the layout is saved), then Ctrl+O of the file.
xdotool mousemove 700 880 click 1
wait_idle
xdotool key ctrl+n
wait_idle
[ -z "$(other_window)" ] || fail "Ctrl+N asked about the saved layout"
case "$(xdotool getwindowname "$window")" in "(Untitled) - "*) ;; *) fail "Ctrl+N left the layout open" ;; esac
open_by_keys "$saved"
park_shot 6-reopened.png
density_labels "$out/6-reopened.png" >"$out/labels-after.txt"
expect_lit_labels "$out/labels-after.txt" "after the reopen"
diff "$out/labels-before.txt" "$out/labels-after.txt" || fail "the reopened labels read other figures"
# The J's LED letter after the reopen is the thin red line on its centre
# line, as it was straight after LED Channel.
j_after="$(j_red "$out/6-reopened.png")"
echo "the J's red line: $j_before pixels after LED Channel, $j_after after the reopen"
[ "$j_after" -gt 200 ] || fail "the reopened J shows no red line on its centre line"
[ $((j_before * 5)) -ge $((j_after * 4)) ] && [ $((j_before * 4)) -le $((j_after * 5)) ] ||
  fail "the J's LED letter is drawn otherwise straight after LED Channel than after the reopen"

# File | Export as PNG of the page.
xdotool mousemove 700 880 click 1
wait_idle
export_file "$exported"
park_shot 7-exported.png
read -r pw ph < <(identify -format "%w %h\n" "$exported")
echo "the exported picture: ${pw}x${ph}"
if [ "$pw" -le 100 ] || [ "$pw" -le "$ph" ]; then fail "the exported PNG is no picture of the page"; fi
exit_without_saving
echo "screenshots in $out"
