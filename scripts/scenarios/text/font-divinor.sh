#!/usr/bin/env bash
# The Font Divinor on a photographed sign, with real mouse and keys: a
# picture of "SALE" set in Liberation Sans (a TrueType font the font list
# offers) imported, placed and selected:
#   1-bitmap-bar.png  the bitmap bar of the selected picture
#   2-tool.png        its Font Divinor button: the Font Divinor bar
#   3-boxed.png       the "S" and the "A" boxed and typed
#   4-dialog.png      Enter: the progress window "Font Divinor" with its best
#                     matches
#   5-placed.png      Close: the amber outlines of "S" and "A" in the font
#                     found set over the picture's first two letters
# The program runs in the developer mode and Debug > Tests >
# ID_DEBUG_DBCONNECT connects its trace to a listener of the scenario on the
# loopback ports it sends to; the search's trace line "1st matching font: "
# names the font of the data set the picture was set in ("Luma Sans", made
# from Liberation Sans) or Liberation Sans itself.
# Fails when the button starts no tool, when no progress window comes or it
# lists no match, or when Close places no amber outlines over the picture.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
photo="$work/sale.png"
convert -size 1600x500 xc:white -font "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf" \
  -pointsize 340 -fill black -annotate +60+380 "SALE" -units PixelsPerInch -density 150 \
  "PNG32:$photo"
click_x=500
click_y=500

# The listener of the trace (10404) and of the second channel (10405).
trace="$work/trace.txt"
python3 - "$trace" >"$work/listener.out" 2>&1 <<'PY' &
import selectors, socket, sys
out = open(sys.argv[1], "ab", buffering=0)
sel = selectors.DefaultSelector()
for port in (10404, 10405):
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", port))
    s.listen(4)
    sel.register(s, selectors.EVENT_READ, None)
print("listening", flush=True)
while True:
    for key, _ in sel.select():
        if key.data is None:
            c, _ = key.fileobj.accept()
            sel.register(c, selectors.EVENT_READ, "client")
        else:
            data = key.fileobj.recv(65536)
            if not data:
                sel.unregister(key.fileobj)
                key.fileobj.close()
            else:
                out.write(data)
PY
listener=$!
trap 'kill "$listener" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 1 50); do
  grep -q listening "$work/listener.out" 2>/dev/null && break
  kill -0 "$listener" 2>/dev/null || fail "the trace listener did not start: $(cat "$work/listener.out")"
  sleep 0.1
done

export LUMAFORM_DEVELOPER_MODE=1
start
# Debug > Tests (the seventh row) > ID_DEBUG_DBCONNECT (two Up from its first).
menu d Down Down Down Down Down Down Down Right Up Up Return
import_picture_selected "$photo" "$click_x" "$click_y"
# View > Zoom Object: the picture fills the view.
menu v o
sleep 1
xdotool mousemove 1500 950
wait_idle 30
shot 1-bitmap-bar.png
# The bitmap bar's "Font Divinor" button, found by its text (the developer
# mode's buttons stand before it).
convert "$out/1-bitmap-bar.png" -crop 1600x30+0+42 +repage -resize 200% "$work/bar.png"
read -r bx by < <(tesseract "$work/bar.png" - --psm 6 tsv 2>/dev/null | awk -F'\t' '
  $12 == "Font" { fx = $7 } $12 == "Divinor" && fx { print int((fx + $7 + $9) / 4), 42 + int(($8 + $10 / 2) / 2); exit }')
[ -n "${bx:-}" ] || fail "the bitmap bar shows no \"Font Divinor\" button"
echo "the Font Divinor button at $bx,$by"
xdotool mousemove "$bx" "$by" click 1
sleep 1
xdotool mousemove 1500 950
wait_idle 30
shot 2-tool.png

# The letters as the view shows them: the black pixels inside the page.
# (Cut below the ruler: its ticks are dark too.)
convert "$out/2-tool.png" -crop 1150x680+150+160 +repage -colorspace gray -threshold 50% \
  -negate "$work/ink.png"
read -r iw ih ix iy < <(convert "$work/ink.png" -format "%@\n" info: | sed 's/[x+]/ /g')
iy=$((iy + 20))
echo "the picture's letters: ${iw}x${ih} at $ix,$iy in the view"
[ "$iw" -gt 100 ] || fail "the picture does not show"
# The first two letters lie in the first half of the word: each boxed
# loosely by a drag, then typed.
letter_w=$((iw / 4))
box_letter() {
  local left=$((150 + ix + $1 * letter_w - 6)) top=$((140 + iy - 8))
  local right=$((left + letter_w + 4)) bottom=$((140 + iy + ih + 8))
  xdotool mousemove "$left" "$top" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove "$(((left + right) / 2))" "$(((top + bottom) / 2))" sleep 0.2 \
    mousemove "$right" "$bottom" sleep 0.2 mouseup 1
  sleep 0.5
  xdotool type --delay 80 "$2"
  sleep 0.5
}
box_letter 0 S
box_letter 1 A
xdotool mousemove 1500 950
wait_idle 30
shot 3-boxed.png
xdotool key Return
dialog="$(await_window "Font Divinor")"
[ -n "$dialog" ] || fail "Enter opened no progress window"
sleep 2
wait_idle 120
shot 4-dialog.png
# The window's list of best matches holds entries (dark text in its list).
window_geometry "$dialog"
convert "$out/4-dialog.png" -crop "200x84+$((dx + 12))+$((dy + 108))" +repage -colorspace gray \
  -threshold 50% -negate "$work/list.png"
listed="$(convert "$work/list.png" -format "%[fx:round(mean*w*h)]" info:)"
echo "dark pixels in the best-matches list: $listed"
[ "$listed" -gt 30 ] || fail "the progress window lists no match"
# The search's trace line names the best match.
for _ in $(seq 1 20); do
  grep -aq "1st matching font: " "$trace" && break
  sleep 0.25
done
found="$(tr '\0\r' '\n\n' <"$trace" | grep -ao "1st matching font: .*" | head -1)"
echo "the trace: ${found:-nothing of the search ($(wc -c <"$trace") bytes traced)}"
[ -n "$found" ] || fail "the trace has no line \"1st matching font: \""
case "$found" in
  *"Luma Sans"* | *"Liberation Sans"*) ;;
  *) fail "the best match is not the font the picture was set in: $found" ;;
esac

# Close: the letters set over the picture in the font found, as outlines
# without fill in the amber line colour the letters are given.
press_in "$dialog" Escape
for _ in $(seq 1 20); do
  [ -z "$(other_window "Font Divinor")" ] && break
  sleep 0.5
done
[ -z "$(other_window "Font Divinor")" ] || fail "Close did not close the progress window"
xdotool mousemove 1500 950
wait_idle 30
shot 5-placed.png
convert "$out/5-placed.png" -crop 1150x680+150+160 +repage \
  -fx "(r > 0.85 && g > 0.55 && g < 0.85 && b < 0.25) ? 1 : 0" "$work/outlines.png"
read -r aw ah ax ay < <(convert "$work/outlines.png" -format "%@\n" info: | sed 's/[x+]/ /g')
ay=$((ay + 20))
echo "amber letter outlines: ${aw}x${ah} at $ax,$ay; the two sampled letters from $ix,$iy"
[ "$aw" -gt 40 ] && [ "$ah" -gt 40 ] || fail "Close placed no letter outlines"
[ "$ax" -ge $((ix - 20)) ] && [ "$ax" -le $((ix + 20)) ] && [ "$aw" -le $((iw * 2 / 3)) ] ||
  fail "the outlines do not lie over the two sampled letters"
echo "screenshots in $out"
