#!/usr/bin/env bash
# A new sign maker's text work, with the toolbox's text tool, the text bar
# and the keys, on a new layout:
#   1-typed.png     the text tool (the toolbox's "A"), a click on the page
#                   and "OPEN" typed: the letters where the click was, the
#                   text bar above the view
#   2-height.png    Height 200 typed on the text bar: the letters some eight
#                   times as high, the bar's Length grown with them
#   3-edited.png    a click between the P and the E, Left, "X": "OXPEN"
#   3-undone.png    Ctrl+Z: "OPEN" again, Ctrl+Y: "OXPEN", Backspace: "OPEN"
#   4-spaced.png    Letter 50 % on the bar: the line longer, as high
#   5-centred.png   Align Center: the line stands about the point it began
#                   at
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The words of the bars above the view and of the info bar, read by OCR.
bars_text() {
  convert "$1" -crop 1100x80+0+45 +repage -resize 200% "$work/bars.png"
  tesseract "$work/bars.png" - 2>/dev/null | tr '\n' ' '
}
# Pixels of the letters' red outline (as page_outline_box takes it) that differ
# between two screenshots.
letters_differing() {
  local f
  for f in 1 2; do
    convert "${!f}" -crop 1000x700+222+165 +repage -fx "(r - g) > 0.2 ? 1 : 0" "$work/red-$f.png"
  done
  compare -metric AE "$work/red-1.png" "$work/red-2.png" null: 2>&1 | cut -d' ' -f1 || true
}
# A click on a text bar item at "X Y", its box emptied, the value typed
# and Return.
bar_value() {
  xdotool mousemove "$1" "$2" click 1
  wait_idle
  xdotool key ctrl+a
  xdotool type --delay 40 "$3"
  xdotool key Return
  wait_idle
}

start
# The text tool: the toolbox's "A".
xdotool mousemove 18 302 click 1
wait_idle
xdotool mousemove 500 500 click 1
wait_idle
xdotool type --delay 80 "OPEN"
park_shot 1-typed.png
read -r w1 h1 x1 y1 < <(page_outline_box "$out/1-typed.png")
echo "OPEN: ${w1}x${h1} at $x1,$y1"
[ "${w1:-0}" -gt 20 ] || fail "the typed letters are not on the page"
close_to "$x1" 500 15 || fail "the line does not begin where the page was clicked ($x1)"
bars="$(bars_text "$out/1-typed.png")"
echo "the bars: $bars"
[[ "$bars" == *Height* && "$bars" == *Length* ]] || fail "the text bar does not show"

bar_value 244 57 200
park_shot 2-height.png
read -r w2 h2 x2 y2 < <(page_outline_box "$out/2-height.png")
echo "Height 200: ${w2}x${h2} at $x2,$y2"
bars="$(bars_text "$out/2-height.png")"
echo "the bars: $bars"
[ "$h2" -gt $((h1 * 5)) ] || fail "Height 200 did not make the letters higher ($h1 -> $h2)"
[[ "$bars" == *"Height 200"* ]] || fail "the bar does not read Height 200"

# Into the line again: a click between the P and the E puts the caret
# there, Left moves it between the O and the P.
xdotool mousemove $((x2 + w2 * 52 / 100)) $((y2 + h2 / 2)) click 1
wait_idle
xdotool key Left
xdotool type --delay 80 "X"
park_shot 3-edited.png
read -r w3 h3 x3 y3 < <(page_outline_box "$out/3-edited.png")
echo "OXPEN: ${w3}x${h3} at $x3,$y3"
[ "$w3" -gt $((w2 + w2 / 8)) ] || fail "the X did not go into the line ($w2 -> $w3)"
close_to "$x3" "$x2" 3 || fail "the line moved when a letter went in"
# The X stands second: the O's blue counter is still the first thing on the
# left, the next letter's stroke starts further right than the P's did.
xdotool key ctrl+z
park_shot 3-undone.png
read -r w4 _ _ _ < <(page_outline_box "$out/3-undone.png")
echo "after Ctrl+Z: $w4 wide"
close_to "$w4" "$w2" 3 || fail "Ctrl+Z did not take the X out ($w2 -> $w4)"
xdotool key ctrl+y
park_shot 3-redone.png
read -r w5 _ _ _ < <(page_outline_box "$out/3-redone.png")
close_to "$w5" "$w3" 3 || fail "Ctrl+Y did not put the X back ($w3 -> $w5)"
xdotool key BackSpace
park_shot 3-backspace.png
[ "$(letters_differing "$out/2-height.png" "$out/3-backspace.png")" -lt 30 ] ||
  fail "Backspace did not give the line of before"

# Letter spacing 50 % on the bar: longer, as high, where it began.
bar_value 302 80 50
park_shot 4-spaced.png
read -r w6 h6 x6 y6 < <(page_outline_box "$out/4-spaced.png")
echo "Letter 50 %: ${w6}x${h6} at $x6,$y6"
[ "$w6" -gt $((w2 + w2 / 4)) ] || fail "Letter 50 % did not spread the letters ($w2 -> $w6)"
close_to "$h6" "$h2" 3 && close_to "$x6" "$x2" 3 || fail "the spacing moved the line or changed its height"

# Align Center: the letters keep their place, and the bar's X, the line's
# anchor, is now the line's middle.
xdotool mousemove 560 57 click 1
wait_idle
park_shot 5-centred.png
read -r w7 h7 x7 y7 < <(page_outline_box "$out/5-centred.png")
bars="$(bars_text "$out/5-centred.png")"
echo "Align Center: ${w7}x${h7} at $x7,$y7; the bars: $bars"
close_to "$w7" "$w6" 3 && close_to "$x7" "$x6" 3 || fail "Align Center moved the letters"
[[ "$bars" == *"X 1660.1"* ]] || fail "the bar's X is not the centred line's middle (1660.1)"

# Another font from the bar's list: other letters.
xdotool mousemove 140 57 click 1
wait_idle
xdotool key Down Return
wait_idle
park_shot 6-font.png
bars="$(bars_text "$out/6-font.png")"
echo "another font: the bars: $bars"
[ "$(letters_differing "$out/5-centred.png" "$out/6-font.png")" -gt 300 ] ||
  fail "the font picked on the bar did not change the letters"
[[ "$bars" == *"Luma Sans Bold"* ]] || fail "the bar does not name the font picked, Luma Sans Bold"
# Escape ends the text tool.
xdotool key Escape
wait_idle
deselect
shot 7-placed.png

# Saved as ".lm" and as ".kvq", each opened again after Ctrl+N: the same
# letters in the same place.
for kind in lm kvq; do
  saved="$work/text.$kind"
  save_as_from_menu "$saved"
  [ -z "$(other_window)" ] || fail "Save As showed a message"
  xdotool key ctrl+n
  wait_idle
  xdotool key ctrl+o
  dialog="$(await_window "Open File")"
  [ -n "$dialog" ] || fail "Ctrl+O opened no dialog"
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$saved"
  xdotool key Return
  for _ in $(seq 1 40); do
    case "$(xdotool getwindowname "$window")" in "text.$kind - "*) break ;; esac
    sleep 0.25
  done
  wait_idle
  deselect
  shot "8-reopened-$kind.png"
  d="$(letters_differing "$out/7-placed.png" "$out/8-reopened-$kind.png")"
  echo "letters differing after the .$kind reopen: $d"
  [ "$d" -lt 30 ] || fail "the reopened .$kind shows other letters ($d pixels)"
done

# A click on the O's outline, half-way up, selects the reopened line.
select_line() {
  local lw lh lx ly hit
  read -r lw lh lx ly < <(page_outline_box "$1")
  convert "$1" -crop "${lw}x1+${lx}+$((ly + lh / 2))" +repage -fx "(r - g) > 0.2 ? 1 : 0" \
    "$work/row.png"
  hit="$(convert "$work/row.png" txt:- | awk -F'[,: ]+' '!found && /#FFFFFF|gray\(255\)/ {print $1; found = 1}')"
  [ -n "$hit" ] || fail "no letter pixel on the line's middle row"
  xdotool mousemove $((lx + hit)) $((ly + lh / 2)) click 1
  wait_idle
}

# Tools | Text on Path: the letters follow the tool's S-shaped path; a
# double click away from it keeps them there, Ctrl+Z lays them straight.
select_line "$out/8-reopened-kvq.png"
menu t h
xdotool mousemove 1200 850
sleep 0.3
xdotool click --repeat 2 1
wait_idle
deselect
shot 10-on-path.png
read -r w10 h10 x10 y10 < <(page_outline_box "$out/10-on-path.png")
echo "on the path: ${w10}x${h10} at $x10,$y10"
[ "$h10" -gt $((h2 * 3 / 2)) ] || fail "the letters do not follow the path (${h2} -> ${h10} high)"
key_shot ctrl+z 15 10-straight.png deselect
expect_pixels "$(letters_differing "$out/8-reopened-kvq.png" "$out/10-straight.png")" -lt 30 \
  "letters differing from the straight line after Ctrl+Z" "Ctrl+Z did not lay the letters straight again"

# Arrange | Break Into Loops: the line becomes its six outlines (the O's
# and the P's two each, the E's and the N's one), each its own object.
select_line "$out/10-straight.png"
menu a p
deselect
shot 11-loops.png
bars="$(bars_text "$out/11-loops.png")"
echo "after Break Into Loops: $bars"
[[ "$bars" == *"6 Objects"* ]] || fail "Break Into Loops did not make the line's six loops"
# The outlines where the letters' were: the counters, loops of their own
# now, are drawn red rather than blue.
for f in 10-straight 11-loops; do
  convert "$out/$f.png" -crop 1000x700+222+165 +repage -fx "abs(r - b) > 0.2 ? 1 : 0" "$work/$f-ink.png"
done
expect_pixels "$(compare -metric AE "$work/10-straight-ink.png" "$work/11-loops-ink.png" null: 2>&1 | cut -d' ' -f1 || true)" -lt 30 \
  "outline pixels differing after Break Into Loops" "the loops are not drawn where the letters were"

# Exported as PDF, drawn by pdftoppm: the picture's letters have the
# view's proportions. No exporter writes SVG: a name typed as "text.svg"
# gets the chosen type's ending, and the file is the PDF it says it is.
read -r vw vh _ _ < <(page_outline_box "$out/7-placed.png")
export_file "$work/text.pdf"
pdftoppm -r 40 -png -singlefile "$work/text.pdf" "$out/9-pdf"
read -r pw ph _ _ < <(convert "$out/9-pdf.png" -fuzz 10% -fill black +opaque white \
  -format "%@\n" info: | sed 's/[x+]/ /g')
echo "the PDF's letters ${pw}x${ph}, the view's ${vw}x${vh}"
[ "${pw:-0}" -gt 20 ] || fail "the PDF shows no letters"
[ "$(echo "d = $vw / $vh - $pw / $ph; d < 0.08 && d > -0.08" | bc -l)" -eq 1 ] ||
  fail "the PDF's letters have other proportions than the view's"
menu f e
dialog="$(await_window Export)"
[ -n "$dialog" ] || fail "File | Export opened no dialog"
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$work/text.svg"
shot 9-svg-typed.png
xdotool key Return
await_file "$work/text.svg.pdf" "the export of text.svg wrote no text.svg.pdf"
await_closed Export "the Export dialog stayed open"
wait_idle
[ ! -e "$work/text.svg" ] || fail "a file text.svg was written, $(head -c 8 "$work/text.svg")"
qpdf --check "$work/text.svg.pdf" >/dev/null || fail "text.svg.pdf is no PDF qpdf reads"
exit_without_saving
echo "screenshots in $out"
