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
# The icon-set menu's sets are not shown: this version reads no icon set
# files, so their items are greyed.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
layout="$work/letter-o.lm"
cp "$here/tests/fixtures/editor/letter-o.lm" "$layout"
fill="rgb(192,64,32)"

# The letter colour's box inside the view of the screenshot given: sets w,
# h and its corner lx, ly (screen pixels).
find_o() {
  convert "$1" -crop 1300x880+70+70 +repage "$work/view.png"
  read -r w h x y < <(box_of "$work/view.png" "$fill")
  echo "the letter colour: ${w}x${h} at $((x + 70)),$((y + 70))"
  [ "$w" -gt 40 ] && [ "$h" -gt 40 ] || fail "the letter is not drawn"
  lx=$((x + 70))
  ly=$((y + 70))
}
select_ring() {
  xdotool mousemove $((lx + w / 12 + 2)) $((ly + h / 2)) click 1
  sleep 1
}

start "$layout"
shot 0-start.png
find_o "$out/0-start.png"
# The first selection shows the Object bar, which moves the view down: the
# letter is looked for again and selected once more.
select_ring
xdotool mousemove $((lx - 300)) $((ly + h / 2)) click 1
shot 0-bar.png
find_o "$out/0-bar.png"
select_ring
shot 0-selected.png
start_w=$w

for m in f e v a t l h; do
  before="$(visible_windows)"
  xdotool key --window "$window" "alt+$m"
  for _ in $(seq 1 50); do
    [ "$(visible_windows)" -gt "$before" ] && break
    sleep 0.1
  done
  [ "$(visible_windows)" -gt "$before" ] || fail "menu $m did not open"
  shot "1-menu-$m.png"
  xdotool key --window "$window" Escape
  sleep 0.5
  # A menu bar left active after the pop-up closed takes the next key.
  xdotool key --window "$window" Escape
  sleep 0.5
done

menu v o
shot 2-zoom-object.png
find_o "$out/2-zoom-object.png"
zoom_w=$w
echo "letter width: $start_w at the start, $zoom_w zoomed to the object"
[ "$zoom_w" -gt $((start_w * 3 / 2)) ] || fail "Zoom Object did not enlarge the letter"
[ "$h" -gt 500 ] || [ "$w" -gt 800 ] || fail "the letter does not fill the view"

# Back to the page first, so that Zoom All has something to do.
zoom_to_layout() {
  # "Zoom to &Layout" shares its mnemonic with "Snap to Guide&lines": the
  # key highlights it, Return chooses it.
  menu v l
  xdotool key --window "$window" Return
  sleep 2
}
zoom_to_layout
menu v a
shot 3-zoom-all.png
find_o "$out/3-zoom-all.png"
echo "letter width after Zoom All: $w"
[ "$w" -gt $((zoom_w * 9 / 10)) ] || fail "Zoom All did not fit the view to the letter"

zoom_to_layout
shot 4-zoom-layout.png
find_o "$out/4-zoom-layout.png"
echo "letter width after Zoom to Layout: $w"
[ "$w" -lt $((zoom_w / 2)) ] || fail "Zoom to Layout did not show the whole page"
exit_without_saving
echo "screenshots in $out"
