#!/usr/bin/env bash
# A customer's logo made into a lit sign: the logo (made here by
# make-logo.py: two overlapping red lobes of Bezier curves and a blue bar
# shaded by a gradient, 200 by 120 points) as PDF and as EPS:
#   1-import.png    File | Import with the PDF's path ("Skip Gradients"
#                   cleared); it lands near the origin
#   1-pdf.png       View | Zoom All: the logo's red and blue
#   1-selected.png  a click on it: its size on the Object bar (read from
#                   its boxes) is the file's ink, 629.7 by 352.8 mm
#   1-moved.png     1000 typed into the bar's X: the logo moved aside, its
#                   handles with it, the bar's X showing 1000
#   2-import.png    the same import of the EPS
#   2-eps.png       View | Zoom All: both logos
#   2-selected.png  the EPS logo's three pieces (click, Shift+clicks): the
#                   bar gives the ink's size again
#   3-lobes.png     its two lobes selected
#   3-welded.png    Arrange | Weld: one graphic 342.2 mm wide (the bar)
#   4-toolbar.png   the Effects toolbar shown
#   4-tool.png      its Offset button: the Outline bar
#   4-outline.png   30 typed, Done: an outline round the weld
#   5-channel.png   LED | LED Channel on the weld
#   6-ledized.png   LED | Convert directly to LED (LEDize): its modules in
#                   the Summary
#   7-dxf.png, 7-exported.png  File | Export as DXF: ezdxf reads it without
#                   error, an outline (polyline on "Channel") for each of
#                   the six the layout holds and the channel's
#   8-eps.png       File | Export as EPS of the PDF logo (selected)
#   8-eps-drawn.png Ghostscript's picture of it: a lobe and the bar's two
#                   ends within 10 of the source's colours (pdftoppm's),
#                   and the kept picture journey-logo/reference.png
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/make-logo.py" "$work" ||
  fail "the logo could not be made (python3-cairo)"

# File | Import of the file given with "Skip Gradients" cleared, any
# question about the file answered No, the logo placed with a click at
# "X Y".
import_logo() {
  local dialog question
  menu f i
  dialog="$(await_window Import)"
  [ -n "$dialog" ] || fail "File | Import opened no dialog"
  # The box keeps its state from the last import: clicked only when ticked.
  wait_idle
  import -window root "$work/dialog.png"
  # "Skip Gradients", 946 and 499 pixels into the dialog.
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  if [ "$(convert "$work/dialog.png" -crop "10x10+$((X + 941))+$((Y + 494))" +repage -colorspace gray \
    -threshold 40% -negate -format "%[fx:round(mean*w*h)]" info:)" -gt 5 ]; then
    xdotool mousemove $((X + 946)) $((Y + 499)) click 1
    sleep 0.5
  fi
  xdotool mousemove 788 724 click 1
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$1"
  shot "$4"
  xdotool key Return
  wait_idle 30
  [ -z "$(other_window Import)" ] || fail "the Import dialog stayed open"
  question="$(other_window)"
  if [ -n "$question" ]; then
    press_in "$question" alt+n
    wait_idle
  fi
  [ -z "$(other_window)" ] || fail "the import of $1 showed a further message"
  xdotool mousemove $(($2 - 100)) $(($3 - 100)) sleep 0.3 mousemove "$2" "$3"
  sleep 0.5
  xdotool click 1
  wait_idle
}
# The figure of an Object bar box at "X Y": its text selected with a
# triple click, read from the X primary selection.
bar_figure() {
  # (the selection emptied first: a box that does not take the click
  # leaves nothing to read)
  xclip -selection primary -i </dev/null >/dev/null 2>&1
  xdotool mousemove "$1" "$2" click --repeat 3 --delay 80 1
  sleep 0.5
  timeout 5 xclip -selection primary -o 2>/dev/null || true
}

# The logo's ink as the file holds it: 1785 by 1000 points, in mm.
ink_w=629.7
ink_h=352.8
# The Object bar's Height, Width and X boxes (the bar of a selected group,
# above the view).
height_box="147 57"
width_box="248 57"
x_box="441 57"
# The selected logo's size read from the bar: fails unless it is the ink's
# within 0.5 mm.
size_is_ink() {
  local bw bh
  # shellcheck disable=SC2086
  bh="$(bar_figure $height_box)"
  # shellcheck disable=SC2086
  bw="$(bar_figure $width_box)"
  echo "$1 on the Object bar: $bw x $bh mm (the ink $ink_w x $ink_h)"
  awk -v w="$bw" -v h="$bh" -v W="$ink_w" -v H="$ink_h" \
    'BEGIN { exit !(w != "" && h != "" && w - W < 0.5 && W - w < 0.5 && h - H < 0.5 && H - h < 0.5) }' ||
    fail "$1 did not land at its size"
}

start
import_logo "$work/logo.pdf" 400 600 1-import.png
menu v a
park_shot 1-pdf.png
read -r rw rh rx ry <<<"$(view_box_of "$out/1-pdf.png" "rgb(200,30,40)")"
echo "red ${rw}x${rh} at $rx,$ry"
[ "${rw:-0}" -gt 50 ] || fail "the PDF logo's red does not show"
xdotool mousemove $((rx + rw / 4)) $((ry + rh / 2)) click 1
wait_idle
park_shot 1-selected.png
size_is_ink "the PDF logo"
# Moved aside by its X, typed on the bar.
# shellcheck disable=SC2086
xdotool mousemove $x_box click --repeat 3 --delay 80 1
xdotool type --delay 50 "1000"
xdotool key Return
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 1-moved.png
# The group's handles (black squares) went with it, and the bar's X box
# shows where it now is.
black_in_view() {
  convert "$1" -crop 1250x740+90+170 +repage -fx "(r+g+b<0.1)" -format "%[fx:round(mean*w*h)]" info:
}
handles_left="$(black_in_view "$out/1-moved.png")"
handles_before="$(black_in_view "$out/1-selected.png")"
# shellcheck disable=SC2086
moved_x="$(bar_figure $x_box)"
echo "handle pixels in the view: $handles_before, after the move $handles_left; X on the bar: $moved_x"
[ "$handles_before" -gt 100 ] || fail "the selected logo shows no handles"
[ "$handles_left" -lt 20 ] || fail "the logo's handles stayed where it was"
awk -v x="$moved_x" 'BEGIN { exit !(x != "" && x - 1000 < 0.05 && 1000 - x < 0.05) }' ||
  fail "the Group bar's X does not show the moved logo's place"

import_logo "$work/logo.eps" 400 600 2-import.png
menu v a
xdotool mousemove 1200 900 click 1
wait_idle
park_shot 2-eps.png
# Two logos now: the EPS one at the left.
convert "$out/2-eps.png" -crop 1300x790+70+135 +repage -fx "(r>0.7&&g<0.2&&b<0.25)" \
  -scale '1300x1!' -threshold 0 txt:- >"$work/columns.txt"
logos="$(awk -F'[,:]' 'NR > 1 { lit = ($0 ~ /#FFFFFF|white|gray\(255\)/) }
  NR > 1 && lit { if (!on) n++; on = 1 } NR > 1 && !lit { on = 0 } END { print n + 0 }' "$work/columns.txt")"
echo "red logos on the page: $logos"
[ "$logos" -eq 2 ] || fail "the EPS logo does not show beside the PDF one"
# The EPS logo's box: the red and blue of the left half of the view.
convert "$out/2-eps.png" -crop 600x700+100+150 +repage -fx "(r>0.7&&g<0.2&&b<0.25)||(b>0.5&&r<0.5)" \
  -format "%@\n" info: | sed 's/[x+]/ /g' >"$work/eps-box.txt"
read -r ew eh ex ey <"$work/eps-box.txt"
ex=$((ex + 100))
ey=$((ey + 150))
echo "the EPS logo: ${ew}x${eh} at $ex,$ey"
# Its pieces (the lobes at a fifth and at two fifths across, the bar at
# nine tenths) taken with a click and Shift+clicks.
xdotool mousemove $((ex + ew / 5)) $((ey + eh / 3)) click 1
wait_idle
for at in 40 90; do
  xdotool mousemove $((ex + ew * at / 100)) $((ey + eh / 3)) keydown shift click 1 keyup shift
  wait_idle
done
xdotool mousemove 1500 950
wait_idle
shot 2-selected.png
size_is_ink "the EPS logo"

# Weld: the two red lobes, a click and a Shift+click, Arrange | Weld.
xdotool mousemove 1200 900 click 1
wait_idle
xdotool mousemove $((ex + ew * 8 / 100)) $((ey + eh * 35 / 100)) click 1
wait_idle
xdotool mousemove $((ex + ew * 47 / 100)) $((ey + eh * 35 / 100)) keydown shift click 1 keyup shift
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 3-lobes.png
menu a w
xdotool mousemove 1500 950
wait_idle
shot 3-welded.png
# shellcheck disable=SC2086
welded_w="$(bar_figure $width_box)"
echo "the weld's width on the Object bar: $welded_w mm (the lobes span 342.2 mm)"
awk -v w="$welded_w" 'BEGIN { exit !(w != "" && w - 342.2 < 0.5 && 342.2 - w < 0.5) }' ||
  fail "the weld is not the two lobes' outline"
read -r ww wh wx wy <<<"$(view_box_of "$out/3-welded.png" "rgb(200,30,40)")"
echo "the weld: ${ww}x${wh} at $wx,$wy"

# The outline tool (the Effects toolbar's Offset) on the weld: 30 mm typed
# into the Outline bar's box, Done.
show_effects_toolbar 4-toolbar.png
xdotool mousemove 126 124 click 1
wait_idle
shot 4-tool.png
xdotool mousemove 76 57 click --repeat 3 --delay 80 1
sleep 0.3
xdotool key --delay 100 ctrl+a 3 0
wait_idle
xdotool mousemove 1222 57 click 1
wait_idle 30
xdotool mousemove 1200 900 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 4-outline.png
# The red of the left logo (the weld and its outline behind it, in the
# weld's colour) against the weld's alone.
left_red() {
  convert "$1" -crop 600x700+100+150 +repage -fx "(r>0.7&&g<0.2&&b<0.25)" -format "%@\n" info: |
    sed 's/[x+]/ /g'
}
read -r ww wh _ _ <<<"$(left_red "$out/3-welded.png")"
read -r ow oh ox oy <<<"$(left_red "$out/4-outline.png")"
ox=$((ox + 100))
oy=$((oy + 150))
echo "the weld ${ww}x${wh}; with its outline ${ow}x${oh} at $ox,$oy"
[ "$ow" -gt $((ww + 10)) ] && [ "$oh" -gt $((wh + 10)) ] || fail "no outline round the weld"

# LED Channel on the weld (a click inside it: it lies in front of its
# outline), then LEDize (LED | Convert directly to LED) on it: its modules.
read -r ww wh wx wy <<<"$(left_red "$out/3-welded.png")"
read -r ww wh wx wy <<<"$(left_red "$out/4-outline.png")"
wx=$((ox + (ow - ww) / 2))
wy=$((oy + (oh - wh) / 2))
weld_box="$((ww + 40)) $((wh + 40)) $((wx - 20)) $((wy - 20))"
xdotool mousemove $((ox + ow / 4)) $((oy + oh / 2)) click 1
wait_idle
menu l h
wait_idle
xdotool mousemove 1200 900 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle 60
shot 5-channel.png
# shellcheck disable=SC2086
channel="$(differing "$out/4-outline.png" "$out/5-channel.png" $weld_box)"
echo "pixels LED Channel changed on the weld: $channel"
[ "$channel" -gt 500 ] || fail "LED Channel changed nothing on the weld"
xdotool mousemove $((ox + ow / 4)) $((oy + oh / 2)) click 1
wait_idle
menu l c
wait_idle
[ -z "$(other_window)" ] || fail "LEDize answered with a message"
xdotool mousemove 1200 900 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle 60
shot 6-ledized.png
# shellcheck disable=SC2086
drawn="$(differing "$out/5-channel.png" "$out/6-ledized.png" $weld_box)"
# The Summary pane lists the modules' runs.
listed_before="$(text_rows "$out/5-channel.png" 160 370 1412 125 | wc -l)"
listed="$(text_rows "$out/6-ledized.png" 160 370 1412 125 | wc -l)"
echo "pixels LEDize changed on the weld: $drawn; Summary rows: $listed_before, then $listed"
[ "$listed" -gt 3 ] || fail "the Summary lists no modules of the weld after LEDize"

# File | Export as DXF (the whole layout: nothing selected): ezdxf reads it
# and finds an outline for each of the layout's: the PDF logo's two lobes
# and bar, the EPS logo's weld, its outline and its bar.
export_file "$work/logo.dxf" 7-dxf.png
park_shot 7-exported.png
/usr/bin/python3 - "$work/logo.dxf" <<'PY' >"$work/dxf.txt" || { cat "$work/dxf.txt"; fail "ezdxf does not accept the exported DXF"; }
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
kinds = {}
for e in doc.modelspace():
    key = (e.dxftype(), e.dxf.layer)
    kinds[key] = kinds.get(key, 0) + 1
print("ezdxf:", len(auditor.errors), "errors,", kinds)
sys.exit(1 if auditor.errors or kinds.get(("POLYLINE", "Channel"), 0) < 6 else 0)
PY
cat "$work/dxf.txt"

# File | Export as EPS of the PDF logo (selected: "Selection Only" ticked
# as it comes); Ghostscript draws it, and each colour region (a lobe, the
# bar's light and deep ends) is within 10 of the source's as pdftoppm
# draws it.
read -r pw ph px py <<<"$(convert "$out/7-exported.png" -crop 600x700+700+150 +repage \
  -fx "(r>0.7&&g<0.2&&b<0.25)" -format "%@\n" info: | sed 's/[x+]/ /g')"
xdotool mousemove $((700 + px + pw / 4)) $((150 + py + ph / 2)) click 1
wait_idle
export_file "$work/logo-out.eps" 8-eps.png
read -r x0 y0 x1 y1 <<<"$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox "$work/logo-out.eps" 2>&1 |
  sed -n 's/^%%HiResBoundingBox: //p' | head -1)"
[ -n "${y1:-}" ] || fail "Ghostscript finds no ink in the exported EPS"
echo "the EPS's ink: $x0 $y0 $x1 $y1 points"
cp "$work/logo-out.eps" "$out/logo-out.eps"
# Drawn over its ink's box at 20 dpi.
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r20 \
  -g"$(awk -v a="$x0" -v b="$x1" -v c="$y0" -v d="$y1" 'BEGIN { printf "%dx%d", (b - a) * 20 / 72 + 2, (d - c) * 20 / 72 + 2 }')" \
  -sOutputFile="$out/8-eps-drawn.png" -c "<</Install {$(awk -v a="$x0" -v b="$y0" \
  'BEGIN { printf "%f %f", 1 - a, 1 - b }') translate}>> setpagedevice" -f "$work/logo-out.eps" ||
  fail "Ghostscript cannot draw the exported EPS"
pdftoppm -r 20 -png -singlefile "$work/logo.pdf" "$work/source"
colour_at() {
  convert "$1" -fuzz 10% -trim +repage -resize '200x112!' -crop "4x4+$2+$3" +repage \
    -format "%[fx:round(255*mean.r)] %[fx:round(255*mean.g)] %[fx:round(255*mean.b)]" info:
}
# Over the ink (lobes from 16.5 to 113.5 points of 195 across, the bar from
# 140): a lobe's middle, the bar's light and deep ends.
for place in "lobe 30 38" "light 148 60" "deep 190 60"; do
  read -r name x y <<<"$place"
  read -r r0 g0 b0 <<<"$(colour_at "$work/source.png" "$x" "$y")"
  read -r r1 g1 b1 <<<"$(colour_at "$out/8-eps-drawn.png" "$x" "$y")"
  echo "$name: source $r0,$g0,$b0, export $r1,$g1,$b1"
  for d in $((r1 - r0)) $((g1 - g0)) $((b1 - b0)); do
    [ "${d#-}" -le 10 ] || fail "the exported logo's $name is not the source's colour"
  done
done
# The last picture against the journey's kept one.
expect_like_kept "$out/8-eps-drawn.png" "$(dirname "${BASH_SOURCE[0]}")/journey-logo/reference.png" 200
exit_without_saving
echo "screenshots in $out"
