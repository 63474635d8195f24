#!/usr/bin/env bash
# The LED work after the fill, as a sign maker new to the program walks it,
# on "LUMAFORM" ("tests/fixtures/led/lumaform.lm", a copy):
#   1-ledized.png   Edit | Select All, LED | Convert directly to LED: every
#                   letter holds modules (blue marks)
#   2-opened.png    the O clicked, the LED bar's "Runs" button, Shift+click
#                   on the inner ring's bottom: the ring opened there
#   3-moved.png     Ctrl+click on the inner ring's top: the opening moved
#   4-undone.png    Ctrl+Z: the opening back at the bottom, as in 2-opened
#   5-supplies.png  the layout tool, Edit | Select All, LED | Power
#                   Supplies | Add One Power Supply per Letter: leads from
#                   the letters to their supplies; 5-letters.png Zoom All
#                   and the letters' row boxed with the right button
#   6-reopened.png  File | Save As "leds.kvq" (a layout database), Ctrl+N,
#                   Ctrl+O of it: the same leads, and on 6-letters.png,
#                   zoomed as 5-letters.png, the same modules
#   leds.png        File | Export as "leds.pdf" (kept beside), drawn by pdftoppm: the red
#                   letters with the modules' blue marks (leds-150.png) and
#                   the supplies with their labels, which pdftotext reads
#                   as text
#   7-print.png     Ctrl+P, the print dialog with the file's path typed;
#                   printed.png the printed PDF drawn by pdftoppm: the
#                   modules' marks in the letters, the labels below
# Fails when a step shows nothing of what it should, when Ctrl+Z leaves the
# moved opening, when the reopened layout loses modules or leads, or when
# the exported PDF is no picture of the LED layout or leaves its modules out.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/lumaform.lm"
saved="$work/leds.kvq"
exported="$work/leds.pdf"
cp "$here/tests/fixtures/led/lumaform.lm" "$layout"
view="1300 855 75 70"
marks_in() { led_marks "$1" $view | cut -d' ' -f1; }
lead_grey="rgb(80,80,80)"
leads_in() { count_of "$1" "$lead_grey" 1300 820 70 120; }

start "$layout"
menu e a
menu l c
park_shot 1-ledized.png
marks="$(marks_in "$out/1-ledized.png")"
echo "module marks after LEDize: $marks"
[ "$marks" -gt 30 ] || fail "LEDize placed no modules ($marks marks)"

# The O, the word's sixth eighth, selected alone: its centre and the radii
# of its two rings.
select_lumaform_o "$out/1-ledized.png" 1-selected.png
box="$((2 * r + 60)) $((2 * r + 60)) $((cx - r - 30)) $((cy - r - 30))"

# The LED bar's "Runs" button, then the break and the moved opening.
xdotool mousemove 99 57 click 1
wait_idle
park_shot 1-tool.png
xdotool mousemove "$cx" $((cy + ri)) sleep 0.3 keydown shift click 1 keyup shift
wait_idle
park_shot 2-opened.png
opened="$(differing "$out/1-tool.png" "$out/2-opened.png" $box)"
echo "$opened pixels changed by Shift+click"
[ "$opened" -gt 20 ] || fail "Shift+click opened no ring"
xdotool mousemove "$cx" $((cy - ri)) sleep 0.3 keydown ctrl click 1 keyup ctrl
wait_idle
park_shot 3-moved.png
moved="$(led_marks_differing "$out/2-opened.png" "$out/3-moved.png" $box)"
echo "$moved mark pixels moved by Ctrl+click"
[ "$moved" -gt 20 ] || fail "Ctrl+click did not move the opening"
key_shot ctrl+z 15 4-undone.png xdotool mousemove 1500 950
back="$(led_marks_differing "$out/2-opened.png" "$out/4-undone.png" $box)"
echo "$back mark pixels differ from the opened ring after Ctrl+Z"
[ "$back" -lt 10 ] || fail "Ctrl+Z left the moved opening ($back pixels)"

# The layout tool (the toolbox's first button), then a supply per letter.
xdotool mousemove 20 124 click 1
wait_idle
leads_before="$(leads_in "$out/4-undone.png")"
menu e a
menu l w l
wait_idle 60
xdotool mousemove 700 960 click 1
wait_idle
park_shot 5-supplies.png
leads="$(($(leads_in "$out/5-supplies.png") - leads_before))"
echo "lead pixels after the supplies: $leads"
[ "$leads" -gt 40 ] || fail "no leads from the letters to their supplies"
# The marks are a pixel or two at the page's zoom: they are counted on the
# letters zoomed in, the page fitted by Zoom All (the Zoom bar's first
# button) and the letters' row boxed with the right button, as on the
# reopened layout below; Zoom All again after the shot.
zoom_letters() {
  xdotool mousemove 631 31 click 1
  wait_idle
  xdotool mousemove 540 140 mousedown 3 mousemove 720 180 mousemove 900 215 mouseup 3
  wait_idle
  park_shot "$1"
  xdotool mousemove 631 31 click 1
  wait_idle
}
zoom_letters 5-letters.png
marks="$(marks_in "$out/5-letters.png")"

# File | Save As a layout database, Ctrl+N, Ctrl+O of it.
save_as_from_menu "$saved"
[ -z "$(other_window)" ] || fail "Save As showed a message"
expect_layout_tables "$saved"
xdotool mousemove 700 960 click 1
wait_idle
xdotool key ctrl+n
wait_idle
[ -z "$(other_window)" ] || fail "Ctrl+N asked about the saved layout"
xdotool key ctrl+o
dialog="$(await_window "Open File")"
[ -n "$dialog" ] || fail "Ctrl+O opened no dialog"
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$saved"
xdotool key Return
for _ in $(seq 1 40); do
  case "$(xdotool getwindowname "$window")" in "$(basename "$saved") - "*) break ;; esac
  sleep 0.25
done
wait_idle 60
park_shot 6-reopened.png
zoom_letters 6-letters.png
again="$(marks_in "$out/6-letters.png")"
reopened_leads="$(leads_in "$out/6-reopened.png")"
echo "after the reopen: $again module marks (before $marks), $reopened_leads lead pixels"
# The leads cross some marks: they are counted within a tenth; the Summary
# list is the same picture.
[ $((again * 10)) -ge $((marks * 9)) ] && [ $((again * 9)) -le $((marks * 10)) ] ||
  fail "the reopened layout shows $again module marks, not $marks"
summary="160 370 1412 125"
moved="$(differing "$out/5-supplies.png" "$out/6-reopened.png" $summary)"
echo "Summary pixels that differ after the reopen: $moved"
[ "$moved" -eq 0 ] || fail "the reopened layout's Summary is not the saved one's"
[ "$reopened_leads" -gt 40 ] || fail "the reopened layout shows no leads to supplies"

# File | Export as PDF, drawn by pdftoppm: the red letters and the dark
# module outlines inside them.
xdotool mousemove 700 960 click 1
wait_idle
export_file "$exported"
qpdf --check "$exported" >/dev/null || fail "qpdf finds the exported PDF damaged"
cp "$exported" "$out/leds.pdf"
pdftoppm -r 60 -png -singlefile "$exported" "$out/leds" || fail "pdftoppm cannot draw the exported PDF"
red="$(count_of "$out/leds.png" "rgb(200,30,30)")"
dark="$(convert "$out/leds.png" -fx "r<0.4&&g<0.4&&b<0.4" -format "%[fx:round(mean*w*h)]" info:)"
echo "the exported page: $red red letter pixels, $dark dark pixels"
[ "$red" -gt 200 ] || fail "the exported PDF shows no red letters"
[ "$dark" -gt 50 ] || fail "the exported PDF shows nothing but the letters"
# The modules the screen and the print show are in the file: their blue
# marks inside the red letters (LEDize makes the layers that switch them).
pdftoppm -r 150 -png -singlefile "$exported" "$out/leds-150" ||
  fail "pdftoppm cannot draw the exported PDF"
read -r ew eh ex ey < <(box_of "$out/leds-150.png" "rgb(200,30,30)")
exported_marks="$(count_of "$out/leds-150.png" "rgb(0,80,255)" "$ew" "$eh" "$ex" "$ey")"
echo "the exported page: $exported_marks pixels of LED marks in the letters"
[ "$exported_marks" -gt 20 ] || fail "the exported PDF shows no modules in the letters"
# The supplies' labels are in it as text, one a letter, with their figures.
pdftotext "$exported" "$work/leds.txt" || fail "pdftotext cannot read the exported PDF"
labels="$(grep -c "^Load: [0-9.]*%" "$work/leds.txt" || true)"
echo "supply labels in the exported PDF: $labels"
[ "$labels" -eq 8 ] || fail "the exported PDF holds $labels supply labels, not 8"
grep -q "^Watts: 1.1 of 20.0" "$work/leds.txt" || fail "the L's supply label is not in the PDF"

# File | Print (Ctrl+P) into a PDF file, on a machine without a print
# queue: the page as pdftoppm draws it holds the modules' blue marks in the
# red letters and the supplies' labels below them.
printed="$work/leds-printed.pdf"
export CUPS_SERVER="$work/no-scheduler.sock"
xdotool windowfocus --sync "$window" || true
xdotool key ctrl+p
dialog="$(await_window Print)"
[ -n "$dialog" ] || fail "Ctrl+P opened no print dialog"
window_geometry "$dialog"
xdotool mousemove $((dx + 400)) $((dy + 51)) click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$printed"
shot 7-print.png
xdotool mousemove $((dx + 342)) $((dy + 608)) click 1
await_printed_file "$printed"
pdftoppm -png -r 150 -f 1 -l 1 -singlefile "$printed" "$out/printed" ||
  fail "pdftoppm refuses the printed PDF"
read -r lw lh lx ly < <(box_of "$out/printed.png" "rgb(200,30,30)")
echo "the printed page: red letters ${lw}x${lh} at $lx,$ly"
[ "${lw:-0}" -gt 100 ] || fail "the printed page shows no red letters"
printed_marks="$(count_of "$out/printed.png" "rgb(0,80,255)" "$lw" "$lh" "$lx" "$ly")"
read -r pw ph < <(identify -format "%w %h\n" "$out/printed.png")
below=$((ly + lh + lh / 2))
text="$(convert "$out/printed.png" -crop "${pw}x$((ph - below))+0+${below}" +repage \
  -fx "r<0.3&&g<0.3&&b<0.3" -format "%[fx:round(mean*w*h)]" info:)"
echo "printed: $printed_marks pixels of LED marks in the letters, $text dark pixels below them"
[ "$printed_marks" -gt 20 ] || fail "the printed letters show no modules"
[ "$text" -gt 500 ] || fail "the printed page shows no supply labels below the letters"
exit_without_saving
echo "screenshots in $out"
