#!/usr/bin/env bash
# A click on the name label of an LED letter names the letter
# ("tests/fixtures/led/letter-o-modules.lm", a copy: the O filled with four
# modules by hand, its label "O : ... mods/m²" above it):
#   1-start.png   the layout as opened
#   2-dialog.png  a click on the label: the dialog "Letter Name" below it
#   3-named.png   "B" typed and Enter: the label reads "B : ..."
#   4-undo.png    Ctrl+Z: the label reads "O : ..." again
# The label after the rename is compared with a kept picture
# (letter-name/named.png); after Undo it is the label of 1-start.png again.
# Fails when the dialog does not open, when the label keeps the old name or
# when Undo does not give it back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/letter-name"
layout="$work/letter-o-modules.lm"
cp "$here/tests/fixtures/led/letter-o-modules.lm" "$layout"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"

start "$layout"
xdotool mousemove 1500 900
shot 1-start.png
# The label is the black of the page (its frame and text) inside the
# page's dotted border: "W H X Y" in screen pixels.
label_box() {
  convert "$1" -crop 1260x610+85+200 +repage -fuzz 8% -fill white +opaque black -negate \
    -format "%@\n" info: | sed 's/[x+]/ /g' | {
    read -r w h x y
    echo "$w $h $((x + 85)) $((y + 200))"
  }
}
read -r w h x y < <(label_box "$out/1-start.png")
echo "the label: ${w}x${h} at $x,$y"
[ "$w" -gt 60 ] && [ "$h" -gt 20 ] && [ "$h" -lt 60 ] || fail "no name label on the screen"
label="$((w + 60)) $((h + 10)) $((x - 30)) $((y - 5))"

xdotool mousemove $((x + w / 2)) $((y + h / 2))
sleep 1
xdotool click 1
dialog="$(await_window "^Letter Name$")"
[ -n "$dialog" ] || fail "no dialog \"Letter Name\" after the click on the label"
# The name edit has the focus with the old name selected.
sleep 0.5
# (Without a window manager the keys go to the window under the pointer.)
xdotool mousemove $((x + 40)) $((y + h + 30))
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 80 "B"
shot 2-dialog.png
press_in "$dialog" Return
await_closed "^Letter Name$" "the dialog stayed open after Enter"
xdotool mousemove 1500 900
shot 3-named.png
expect_pixels "$(differing "$out/1-start.png" "$out/3-named.png" $label)" -gt 20 \
  "pixels of the label that the new name changed" "the label did not change with the name"
expect_pixels "$(differs_from_kept "$out/3-named.png" "$kept/named.png" $label)" -le 60 \
  "pixels that differ from the kept picture" "the label differs from the kept picture"

xdotool key --window "$window" ctrl+z
wait_idle
xdotool mousemove 1500 901
shot 4-undo.png
expect_pixels "$(differing "$out/1-start.png" "$out/4-undo.png" $label)" -le 10 \
  "pixels of the label that differ from the start after Undo" "Undo did not give the old name back"
exit_without_saving
echo "screenshots in $out"
