#!/usr/bin/env bash
# LED | Auto Mounting Holes Tool on the shipped "sample.lyt" (a copy in the
# work folder):
#   0-open.png      the main window on the sample: six letters
#   1-tool.png      after Edit | Select All and the tool from the LED menu:
#                   the "Auto Mounting Holes" bar, two hole-row guides
#                   across the letters and the planned holes on them
#   2-guide.png     a row guide clicked: the bar's guide buttons enabled
#   3-holes.png     after "Add Holes": the hole graphics on the letters,
#                   the tool ended
#   4-undo.png      after Ctrl+Z (Undo "Add Holes"): the letters without the
#                   holes
#   holes.png       the pixels that differ between 3-holes.png and
#                   4-undo.png in the letters' box (white): the holes
# Fails when no hole shows after "Add Holes", or when one undo leaves any.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"

start "$layout"
shot 0-open.png
read -r lw lh lx ly < <(box_of "$out/0-open.png" "rgb(255,0,0)")
[ "$lw" -gt 10 ] && [ "$lh" -gt 10 ] || fail "no red letter on the screen"
menu e a
menu l n
shot 1-tool.png
# The letters' box with the bar shown; the bar lays two hole rows at a
# third and two thirds of the letters' height.
# Only the view counts (the palette and the status bar hold red too).
convert "$out/1-tool.png" -crop 1300x820+70+120 +repage "$work/view.png"
read -r lw lh lx ly < <(box_of "$work/view.png" "rgb(255,0,0)")
[ "$lw" -gt 10 ] || fail "no red letter with the tool's bar shown"
lx=$((lx + 70))
ly=$((ly + 120))
# The first row guide: the first blue row of a strip left of the letters,
# below their top.
row="$(convert "$out/1-tool.png" -crop "20x${lh}+$((lx - 30))+$((ly + 10))" +repage txt:- |
  awk -F'[,: ]+' '/#0000FF/ && !found {print $2 + '"$((ly + 10))"'; found = 1}')"
[ -n "$row" ] || fail "no row guide across the letters"
# A click on it, left of the letters, picks it.
xdotool mousemove $((lx - 20)) "$row" click 1
shot 2-guide.png
# "Add Holes" is the bar's last button: the rightmost dark text of the bar's
# last row, between the main toolbar (y 60) and the view's information line.
read -r right bottom < <(convert "$out/2-guide.png" -crop "1380x$((ly - 240))+0+60" +repage \
  -colorspace gray -threshold 40% txt:- |
  awk -F'[,: ]+' '/#000000|black/ {y[NR] = $2; x[NR] = $1; if ($2 < 60 && $2 > maxy) maxy = $2}
    END {for (i in y) if (y[i] > maxy - 12 && y[i] <= maxy && x[i] > maxx) maxx = x[i];
         print maxx, maxy + 60}')
[ "${right:-0}" -gt 50 ] || fail "no bar buttons found"
xdotool mousemove $((right - 15)) $((bottom - 5)) click 1
wait_idle
xdotool mousemove $((lx + 20)) 950
sleep 1
shot 3-holes.png
xdotool key --window "$window" ctrl+z
wait_idle
shot 4-undo.png
box="$((lw + 40))x$((lh + 40))+$((lx - 20))+$((ly - 20))"
compare -fuzz 4% "$out/3-holes.png" "$out/4-undo.png" -compose src -highlight-color white \
  -lowlight-color black "$work/diff.png" 2>/dev/null || true
convert "$work/diff.png" -crop "$box" +repage "$out/holes.png"
expect_pixels "$(convert "$out/holes.png" -format "%[fx:round(mean*w*h)]" info:)" -gt 100 \
  "hole pixels after Add Holes" "no holes after Add Holes"
exit_without_saving
echo "screenshots in $out"
