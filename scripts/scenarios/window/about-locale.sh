#!/usr/bin/env bash
# Help | About, as a user asks which program and version this is, then the
# locale of the number display chosen from Tools | Language:
#   0-start.png    the program on "data/layouts/Sample.lm"
#   1-about.png    Help | About Lumaform...: the product's box over the
#                  middle of the frame, its picture and notice lines
#   2-closed.png   Escape: the box is gone
#   3-picked.png   the sample's L clicked: the Object bar's X with a point
#   4-locales.png  Tools | Language | Set Locale...: the list of locales,
#                  the row of the current one selected, the texts below it
#                  blank
#   5-french.png   "French: France" typed into the list: its decimal
#                  separator "," below the list
#   6-applied.png  OK: the dialog is gone
#   7-typed.png    a length typed into the Object bar's X: shown with ","
# Fails when no box comes, when it does not show the product's picture or
# its notice lines, or when Escape leaves it open; when the locale dialog
# lists fewer than ten locales, shows no comma for the French locale or
# stays open after OK; when the X box shows the typed length without the
# comma.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
sample="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$sample"
start "$sample"
shot 0-start.png
before="$(visible_windows)"
menu h a
shot 1-about.png
[ "$(visible_windows)" -gt "$before" ] || fail "Help | About opened no window"
# The box: the window of the picture's size, centred on the frame.
read -r bw bh < <(identify -format "%w %h\n" "$here/resources/images/zumalsplash.png")
box=""
for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
  read -r gx gy gw gh < <(xdotool getwindowgeometry --shell "$w" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
  if [ "$gw" = "$bw" ] && [ "$gh" = "$bh" ]; then box="$gx $gy"; fi
done
[ -n "$box" ] || fail "no window of the picture's size ${bw}x${bh}"
read -r bx by <<<"$box"
echo "the box: ${bw}x${bh} at $bx,$by"
{ [ $((bx + bw / 2)) -ge 790 ] && [ $((bx + bw / 2)) -le 810 ]; } || fail "the box is not centred across the frame"
# Its upper band is the product's picture (a tenth of its pixels may differ
# where the glows are blended otherwise).
convert "$out/1-about.png" -crop "${bw}x100+${bx}+${by}" +repage "$work/band.png"
convert "$here/resources/images/zumalsplash.png" -crop "${bw}x100+0+0" +repage "$work/picture.png"
expect_pixels "$(compare -metric AE -fuzz 6% "$work/band.png" "$work/picture.png" null: 2>&1 || true)" -lt 4600 \
  "pixels of the box's upper band that differ from the picture" "the box does not show the product's picture"
# Below it, the notice lines: dark text on the light panel.
text="$(convert "$out/1-about.png" -crop "300x60+$((bx + 60))+$((by + 150))" +repage \
  -colorspace Gray -threshold 70% -negate -format "%[fx:int(mean*w*h)]" info:)"
echo "dark pixels of the notice lines: $text"
[ "$text" -gt 300 ] || fail "the box shows no notice lines ($text dark pixels)"

xdotool key Escape
shot 2-closed.png
[ "$(visible_windows)" -eq "$before" ] || fail "Escape left the box open"

# The X box of the Object bar and the height of its text's ink: a comma
# reaches below the digits' baseline, a point does not.
x_box="56 22 412 45"
ink_height() {
  local w h x y
  read -r w h x y <<<"$x_box"
  convert "$out/$1" -crop "$((w - 6))x$((h - 6))+$((x + 3))+$((y + 3))" +repage \
    -colorspace Gray -threshold 60% -negate -trim -format "%h" info:
}
find_l "$out/0-start.png"
xdotool mousemove $((70 + x + hit)) $((70 + row)) click 1
wait_idle
park_shot 3-picked.png
point_height="$(ink_height 3-picked.png)"
echo "the X box's ink with a point: $point_height pixels high"

# Tools | Language (the seventh item, after the two tools below Font Layout...) | Set Locale...
# (its mnemonic).
menu t Down Down Down Down Down Down Down Right l
await_window_at dialog "Set Locale" "Tools | Language | Set Locale... opened no dialog"
shot 4-locales.png
# Its rows: the bands of text lines in the list.
rows="$(convert "$out/4-locales.png" -crop "420x230+$((dx + 14))+$((dy + 14))" +repage \
  -colorspace Gray -threshold 60% -negate -scale '1x!' txt:- |
  awk -F'[,: ()]+' 'NR > 1 { ink = ($3 + 0 > 0) }
    NR > 1 && ink && !inside { inside = 1; n++ }
    NR > 1 && !ink { inside = 0 }
    END { print n + 0 }')"
echo "rows of the locale list: $rows"
[ "$rows" -ge 10 ] || fail "the locale list shows $rows rows"
# The decimal separator's static, blank until a row is chosen.
decimal="50x22+$((dx + 79))+$((dy + 264))"
# The dark pixels of the static, and the width and height of their box.
ink() {
  local n
  convert "$out/$1" -crop "$decimal" +repage -colorspace Gray -threshold 60% -negate \
    "$work/static.png"
  n="$(convert "$work/static.png" -format "%[fx:int(mean*w*h)]" info:)"
  if [ "$n" -eq 0 ]; then
    echo "0 0 0"
  else
    echo "$n $(convert "$work/static.png" -trim -format "%w %h" info:)"
  fi
}
read -r blank _ _ < <(ink 4-locales.png)
[ "$blank" -eq 0 ] || fail "the decimal separator shows before a row is chosen"
# The list has the focus: typing a row's start selects it.
xdotool type --delay 60 "French: Fr"
shot 5-french.png
read -r dots gw gh < <(ink 5-french.png)
echo "the decimal separator: $dots dark pixels, ${gw}x${gh}"
# A comma is taller than it is wide; a point is not.
{ [ "$dots" -gt 0 ] && [ "$gh" -gt "$gw" ]; } ||
  fail "the French locale's decimal separator is no comma (${gw}x${gh})"
click_in_window "$dx" "$dy" 334 276
shot 6-applied.png
await_closed "Set Locale" "OK left the locale dialog open"

# A length typed into the X box: the box shows it with the comma.
read -r w h x y <<<"$x_box"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 3 1
sleep 0.5
xdotool key ctrl+a type "3,5"
xdotool key Return
wait_idle
# Tab on to the Y box, so that the X box shows its text unselected.
xdotool key Tab
sleep 0.5
park_shot 7-typed.png
comma_height="$(ink_height 7-typed.png)"
echo "the X box's ink with the comma: $comma_height pixels high"
[ "$comma_height" -gt "$point_height" ] || fail "the typed length shows no comma"

exit_without_saving
echo "screenshots in $out"
