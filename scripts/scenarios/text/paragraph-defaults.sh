#!/usr/bin/env bash
# The paragraph text's program-wide settings, its frames' display and
# Convert to Basic Text, with real mouse and keys, on "open late" typed
# through Tools > Enter Text and made a paragraph with Text > Convert to
# Paragraph:
#   c0/c1/c2-popup.png  Text > Paragraph Text: Simple Wrap for New
#                     Paragraphs, then Lower Left and Right Kerning Handles
#                     chosen: each loses its check mark
#   3-framed.png      Add Frame, deselected: the frame round the paragraph
#   4-hidden.png      View > Display > Show Paragraph Text Frames: the frame
#                     hidden, the letters as before; the Display pop-up
#                     (4-display.png) shows it unchecked
#   5-shown.png       chosen again: the frame back
#   5-tracked.png     Frame Tracks Paragraph Size, then the paragraph
#                     scaled by its lower right handle: the frame grows
#                     with it, round the letters (without the setting it
#                     keeps its size and the letters run out of it)
#   6-basic.png       Text > Convert to Basic Text: the info bar gives a
#                     group of text lines, and the Text menu (6-text.png)
#                     offers Convert to Paragraph again
#   c3-popup.png      the program started again on the same settings, a new
#                     paragraph made: both settings still unchecked
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.DefTextHeight: 8\nDefTextHeight: 8\n" >"$LUMAFORM_DATA/Options.dat"
# View > Display opened; the lower part of its check column (Show
# Paragraph Text Frames and the rows round it) kept as NAME.png.
display_checks() {
  open_menu v || fail "the View menu did not open"
  xdotool key Up Right
  sleep 0.5
  shot "$1-display.png" >/dev/null
  convert "$out/$1-display.png" -crop 40x120+300+720 +repage "$work/$1.png"
  xdotool key Escape Escape Escape
  wait_idle
}
# "open late" typed, placed, selected and made a paragraph; sets x0 y0 h0.
paragraph() {
  enter_text_line "open late" 300 500
  deselect
  read -r w0 h0 x0 y0 < <(page_letters "$(shot "$1")")
  [ "$w0" -gt 100 ] || fail "no line on the page"
  select_paragraph
  menu x p
}
select_paragraph() {
  xdotool mousemove $((222 + x0 + 3)) $((165 + y0 + h0 / 2)) click 1
  wait_idle
}

start
paragraph 0-placed.png
deselect
shot 1-paragraph.png
select_paragraph
paragraph_text_checks c0
open_menu x || fail "the Text menu did not open"
xdotool key t
sleep 0.5
xdotool key Up Up Return
wait_idle
paragraph_text_checks c1
expect_check_moved c0 c1 "Simple Wrap for New Paragraphs" 395
open_menu x || fail "the Text menu did not open"
xdotool key t
sleep 0.5
xdotool key Up Return
wait_idle
paragraph_text_checks c2
expect_check_moved c1 c2 "Lower Left and Right Kerning Handles" 417

menu x t f
deselect
shot 3-framed.png
framed="$(differing "$out/1-paragraph.png" "$out/3-framed.png" 1000 710 222 165)"
echo "pixels changed by Add Frame: $framed"
[ "$framed" -gt 200 ] || fail "Add Frame drew no frame"
display_checks d0
menu v Up Right Down Down Down Down Down Down Down Down Down Down Return
deselect
shot 4-hidden.png
hidden="$(differing "$out/1-paragraph.png" "$out/4-hidden.png" 1000 710 222 165)"
echo "pixels that differ from the paragraph without a frame: $hidden"
[ "$hidden" -lt 50 ] || fail "Show Paragraph Text Frames left the frame drawn"
display_checks d1
read -r cw ch cx cy < <(changed_box "$work/d0.png" "$work/d1.png")
echo "Show Paragraph Text Frames: the check column changed ${cw}x${ch} at $cx,$cy"
[ "$cw" -gt 4 ] && [ "$ch" -gt 4 ] && [ "$ch" -lt 30 ] ||
  fail "the check mark of Show Paragraph Text Frames did not change"
menu v Up Right Down Down Down Down Down Down Down Down Down Down Return
deselect
shot 5-shown.png
shown="$(differing "$out/3-framed.png" "$out/5-shown.png" 1000 710 222 165)"
echo "pixels that differ from the framed paragraph: $shown"
[ "$shown" -lt 50 ] || fail "Show Paragraph Text Frames chosen again did not bring the frame back"

# Frame Tracks Paragraph Size, then the paragraph scaled by its lower
# right handle: the frame grows with it, still round the letters.
frame="rgb(255,140,140)"
read -r fw0 _ _ _ < <(view_box_of "$out/5-shown.png" "$frame")
select_paragraph
shot 5-selected.png
read -r mw mh mx my < <(marks_box "$out/5-shown.png" "$out/5-selected.png" 130)
menu x t t
drag_path $((mx + mw - 2)) $((my + mh - 2)) $((mx + mw + 60)) $((my + mh + 40)) \
  $((mx + mw + 120)) $((my + mh + 80))
deselect
shot 5-tracked.png
read -r fw _ _ _ < <(view_box_of "$out/5-tracked.png" "$frame")
read -r lw _ _ _ < <(page_letters "$out/5-tracked.png")
echo "Frame Tracks Paragraph Size: the frame ${fw0} -> ${fw} wide, the drawing ${lw} wide"
[ "$fw" -gt $((fw0 + 60)) ] || fail "the frame did not grow with the scaled paragraph"
[ $((lw - fw)) -lt 8 ] || fail "the scaled letters run out of their frame"
select_paragraph
shot 6-paragraph-selected.png
open_menu x || fail "the Text menu did not open"
sleep 0.3
shot 6-text-before.png >/dev/null
xdotool key Escape
wait_idle
menu x b
xdotool mousemove 1500 950
wait_idle
shot 6-basic.png
info="$(differing "$out/6-paragraph-selected.png" "$out/6-basic.png" 1000 16 70 106)"
echo "pixels of the info bar changed by Convert to Basic Text: $info"
[ "$info" -gt 50 ] || fail "Convert to Basic Text left the info bar as it was"
open_menu x || fail "the Text menu did not open"
sleep 0.3
shot 6-text.png >/dev/null
xdotool key Escape
wait_idle
# Convert to Paragraph (enabled again) and Convert to Basic Text (greyed):
# the rows under Change Case.
for f in 6-text-before 6-text; do
  convert "$out/$f.png" -crop 240x50+186+85 +repage "$work/$f-rows.png"
done
read -r tw th tx ty < <(changed_box "$work/6-text-before-rows.png" "$work/6-text-rows.png")
echo "the Text menu's two conversion rows changed ${tw}x${th} at $tx,$ty"
[ "$th" -gt 25 ] && [ "$tw" -gt 80 ] ||
  fail "the Text menu's conversions did not change (${tw}x${th} at $tx,$ty)"
exit_without_saving

# The settings are the program's: a new run keeps them.
start
paragraph 7-placed.png
paragraph_text_checks c3
read -r cw ch _ _ < <(changed_box "$work/c2.png" "$work/c3.png")
echo "the check column against the one before the new run: ${cw}x${ch}"
[ "$cw" -eq 0 ] || fail "the settings did not outlive the run (${cw}x${ch} of the checks changed)"
exit_without_saving
echo "screenshots in $out"
