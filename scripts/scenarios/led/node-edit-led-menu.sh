#!/usr/bin/env bash
# The vector edit tool's LED context menu on a node of an LED path
# ("tests/fixtures/led/single-run.lm", a copy: a single run along the
# middle of a 20 x 4 inch channel):
#   0-start.png    the layout as it opens
#   1-tool.png     the toolbox's node-editing button clicked
#   2-path.png     a click on the run's path: its node markers show
#   3-node.png     a click on the path's start node: the node is picked
#   4-menu.png     a double click on it: the LED menu, its rows Move
#                  Opening ... Connect LED Strokes ... LED Stair Step Right
#   5-end-module.png ... 9-reverse.png  LED End Module, LED Zig Zag, LED
#                  Stair Step Left and Right and Reverse Loop chosen from
#                  the menu (menu-*.png), each with the Edit menu after it:
#                  its Undo row names the command's step (read by OCR)
#   10-connect-strokes-*.png, 11-connect-wire-*.png, 12-connect-tubes-*.png
#                  Connect LED Strokes, Connect LED Runs with Wire and
#                  Connect Neon Tubes: a new segment grows from the path's
#                  end after the pointer (-growing), a click ends it, and
#                  Undo names the connection (-done)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/single-run.lm"
cp "$here/tests/fixtures/led/single-run.lm" "$layout"
start "$layout"
park_shot 0-start.png
read -r ow oh ox oy < <(view_box_of "$out/0-start.png" "rgb(255,220,150)")
[ "${ow:-0}" -gt 200 ] || fail "no orange LED graphic on the screen"
at() { # layout inches, in tenths "X Y", to the screen
  echo "$((ox + ($1 - 24) * ow / 92)) $((oy + oh - ($2 - 34) * oh / 32))"
}
xdotool mousemove 21 155 click 1
wait_idle
park_shot 1-tool.png
# shellcheck disable=SC2046
xdotool mousemove $(at 190 51) click 1
wait_idle
park_shot 2-path.png
# The path's start node, at the run's left end (x 2.4, y 5.08).
read -r nx ny < <(at 24 51)
echo "the start node at $nx,$ny"
xdotool mousemove "$nx" "$ny" click 1
wait_idle
park_shot 3-node.png
double_click_menu "$nx" "$ny" 4-menu.png "a double click on the LED path's node opened no menu"
close_menu
wait_idle
# The words of the Edit menu's first row (its Undo), shot as NAME.
undo_words() {
  open_menu e || fail "the Edit menu did not open"
  sleep 0.3
  shot "$1" >/dev/null
  close_menu
  convert "$out/$1" -crop 420x26+36+22 +repage -resize 300% -colorspace gray "$work/undo.png"
  tesseract "$work/undo.png" - --psm 7 2>/dev/null | tr '\n' ' '
}
# Row N from the foot of the LED menu chosen on the picked node (Up N
# times, Return), the Edit menu shot as NAME after it; sets said.
choose_from_foot() {
  double_click_menu "$nx" "$ny" "menu-$2" "the LED menu did not open again"
  for _ in $(seq 1 "$1"); do xdotool key Up; done
  xdotool key Return
  wait_idle
  said="$(undo_words "$2")"
  echo "after row $1 from the foot: $said"
}
choose_from_foot 4 5-end-module.png
[[ "$said" == *"LED End Module"* ]] || fail "LED End Module made no step of its name"
choose_from_foot 5 6-zig-zag.png
[[ "$said" == *"Zig Zag"* ]] || fail "LED Zig Zag made no step of its name"
choose_from_foot 3 7-stair-left.png
[[ "$said" == *"Stair Step Left"* ]] || fail "LED Stair Step Left made no step of its name"
choose_from_foot 2 8-stair-right.png
[[ "$said" == *"Stair Step Right"* ]] || fail "LED Stair Step Right made no step of its name"
choose_from_foot 6 9-reverse.png
# The connect rows grow a new segment from the path's end, which follows
# the pointer; a click ends it.
connect_from_foot() {
  choose_from_foot "$1" "$2-chosen.png"
  # shellcheck disable=SC2046
  xdotool mousemove $(at 150 40)
  wait_idle
  park_shot "$2-growing.png"
  local grown
  grown="$(differing "$out/$2-chosen.png" "$out/$2-growing.png" 1000 400 150 450)"
  echo "pixels the growing segment changed: $grown"
  [ "$grown" -gt 100 ] || fail "no segment grows after the pointer"
  # shellcheck disable=SC2046
  xdotool mousemove $(at 150 40) click 1
  wait_idle
  said="$(undo_words "$2-done.png")"
  echo "after the click: $said"
}
connect_from_foot 9 10-connect-strokes
[[ "$said" == *"Connect LED Strokes"* ]] || fail "Connect LED Strokes made no step of its name"
connect_from_foot 8 11-connect-wire
[[ "$said" == *"Connect LED Runs"* ]] || fail "Connect LED Runs with Wire made no step of its name"
connect_from_foot 7 12-connect-tubes
[[ "$said" == *"Connect Neon Tubes"* ]] || fail "Connect Neon Tubes made no step of its name"
exit_without_saving
echo "screenshots in $out"
