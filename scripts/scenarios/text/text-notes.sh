#!/usr/bin/env bash
# An LED information note made from the LED menu, with real mouse and keys:
# "E" typed through Tools > Enter Text and placed on the page, made an LED
# letter with Edit > Select All and LED > LED Channel, then selected with a
# click on its stem and LED > Add LED Info Note chosen:
#   0-placed.png   the typed letter
#   1-channel.png  the LED letter, its modules inside it
#   2-selected.png the letter selected
#   3-note.png     the note below the letter, at its left, a tenth of the
#                  letter's height under it, its text 0.15 of the letter's
#                  height: its title band "Text Note", then "LED:" and the
#                  letter's table, one row each for its letter ("E"), its
#                  module count (as the Summary pane counts them) and its
#                  power
# Then File > Save As "note.lm" and File > Open of it, and the same through
# the layout database "note.kvq":
#   4-reopened-lm.png, 4-reopened-kvq.png  the layout opened again: the
#                  note as before saving, its table with the letter, the
#                  module count and the power read from the screen as
#                  before (not an empty letter, "Modules 0", "Power 0.00 w")
# Then the note clicked and copied with Ctrl+C, Ctrl+N, Edit > Paste In
# Place and View > Zoom Object:
#   5-new.png      the new layout, empty
#   6-pasted.png   the note pasted into it, filling the view, its table's
#                  figures read from the screen as the copied note's
# Fails when no note comes below the letter, when the note does not show
# the title and the five rows of its table, when its text differs from
# the kept picture (text-notes/note.png), when a reopened layout does not
# show the note's figures as before saving, or when the pasted note does
# not show the figures of the note copied.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/text-notes"
# Tall letters, and a double click that would not open a tool.
printf "Globals.DefTextHeight: 40\nDefTextHeight: 40\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\n" >"$LUMAFORM_DATA/Options.dat"

start
enter_text_line "E" 300 400
xdotool mousemove 1100 850 click 1
shot 0-placed.png
# The letter's box, before its density label comes above it.
read -r lw lh lx ly < <(page_letters "$out/0-placed.png")
echo "the letter: ${lw}x${lh} at $lx,$ly"
led_channel_all 1-channel.png
[ "$lw" -gt 40 ] && [ "$lh" -gt 100 ] || fail "no LED letter on the page"

# A click on the E's stem, a few pixels in from its left edge, at its middle.
xdotool mousemove $((222 + lx + 4)) $((165 + ly + lh / 2)) click 1
wait_idle
park_shot 2-selected.png
read -r mw _ _ _ < <(marks_box "$out/1-channel.png" "$out/2-selected.png" 130)
[ "$mw" -gt 20 ] || fail "a click on the letter did not select it"

# "Add LED Info Note", the LED menu's item after "Omit Single Module at End
# of Stroke" (the 42nd).
click_led_item 43 2-menu.png
xdotool mousemove 700 900 click 1
wait_idle
park_shot 3-note.png
# The note: what is drawn below the letter.
top=$((165 + ly + lh + 4))
read -r nw nh nx ny < <(convert "$out/3-note.png" -crop "1000x$((875 - top))+222+$top" +repage \
  -fuzz 10% -fill black +opaque white -format "%@\n" info: | sed 's/[x+]/ /g')
echo "the note: ${nw}x${nh} at $((222 + nx)),$((top + ny))"
[ "${nw:-0}" -gt 40 ] && [ "${nh:-0}" -gt 40 ] || fail "no note below the letter"
# (Its band reaches a margin further left than the note's own box.)
[ $((nx - lx)) -le 20 ] && [ $((lx - nx)) -le 20 ] || fail "the note is not at the letter's left"
[ "$ny" -lt $((lh / 4)) ] || fail "the note stands ${ny} pixels below the letter, not just under it"
# Its rows of text, read from the screen: the title, "LED:", and the
# table's Letter, Modules and Power.
rows="$(text_rows "$out/3-note.png" "$nw" "$nh" $((222 + nx)) $((top + ny)) | wc -l)"
echo "rows of text in the note: $rows"
[ "$rows" -ge 5 ] || fail "the note shows $rows rows of text, not its title and table"
differ="$(differs_from_kept "$out/3-note.png" "$kept/note.png" "$nw" "$nh" $((222 + nx)) $((top + ny)))"
echo "pixels that differ from the kept picture: $differ"
[ "$differ" -lt 200 ] || fail "the note differs from the kept picture in $differ pixels"

# The table's rows of a box "W H X Y" of a screenshot, read by OCR, without
# the name column's colons (which OCR reads now as ":", now as "-") and
# the selection's handles (read as lone dots).
box_figures() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -resize 200% "$work/note.png"
  tesseract "$work/note.png" - --psm 6 2>/dev/null | tr -s ' ' | sed -E 's/ [.] / /g' |
    grep -oE "Letter [A-Z]|Modules [0-9]+|Power [0-9.]+" || true
}
# Those of the note below the letter.
note_figures() { box_figures "$1" "$nw" "$nh" $((222 + nx)) $((top + ny)); }
figures="$(note_figures "$out/3-note.png")"
echo "the note's figures: $(tr '\n' '/' <<<"$figures")"
[ "$(grep -cE "^Letter E$|^Modules [1-9][0-9]*$|^Power [1-9][0-9.]*$" <<<"$figures")" -eq 3 ] ||
  fail "the note does not show its letter, module count and power"
for saved in "$work/note.lm" "$work/note.kvq"; do
  kind="${saved##*.}"
  file_dialog "Save As" "$saved" f a
  await_file "$saved" "Save As wrote no $(basename "$saved")"
  file_dialog Open "$saved" f o
  wait_idle 30
  park_shot "4-reopened-$kind.png"
  again="$(note_figures "$out/4-reopened-$kind.png")"
  echo "the reopened note's figures ($kind): $(tr '\n' '/' <<<"$again")"
  [ "$again" = "$figures" ] || fail "the note opened from $(basename "$saved") shows other figures"
  changed="$(differing "$out/3-note.png" "$out/4-reopened-$kind.png" "$nw" "$nh" $((222 + nx)) $((top + ny)))"
  echo "pixels of the note that differ after reopening ($kind): $changed"
  [ "$changed" -lt 200 ] || fail "the note opened from $(basename "$saved") differs from the note saved"
done

# The note copied with a click on it and Ctrl+C, a new layout made with
# Ctrl+N (nothing to ask: the layout is as opened), and Edit > Paste In
# Place; the pasted note shows the figures of the copy (the clipboard's
# form of a graphic holds no LED record).
xdotool mousemove $((222 + nx + nw / 2)) $((top + ny + nh / 2)) click 1
wait_idle
xdotool key ctrl+c
wait_idle
xdotool key ctrl+n
wait_idle
[ -z "$(other_window)" ] || fail "Ctrl+N asked about the layout just opened"
park_shot 5-new.png
menu e i
[ -z "$(other_window)" ] || fail "Paste In Place showed a message"
# View > Zoom Object: the pasted note, selected, fills the view.
menu v o
park_shot 6-pasted.png
read -r pw ph _ _ < <(changed_box "$out/5-new.png" "$out/6-pasted.png")
[ "$pw" -gt 40 ] && [ "$ph" -gt 40 ] || fail "Paste In Place put no note into the new layout"
pasted="$(box_figures "$out/6-pasted.png" 1260 760 95 150)"
echo "the pasted note's figures: $(tr '\n' '/' <<<"$pasted")"
[ "$pasted" = "$figures" ] || fail "the pasted note shows other figures than the note copied"
exit_without_saving
echo "screenshots in $out"
