#!/usr/bin/env bash
# The LED layers that LED Channel adds go and come with its undo step, on
# the shipped "sample.lyt" (a copy), which holds none of them:
#   1-layers.png   the side bar's Layers tab on the sample as opened
#   2-channel.png  Edit | Select All, LED | LED Channel (its message about
#                  the letters too narrow for the module closed): the tab
#                  lists "LED Modules", "LED Module Drawings", "LED Wires"
#                  and "Power Supply Wires" below the sample's layers
#   3-undone.png   Ctrl+Z: the letters without modules, and none of the four
#                  in the tab (which opens the selected letters' layer)
#   4-redone.png   Ctrl+Y: the modules and the four layers again (the tab
#                  scrolled down to them)
# The tab's rows are read by OCR. Fails when the four layers do not come
# with LED Channel, when one stays after Ctrl+Z or when Ctrl+Y does not
# bring all four back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"
# The Layers tab opens only the selection's layer ("Collapse All but
# Selection" on): with nothing selected it lists the layers alone.
printf "LayerOptions: 2\n" >"$LUMAFORM_DATA/Options.dat"

# The Layers tab's rows (names from x 1478, the first row at y 667, lower
# by the Group bar's height while it shows), read by OCR: one name a line.
layer_rows() {
  convert "$out/$1" -crop 122x260+1478+650 +repage -resize 300% "$work/rows.png"
  tesseract "$work/rows.png" - --psm 6 2>/dev/null | sed '/^[[:space:]]*$/d'
}
led_layers_listed() {
  local rows n=0 name
  rows="$(layer_rows "$1")"
  # (the pane cuts the longer names short)
  for name in "LED Modules" "LED Module($|[^s])" "LED Wires" "Power Supp"; do
    grep -qE "$name" <<<"$rows" && n=$((n + 1))
  done
  echo "$n"
}

start "$layout"
xdotool mousemove 1462 530 click 1
wait_idle
shot 1-layers.png
echo "the Layers tab lists:"; layer_rows 1-layers.png
[ "$(led_layers_listed 1-layers.png)" -eq 0 ] || fail "the sample lists LED layers before LED Channel"

answer_message "$work/said.txt" &
answerer=$!
led_channel_all 2-channel.png
wait "$answerer" || true
xdotool mousemove 1500 950
wait_idle
shot 2-channel.png
echo "after LED Channel the Layers tab lists:"; layer_rows 2-channel.png
[ "$(led_layers_listed 2-channel.png)" -eq 4 ] ||
  fail "LED Channel did not add the four LED layers: $(layer_rows 2-channel.png | tr '\n' '|')"

# Ctrl+Z brings back the selection of Select All: the tab opens its layer,
# the selected letters listed under it, the other layers below them. (A
# click that ended the selection now would be a step of its own, and Ctrl+Y
# would have nothing to redo.)
key_shot ctrl+z 30 3-undone.png xdotool mousemove 1500 950
echo "after Ctrl+Z the Layers tab lists:"; layer_rows 3-undone.png
[ "$(led_layers_listed 3-undone.png)" -eq 0 ] ||
  fail "Ctrl+Z left LED layers: $(layer_rows 3-undone.png | tr '\n' '|')"
# The channels' yellow outlines go with the step.
n="$(count_of "$out/3-undone.png" "rgb(255,255,0)" 1100 700 90 160)"
echo "yellow channel pixels after Ctrl+Z: $n"
[ "$n" -lt 50 ] || fail "Ctrl+Z left the channels ($n yellow pixels)"

# Ctrl+Y, the selection of Select All again: the tab lists the letters
# under their layer, and the wheel over it scrolls down to the layers below.
xdotool key --window "$window" ctrl+y
wait_idle 30
xdotool mousemove 1500 800
for _ in 1 2 3 4 5 6 7 8 9 10; do xdotool click 5; done
wait_idle
park_shot 4-redone.png
echo "after Ctrl+Y the Layers tab lists:"; layer_rows 4-redone.png
n="$(count_of "$out/4-redone.png" "rgb(255,255,0)" 1100 700 90 160)"
echo "yellow channel pixels after Ctrl+Y: $n"
[ "$n" -gt 1000 ] || fail "Ctrl+Y did not bring the channels back ($n yellow pixels)"
[ "$(led_layers_listed 4-redone.png)" -eq 4 ] ||
  fail "Ctrl+Y did not bring the four LED layers back: $(layer_rows 4-redone.png | tr '\n' '|')"
exit_without_saving
echo "screenshots in $out"
