#!/usr/bin/env bash
# The tiling levels of an image fill, drawn as the layout gives them:
#   1-saved.png   the shipped "Sample.lm" saved as a layout database
#                 through File | Save As
#   2-bricks.png  the database opened again with its letters filled with
#                 the library's "Red Brick" picture (the fill written into
#                 the database with sqlite3, as another program would):
#                 red bricks
#   3-hue.png     the same layout with the fill's hue level at 180, opened
#                 through File | Open: the bricks are drawn with their hue
#                 turned half round, blue-green where they were red
# Fails when the plain fill shows no red bricks, or when the levelled fill
# keeps them red.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

cp "$here/data/layouts/Sample.lm" "$work/Sample.lm"
start "$work/Sample.lm"
menu f a
dialog="$(await_window "Save As")"
[ -n "$dialog" ] || fail "File | Save As opened no dialog"
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$work/bricks.kvq"
xdotool key Return
await_closed "Save As" "the Save As dialog stayed open"
await_file "$work/bricks.kvq" "Save As wrote no bricks.kvq"
shot 1-saved.png
xdotool windowfocus --sync "$window" 2>/dev/null || true
menu f x
wait_end

# Every graphic of the layout filled with the library's red bricks (image
# fill, kind 12 with the image-fill option 0x4), at the hue level given.
fill_with_bricks() {
  sqlite3 "$1" "
    UPDATE Graphics SET GradType = 12, Flags5 = Flags5 | 4;
    DELETE FROM Effects;
    INSERT INTO Effects (_GraphicID, _LayoutID, Revision, TilingFlags, TilingScale, TilingAdjust,
                         TilingShiftX, TilingShiftY, TilingLevelAdjust, TilingLevelCont,
                         TilingLevelSat, TilingLevelHue, TilingImageFileName, TilingFolder)
      SELECT _ID, _LayoutID, Revision, 0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, $2,
             'Red Brick.png', 'Brick' FROM Graphics;" || fail "sqlite3 could not fill $1"
}
cp "$work/bricks.kvq" "$work/hue.kvq"
fill_with_bricks "$work/bricks.kvq" 0
fill_with_bricks "$work/hue.kvq" 180

# Pixels of the view (1300 x 700 below the bars) clearly red (red above
# both others by 60) and clearly blue-green (blue and green both above
# red by 30).
reddish() {
  convert "$1" -crop 1300x700+70+130 +repage -fx "(r - max(g, b)) > 0.235 ? 1 : 0" \
    -format "%[fx:round(mean*w*h)]" info:
}
bluish() {
  convert "$1" -crop 1300x700+70+130 +repage -fx "(min(g, b) - r) > 0.118 ? 1 : 0" \
    -format "%[fx:round(mean*w*h)]" info:
}

start "$work/bricks.kvq"
shot 2-bricks.png
red="$(reddish "$out/2-bricks.png")"
blue="$(bluish "$out/2-bricks.png")"
echo "bricks: $red red pixels, $blue blue-green"
[ "$red" -gt 2000 ] || fail "the letters show no red bricks"

menu f o
dialog="$(await_window "Open File")"
[ -n "$dialog" ] || fail "File | Open showed no dialog"
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$work/hue.kvq"
xdotool key Return
for _ in $(seq 1 20); do
  case "$(xdotool getwindowname "$window" 2>/dev/null)" in "hue.kvq - "*) break ;; esac
  sleep 0.5
done
wait_idle 30
shot 3-hue.png
red2="$(reddish "$out/3-hue.png")"
blue2="$(bluish "$out/3-hue.png")"
echo "hue 180: $red2 red pixels, $blue2 blue-green"
[ "$blue2" -gt $((red / 2)) ] || fail "the hue level left the bricks' colours as they were"
[ "$red2" -lt $((red / 10)) ] || fail "the bricks stayed red with the hue level at 180"
exit_without_saving
echo "screenshots in $out"
