#!/usr/bin/env bash
# The main window's menus with a letter selected, and the zoom commands,
# on the letter "O" of "tests/fixtures/editor/letter-o.lm" (a copy):
#   1-menu-f.png ... 1-menu-h.png  each top-level menu opened by its
#                    mnemonic (File, Edit, View, Arrange, Tools, LED, Help):
#                    what the selection allows enabled, the rest greyed
#   2-zoom-object.png  View | Zoom Object: the letter fills the view
#   3-zoom-all.png     View | Zoom All: all graphics with a margin of 3%:
#                      the one letter fills the view as in 2
#   4-zoom-layout.png  View | Zoom to Layout: the whole page, the letter
#                      as small as at the start
# Choosing an icon set is the scenario icon-sets.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_letter_o_selected 0-selected.png
start_w=$w

for m in f e v a t l h; do
  open_menu "$m" || fail "menu $m did not open"
  shot "1-menu-$m.png"
  xdotool key --window "$window" Escape
  sleep 0.5
  # A menu bar left active after the pop-up closed takes the next key.
  xdotool key --window "$window" Escape
  sleep 0.5
done

# The letter colour's width in the view of the shot named, against a
# bound: "wider N" or "narrower N" (the letter need not be drawn yet).
letter_width() {
  convert "$out/$1" -crop 1300x850+70+70 +repage "$work/view.png"
  local lw
  read -r lw _ _ _ < <(box_of "$work/view.png" "$fill")
  if [ "$2" = wider ]; then [ "$lw" -gt "$3" ]; else [ "$lw" -lt "$3" ]; fi
}
menu v o
shot_until 2-zoom-object.png letter_width 2-zoom-object.png wider $((start_w * 3 / 2))
find_o "$out/2-zoom-object.png"
zoom_w=$w
echo "letter width: $start_w at the start, $zoom_w zoomed to the object"
[ "$zoom_w" -gt $((start_w * 3 / 2)) ] || fail "Zoom Object did not enlarge the letter"
[ "$h" -gt 500 ] || [ "$w" -gt 800 ] || fail "the letter does not fill the view"

# Back to the page first, so that Zoom All has something to do.
zoom_to_layout() {
  menu v l
  wait_idle 30
}
zoom_to_layout
menu v a
shot_until 3-zoom-all.png letter_width 3-zoom-all.png wider $((zoom_w * 9 / 10))
find_o "$out/3-zoom-all.png"
echo "letter width after Zoom All: $w"
[ "$w" -gt $((zoom_w * 9 / 10)) ] || fail "Zoom All did not fit the view to the letter"

zoom_to_layout
shot_until 4-zoom-layout.png letter_width 4-zoom-layout.png narrower $((zoom_w / 2))
find_o "$out/4-zoom-layout.png"
echo "letter width after Zoom to Layout: $w"
[ "$w" -lt $((zoom_w / 2)) ] || fail "Zoom to Layout did not show the whole page"
exit_without_saving
echo "screenshots in $out"
