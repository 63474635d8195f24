#!/usr/bin/env bash
# Help | About, as a user asks which program and version this is:
#   0-start.png   the program on an empty layout
#   1-about.png   Help | About Lumaform...: the product's box over the
#                 middle of the frame, its picture and notice lines
#   2-closed.png  Escape: the box is gone
# Fails when no box comes, when it does not show the product's picture or
# its notice lines, or when Escape leaves it open.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start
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
n="$(compare -metric AE -fuzz 6% "$work/band.png" "$work/picture.png" null: 2>&1 || true)"
echo "pixels of the box's upper band that differ from the picture: $n"
[ "$n" -lt 4600 ] || fail "the box does not show the product's picture ($n pixels)"
# Below it, the notice lines: dark text on the light panel.
text="$(convert "$out/1-about.png" -crop "300x60+$((bx + 60))+$((by + 150))" +repage \
  -colorspace Gray -threshold 70% -negate -format "%[fx:int(mean*w*h)]" info:)"
echo "dark pixels of the notice lines: $text"
[ "$text" -gt 300 ] || fail "the box shows no notice lines ($text dark pixels)"

xdotool key Escape
sleep 1
shot 2-closed.png
[ "$(visible_windows)" -eq "$before" ] || fail "Escape left the box open"
exit_without_saving
echo "screenshots in $out"
