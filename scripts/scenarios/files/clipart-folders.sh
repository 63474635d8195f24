#!/usr/bin/env bash
# The clip-art browser's folder pane and its splitter (File > Browse on the
# program's "data" folder, typed into the folder box):
#   1-folders.png  the pane lists the folder's subfolders under ".."
#   2-layouts.png  "layouts" picked by typing its name in the pane, then
#                  double-clicked: the thumbnails show "Sample.lm"
#   3-dragged.png  the splitter dragged 150 pixels to the right: the pane is
#                  wider and the thumbnail moved with the list's left edge
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The screen once the pointer is out of the way, and the dialog's listing
# (below its rows of boxes) from it into "$work/listing.png".
shot_listing() {
  wait_idle
  park_shot "$1"
  convert "$out/$1" -crop "900x400+$dx+$((dy + 60))" +repage "$work/listing.png"
}

start
browse_clip_art "$here/data"
park_shot 1-folders.png

# The pane's first row (".."), clicked: its highlight gives the rows'
# height. The rows after it are sorted by name in any case: "layouts" is
# the sixth.
click_in_window "$dx" "$dy" 60 92
park_shot row.png
# Only the pane is compared: the thumbnails may still be drawing.
for name in 1-folders row; do
  convert "$out/$name.png" -crop "200x470+$((dx + 12))+$((dy + 80))" +repage "$work/pane-$name.png"
done
read -r rw rh rx ry < <(changed_box "$work/pane-1-folders.png" "$work/pane-row.png")
[ "$rh" -gt 8 ] && [ "$rh" -lt 40 ] || fail "the click on the pane's first row highlighted no row (${rw}x${rh})"
ry=$((dy + 80 + ry))
echo "the pane's rows are $rh pixels high from $ry"
xdotool type --delay 50 "layouts"
sleep 0.5
xdotool mousemove "$((dx + 60))" "$((ry + 5 * rh + rh / 2))" click --repeat 2 --delay 80 1
shot_listing 2-layouts.png
read -r lw lh lx ly < <(box_of "$work/listing.png" "rgb(255,0,0)")
red="$(count_of "$work/listing.png" "rgb(255,0,0)")"
[ "$red" -gt 150 ] || fail "the double-click on \"layouts\" did not list Sample.lm"
echo "Sample.lm's letters at $lx,$ly of the listing"

# The splitter stands between the pane (200 pixels from x 12) and the list.
sx=$((dx + 215)) sy=$((dy + 300))
xdotool mousemove "$sx" "$sy" mousedown 1
sleep 0.3
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((sx + 25 * step)) "$sy"
  sleep 0.1
done
xdotool mouseup 1
shot_listing 3-dragged.png
read -r mw mh mx my < <(box_of "$work/listing.png" "rgb(255,0,0)")
echo "after the drag the letters are at $mx,$my"
[ $((mx - lx)) -ge 140 ] && [ $((mx - lx)) -le 160 ] ||
  fail "the drag did not move the thumbnails 150 pixels right (moved $((mx - lx)))"
press_in "$dialog" Escape
await_closed "Clip-Art Browser" "Escape left the clip-art browser open"
exit_without_saving
echo "screenshots in $out"
