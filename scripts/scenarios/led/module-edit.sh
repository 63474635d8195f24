#!/usr/bin/env bash
# The "LED Tools" bar and its module edit tool on the LEDized letters of
# "LUMAFORM" ("tests/fixtures/led/lumaform.lm", a copy):
#   1-ledized.png   Edit | Select All, LED | Convert directly to LED
#   2-bar.png       a click on the first letter: the "LED Tools" bar shows
#   3-warning.png   the bar's "Modules" button (24245): the warning, once
#   3b-tool.png     OK: the module edit tool runs
#   4-picked.png    a click on a module: its marks drawn
#   5-moved.png     the module dragged along its run
#   6-deleted.png   D: the module deleted
#   7-restored.png  Ctrl+Z twice: the letter as in 3b-tool.png
# Fails when the bar, the warning, the marks, the move or the deletion do
# not show, or when the two undo steps do not give the letter back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_lumaform_ledized 1-ledized.png

# The first letter's box in the view, and a red pixel of it on its middle
# row.
lumaform_letter "$out/1-ledized.png" 0 "the first letter"
# Away from the letters first, then the letter: it alone is selected.
xdotool mousemove 1200 900 click 1
wait_idle
shot 0-none.png
xdotool mousemove $((70 + x + hit)) $((70 + row)) click 1
wait_idle
shot 2-bar.png
read -r bw bh bx by < <(changed_box "$out/0-none.png" "$out/2-bar.png")
[ "$bw" -gt 100 ] || fail "no bar shows for the LED letter"
# The bar's rows: the changed pixels between the toolbar and the view.
read -r tw th tx ty < <(convert "$out/0-none.png" -crop 1600x105+0+45 +repage "$work/t0.png" &&
  convert "$out/2-bar.png" -crop 1600x105+0+45 +repage "$work/t1.png" &&
  changed_box "$work/t0.png" "$work/t1.png")
[ "$tw" -gt 100 ] || fail "the bar's rows did not change"
ty=$((ty + 45))
echo "the bar: ${tw}x${th}+${tx}+${ty}"
# "Modules" is the first button of the bar's first row.
xdotool mousemove $((tx + 20)) $((ty + 10)) click 1
wait_idle
warning="$(await_window "Warning")"
[ -n "$warning" ] || fail "no warning before the first start of the module tool"
shot 3-warning.png
press_in "$warning" Return
for _ in $(seq 1 20); do
  [ -z "$(other_window "Warning")" ] && break
  sleep 0.5
done
wait_idle

# A module of the letter: the first LED mark (RGB 0 80 255) in its box.
lx=$((70 + x)) ly=$((70 + y - 30)) lh=$((h + 60))
blue_before="$(count_of "$out/2-bar.png" "rgb(0,80,255)" "$lw" "$lh" "$lx" "$ly")"
[ "$blue_before" -gt 4 ] || fail "the first letter shows no LED marks"
read -r mx my < <(convert "$out/2-bar.png" -crop "${lw}x${lh}+${lx}+${ly}" +repage txt:- |
  awk -F'[,: ]+' '!found && /#00[3-6][0-9A-F][E-F][0-9A-F]/ {print $1, $2; found = 1}')
[ -n "$mx" ] || fail "no LED mark found in the first letter"
mx=$((lx + mx)) my=$((ly + my))
shot 3b-tool.png
xdotool mousemove "$mx" "$my" click 1
wait_idle
shot 4-picked.png
[ "$(differing "$out/3b-tool.png" "$out/4-picked.png" 80 80 $((mx - 40)) $((my - 40)))" -gt 10 ] ||
  fail "no marks on the picked module"
xdotool mousemove "$mx" "$my" mousedown 1
sleep 0.3
for d in 3 6 9 12; do
  xdotool mousemove $((mx + d)) $((my + d))
  sleep 0.2
done
xdotool mouseup 1
wait_idle
shot 5-moved.png
[ "$(differing "$out/4-picked.png" "$out/5-moved.png" "$lw" "$lh" "$lx" "$ly")" -gt 10 ] ||
  fail "the module did not move"
xdotool key --window "$window" d
wait_idle
shot 6-deleted.png
blue_deleted="$(count_of "$out/6-deleted.png" "rgb(0,80,255)" "$lw" "$lh" "$lx" "$ly")"
echo "LED mark pixels: $blue_before before, $blue_deleted after the deletion"
[ "$blue_deleted" -lt "$blue_before" ] || fail "D deleted no module"
xdotool key --window "$window" ctrl+z
wait_idle
xdotool key --window "$window" ctrl+z
wait_idle
shot 7-restored.png
blue_restored="$(count_of "$out/7-restored.png" "rgb(0,80,255)" "$lw" "$lh" "$lx" "$ly")"
echo "LED mark pixels after two undo steps: $blue_restored"
[ "$blue_restored" -ge "$blue_before" ] || fail "the deleted module did not come back"
# The tool draws no selection handles: the letter is compared with the
# tool's first picture.
[ "$(differing "$out/3b-tool.png" "$out/7-restored.png" "$lw" "$lh" "$lx" "$ly")" -lt 40 ] ||
  fail "the letter differs from the one before the edits"
exit_without_saving
echo "screenshots in $out"
