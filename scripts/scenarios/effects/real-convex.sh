#!/usr/bin/env bash
# The real convex and the 3D object on the letter "O" of
# "tests/fixtures/editor/letter-o.lm" (a copy), reached through their rows
# of the Tools menu (chosen by their text):
#   2-convex.png   Tools | Real Convex: its bar ("Width", "Remove"), the
#                  letter drawn as one rounded surface, shaded from its lit
#                  rim to its dark one, over the whole of the flat letter
#                  with no light seam along the middle of the ring, where
#                  the surface meets itself
#   3-light.png    a drag in the view moves the light: the shading and the
#                  bar's light figures change
#   4-done.png     Done: the layout tool's bar again, the letter still round
#   5-undone.png   Ctrl+Z: the letter flat again; 6-redone.png Ctrl+Y: round
#   7-reopened.png saved with Ctrl+S and opened again: drawn as before
#   9-removed.png  on a fresh copy, Real Convex and the bar's Remove: flat
#   10-object.png  Tools | 3D Object: its bar ("Depth", no "Width"), the
#                  letter drawn as a solid in perspective
#   11-light-wheel.png  L, then a Ctrl+Shift wheel notch: the wheel is on
#                  the light and nothing seen moves; 12-camera-wheel.png
#                  Shift+E, then the same notch: the camera moves away
# Fails when the convex letter is not drawn (it was left out of the
# picture), is drawn flat, shows the page through a seam where its surface
# meets itself, or comes back otherwise from the file.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_letter_o_selected 1-selected.png
# The flat letter's pixels (its one colour) and their box.
read -r fw fh fx fy < <(area_of "$out/1-selected.png" "$fill")
echo "the flat letter: ${fw}x${fh} at $fx,$fy"
[ "$fw" -gt 100 ] || fail "no letter in the view"
bw=$((fw + 20)) bh=$((fh + 20)) bx=$((fx - 10)) by=$((fy - 10))
box="${bw}x${bh}+${bx}+${by}"
# Pixels of the box that are not the page's white, and colours in it.
inked() { convert "$1" -crop "$box" +repage -fuzz 6% -fill black -opaque white -fill white +opaque black -format "%[fx:int(mean*w*h+0.5)]" info:; }
colours() { convert "$1" -crop "$box" +repage -format "%k" info:; }
flat_ink="$(inked "$out/1-selected.png")"
# The light pixels of a screenshot well inside the flat letter (its pixels
# eroded by three): where the convex surface left the page showing.
convert "$out/1-selected.png" -fuzz 8% -fill black +opaque "$fill" -fill white -opaque "$fill" \
  -morphology Erode Disk:3 "$work/inner.png"
seam() {
  convert "$1" -fuzz 12% -fill white -opaque white -fill black +opaque white "$work/light.png"
  convert "$work/inner.png" "$work/light.png" -compose multiply -composite \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}
flat_colours="$(colours "$out/1-selected.png")"

choose_menu_row t "Real Convex"
park_shot 2-convex.png
words="$(bitmap_bar_words "$out/2-convex.png")"
expect_words "$words" "Width" "the Real Convex bar"
ink="$(inked "$out/2-convex.png")"
shaded="$(colours "$out/2-convex.png")"
echo "letter pixels: flat $flat_ink, convex $ink; colours flat $flat_colours, convex $shaded"
[ "$ink" -gt $((flat_ink * 6 / 10)) ] || fail "the convex letter is not drawn"
[ "$shaded" -gt $((flat_colours + 40)) ] || fail "the convex letter is not shaded"
open_pixels="$(seam "$out/2-convex.png")"
echo "light pixels inside the convex letter: $open_pixels"
[ "$open_pixels" -eq 0 ] || fail "the page shows through the convex letter ($open_pixels pixels)"

# A drag in the view moves the light: other shading, other light figures.
xdotool mousemove 500 300 mousedown 1 mousemove 530 330 mousemove 560 360 mouseup 1
wait_idle
park_shot 3-light.png
lit="$(differing "$out/2-convex.png" "$out/3-light.png" $bw $bh $bx $by)"
echo "the light's drag changed $lit pixels of the letter"
[ "$lit" -gt 300 ] || fail "the drag did not move the light"
[ "$(bitmap_bar_words "$out/3-light.png")" != "$words" ] || fail "the bar kept the old light"

click_bar_done "$out/3-light.png"
park_shot 4-done.png
[ "$(differing "$out/3-light.png" "$out/4-done.png" 1300 30 0 42)" -gt 500 ] || fail "Done left the Real Convex bar"
[ "$(colours "$out/4-done.png")" -gt $((flat_colours + 40)) ] || fail "leaving the tool took the convex away"

xdotool key --window "$window" ctrl+z
wait_idle
shot 5-undone.png
[ "$(colours "$out/5-undone.png")" -lt $((flat_colours + 20)) ] || fail "Ctrl+Z left the convex"
xdotool key --window "$window" ctrl+y
wait_idle
shot 6-redone.png
[ "$(colours "$out/6-redone.png")" -gt $((flat_colours + 40)) ] || fail "Ctrl+Y did not bring the convex back"

# Saved and opened again: the same rounded letter.
press_in "$window" ctrl+s
wait_idle 30
grep -q "" "$layout" || fail "the layout was not saved"
# (the reopened view has no selection, so no Object bar: the letter's box
# lies otherwise; its colours are counted in the view's middle)
exit_without_saving
start "$layout"
shot 7-reopened.png
reopened="$(convert "$out/7-reopened.png" -crop 1290x700+75+135 +repage -format "%k" info:)"
echo "colours in the reopened view: $reopened"
[ "$reopened" -gt $((flat_colours + 40)) ] || fail "the convex was not kept in the file"

# On a fresh copy: the convex taken off with the bar's Remove, then the
# 3D object.
exit_without_saving
open_letter_o_selected 8-fresh.png
choose_menu_row t "Real Convex"
park_shot 8-convex-again.png
click_bar_word "$out/8-convex-again.png" Remove
park_shot 9-removed.png
[ "$(colours "$out/9-removed.png")" -lt $((flat_colours + 20)) ] || fail "Remove left the convex"
select_ring
choose_menu_row t "3D Object"
park_shot 10-object.png
object_words="$(bitmap_bar_words "$out/10-object.png")"
expect_words "$object_words" "Depth" "the 3D Object bar"
! grep -qF "Width" <<<"$object_words" || fail "the 3D Object bar shows the convex's width"
[ "$(differing "$out/9-removed.png" "$out/10-object.png" $bw $bh $bx $by)" -gt 300 ] ||
  fail "the 3D object changed nothing on the letter"

# The 3D tools' keys: the 3D object starts with the wheel on its camera;
# L gives the wheel to the light, where a Ctrl+Shift notch raises the light
# a tenth (nothing the eye sees moves); Shift+E gives it back to the
# camera, which the same notch moves away.
shift_notch() {
  xdotool mousemove $((fx + fw / 2)) $((fy + fh / 2)) keydown ctrl keydown shift click 4 \
    keyup shift keyup ctrl
  sleep 0.3
  xdotool mousemove 1500 950
}
xdotool key l
shift_notch
shot 11-light-wheel.png
[ "$(differing "$out/10-object.png" "$out/11-light-wheel.png" $bw $bh $bx $by)" -lt 50 ] ||
  fail "after L a Ctrl+Shift wheel notch moved the 3D object's camera"
xdotool key shift+e
shift_notch
shot 12-camera-wheel.png
[ "$(differing "$out/11-light-wheel.png" "$out/12-camera-wheel.png" $bw $bh $bx $by)" -gt 300 ] ||
  fail "after Shift+E a Ctrl+Shift wheel notch did not move the camera"

exit_without_saving
echo "screenshots in $out"
