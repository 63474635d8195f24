#!/usr/bin/env bash
# The paragraph's options in Text > Paragraph Text, with real mouse and
# keys, on "open late" and "every day" typed through Tools > Enter Text and
# made one paragraph with Text > Convert to Paragraph:
#   1-paragraph.png   the paragraph, deselected
#   2-justified.png   Word+Letter Justify: both lines spread to the wrap
#                     width; the pop-up shows it checked
#   3-letters.png     Letter Justify: the lines spread by their letters
#                     alone; its check replaces Word+Letter Justify's
#   4-plain.png       Letter Justify again: the paragraph as on 1
#   5-p-*.png         the pop-up after Menu Board Mode, Frame Tracks
#                     Paragraph Size, Show Letter Kerning Handles and
#                     Simple Wrap Mode: each check mark follows its command
#   6-run-on.png      Remove Hard Returns (simple wrap off): the paragraph
#                     wraps at twice its width, so "every" runs on after
#                     "late" and "day" alone goes down
#   7-two-lines.png   Ctrl+Z: the two lines again
#   8-path.png        Map to Path: the letters follow a curve under them
#   9-unmapped.png    Ctrl+Z (after the layout tool is chosen again): the
#                     lines as before
#   10-circle.png     Map to Circle: the letters round a circle
#   11-unmapped.png   Unmap From Circle: the letters back in their lines
#                     but still turned as they stood round the circle, the
#                     circle left on the page
#   12-reset.png      Reset Letter Rotation: the letters upright, the lines
#                     as on 1
# Fails when a command leaves the letters or its check mark as they were.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.DefTextHeight: 8\nDefTextHeight: 8\n" >"$LUMAFORM_DATA/Options.dat"

start
enter_text_lines 300 500 "open late" "every day"
deselect
read -r w0 h0 x0 y0 < <(page_letters "$(shot 0-placed.png)")
[ "$w0" -gt 100 ] && [ "$h0" -gt 60 ] || fail "no two lines on the page"
# The first line's "o", near its left.
select_paragraph() {
  xdotool mousemove $((222 + x0 + 3)) $((165 + y0 + h0 / 5)) click 1
  wait_idle
}
select_paragraph
xdotool mousemove $((222 + x0 + 3)) $((165 + y0 + h0 * 3 / 4)) keydown shift click 1 keyup shift
wait_idle
menu x p
deselect
shot 1-paragraph.png
read -r w1 h1 x1 y1 < <(page_letters "$out/1-paragraph.png")
echo "the paragraph: ${w1}x${h1} at $x1,$y1"
select_paragraph
paragraph_text_checks c0

menu x t w
deselect
shot 2-justified.png
read -r w2 h2 _ _ < <(page_letters "$out/2-justified.png")
echo "Word+Letter Justify: ${w2}x${h2}"
[ "$w2" -gt $((w1 + 15)) ] || fail "Word+Letter Justify did not spread the lines (${w1} -> ${w2})"
select_paragraph
paragraph_text_checks c1
expect_check_moved c0 c1 "Word+Letter Justify" 102

menu x t l
deselect
shot 3-letters.png
read -r w3 h3 _ _ < <(page_letters "$out/3-letters.png")
spread="$(differing "$out/2-justified.png" "$out/3-letters.png" 1000 710 222 165)"
echo "Letter Justify: ${w3}x${h3}, $spread pixels differ from Word+Letter Justify"
[ "$w3" -gt $((w1 + 15)) ] || fail "Letter Justify did not spread the lines"
[ "$spread" -gt 500 ] || fail "Letter Justify spread the lines as Word+Letter Justify does"
select_paragraph
paragraph_text_checks c2
# Both marks change: Word+Letter Justify's goes, Letter Justify's comes.
read -r cw ch cx cy < <(changed_box "$work/c1.png" "$work/c2.png")
echo "the check column changed ${cw}x${ch} at $cx,$cy"
[ "$cy" -lt 100 ] && [ $((cy + ch)) -gt 125 ] && [ "$ch" -lt 50 ] ||
  fail "the justify checks did not swap (${cw}x${ch} at $cx,$cy)"
menu x t l
deselect
shot 4-plain.png
back="$(differing "$out/1-paragraph.png" "$out/4-plain.png" 1000 710 222 165)"
echo "pixels that differ from the paragraph before the justifying: $back"
[ "$back" -lt 50 ] || fail "Letter Justify chosen again left the lines spread"

# The options with no drawing of their own on these lines: their checks.
previous=c0
for option in "m Menu-Board-Mode 145" "t Frame-Tracks-Paragraph-Size 55" \
  "k Show-Letter-Kerning-Handles 305" "s Simple-Wrap-Mode 77"; do
  read -r key name row <<<"$option"
  select_paragraph
  menu x t "$key"
  select_paragraph
  paragraph_text_checks "5-p-$key"
  expect_check_moved "$previous" "5-p-$key" "${name//-/ }" "$row"
  previous="5-p-$key"
done
deselect
shot 5-options.png
same="$(differing "$out/1-paragraph.png" "$out/5-options.png" 1000 710 222 165)"
[ "$same" -lt 50 ] || fail "the options changed the letters ($same pixels)"

# Without simple wrap the paragraph wraps only at its hard returns: with
# them removed it wraps at twice its width, too narrow for all four words.
select_paragraph
menu x t h
deselect
shot 6-run-on.png
read -r w6 h6 _ _ < <(page_letters "$out/6-run-on.png")
echo "Remove Hard Returns: ${w6}x${h6}"
[ "$w6" -gt $((w1 * 3 / 2)) ] && [ "$h6" -gt $((h1 * 3 / 4)) ] ||
  fail "Remove Hard Returns did not run the words on at twice the width (${w6}x${h6})"
key_shot ctrl+z 15 7-two-lines.png deselect
back="$(differing "$out/1-paragraph.png" "$out/7-two-lines.png" 1000 710 222 165)"
echo "Ctrl+Z: $back pixels differ from the two lines"
[ "$back" -lt 50 ] || fail "Ctrl+Z did not bring the hard returns back"

select_paragraph
menu x t p
# Map to Path leaves the new path selected in the node editing tool; the
# layout tool (the toolbox's arrow) is chosen again.
xdotool mousemove 18 121 click 1
wait_idle
deselect
shot 8-path.png
read -r w8 h8 _ _ < <(page_letters "$out/8-path.png")
mapped="$(differing "$out/1-paragraph.png" "$out/8-path.png" 1000 710 222 165)"
echo "Map to Path: ${w8}x${h8}, $mapped pixels changed"
[ "$mapped" -gt 2000 ] || fail "Map to Path did not move the letters"
key_shot ctrl+z 15 9-unmapped.png deselect
back="$(differing "$out/1-paragraph.png" "$out/9-unmapped.png" 1000 710 222 165)"
echo "Ctrl+Z: $back pixels differ from the lines before the mapping"
[ "$back" -lt 50 ] || fail "Ctrl+Z did not undo Map to Path"

select_paragraph
menu x t c
xdotool mousemove 1500 950
wait_idle
shot 10-circle.png
mapped="$(differing "$out/1-paragraph.png" "$out/10-circle.png" 1000 710 222 165)"
echo "Map to Circle: $mapped pixels changed"
[ "$mapped" -gt 2000 ] || fail "Map to Circle did not move the letters"
# The text stays selected after the mapping.
menu x t u
deselect
shot 11-unmapped.png
# The first line's band: the circle left behind crosses the second.
band="500 $((h1 / 2)) $((222 + x1 - 20)) $((165 + y1 - 10))"
turned="$(differing "$out/1-paragraph.png" "$out/11-unmapped.png" $band)"
echo "Unmap From Circle: $turned pixels of the first line differ from the lines before"
[ "$turned" -gt 500 ] || fail "Unmap From Circle left no turned letters to reset"
select_paragraph
menu x t n
deselect
shot 12-reset.png
back="$(differing "$out/1-paragraph.png" "$out/12-reset.png" $band)"
echo "Reset Letter Rotation: $back pixels of the first line differ from the lines before"
[ "$back" -lt 50 ] || fail "Reset Letter Rotation left the letters turned"
exit_without_saving
echo "screenshots in $out"
