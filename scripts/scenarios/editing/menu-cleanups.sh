#!/usr/bin/env bash
# The main menu's entries for the path clean-ups and two help entries, each
# chosen with the mouse from its open pop-up, on a stretched, slanted
# letter "O" ("tests/fixtures/editor/letter-o.lm", a copy), with the online
# help chosen and a stand-in for the desktop's browser:
#   1-selected.png  the ring selected: the info bar gives its figures
#   1-border.png    File | Add Border: the message naming the corner file
#                   written for the border tools
#   2-arrange.png   the Arrange pop-up: To Chords, Cleanup..., New Cleanup
#                   Vectors - no arcs, Make Tangent in One Pass and Pen
#                   Fill... below Convert to Arcs, Sort by X below
#                   Reorder Loops
#   2-chords.png    Arrange | To Chords: the ring's curves turned into
#                   lines, the info bar's figures changed
#   3-cleanup.png   Arrange | Cleanup...: the "Filtering Tangency" dialog
#                   with the whole of its explanation (cancelled)
#   4-penfill.png   Arrange | Pen Fill...: the "Pen Fill" dialog
#   5-filled.png    its OK: pen strokes added to the ring (open paths,
#                   drawn without a stroke colour): the info bar counts
#                   many more vectors
#   5-sorted.png    Arrange | New Cleanup Vectors - no arcs, Make Tangent
#                   in One Pass and Sort by X: the ring as
#                   large as before, with as many vectors
#   5-weld.png      Arrange | Reorder Loops, then Arrange | Welding |
#                   Cleanup Weld: the ring and its strokes kept, with as
#                   many vectors
#   5-display.png   View | Display with Wide Lines lit (then chosen)
#   5-wide.png      after it: the ring with as many vectors
# Edit | Copy Scaled puts a picture on the clipboard.
#   6-notice.png    Help | System Information: the notice that the system
#                   information is not available here
# Help | Tips asks the browser for the tips page.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "WebHelpModeHND: 0\nWebHelpMode: 1\n" >"$LUMAFORM_DATA/Options.dat"
fake_browser
open_letter_o_selected 1-selected.png
before="$(info_bar_words "$out/1-selected.png")"
echo "the info bar before: $before"
ring="$((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20))"

# File | Add Border: the ring saved as a corner of the border tools, its
# file named in the message.
before_corners="$(find "$LUMAFORM_DATA" "$here/data" -iname 'CNR*.CNR' 2>/dev/null | sort)"
choose_menu_row f "Add Border"
read_message 1-border.png "File | Add Border showed no message"
expect_words "$said" "The corner was saved as" "the Add Border message"
press_in "$message" Return
await_closed "Lumaform" "the Add Border message did not close"
new_corner="$(comm -13 <(echo "$before_corners") <(find "$LUMAFORM_DATA" "$here/data" -iname 'CNR*.CNR' 2>/dev/null | sort))"
echo "the corner written: $new_corner"
[ -n "$new_corner" ] && [ -s "$new_corner" ] || fail "File | Add Border wrote no corner file"
rm -f "$new_corner"

# Arrange | To Chords: every curve of the ring becomes short lines.
choose_menu_row a "To Chords"
xdotool mousemove 1500 950
wait_idle
shot 2-chords.png
after="$(info_bar_words "$out/2-chords.png")"
echo "the info bar after To Chords: $after"
[ "$after" != "$before" ] || fail "To Chords left the ring's figures on the info bar as they were"
grep -qi "lines" <<<"$after" || fail "the info bar counts no lines after To Chords"

# Arrange | Cleanup...: the angle asked for, the dialog tall enough to
# show the whole of its explanation (read to its last words); Escape
# leaves the ring alone.
choose_menu_row a "Cleanup..."
tangency="$(await_window "^Filtering Tangency$")"
[ -n "$tangency" ] || fail "Arrange | Cleanup... opened no \"Filtering Tangency\" window"
sleep 0.5
shot 3-cleanup.png >/dev/null
eval "$(xdotool getwindowgeometry --shell "$tangency")"
echo "the Filtering Tangency dialog: ${WIDTH}x${HEIGHT}"
convert "$out/3-cleanup.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -resize 200% "$work/tangency.png"
explained="$(tesseract "$work/tangency.png" - 2>/dev/null | tr '\n' ' ' | tr -s ' ')"
expect_words "$explained" "may alter the data a lot." "the Filtering Tangency dialog"
expect_words "$explained" "Determines how many redundant arcs" "the Filtering Tangency dialog"
press_in "$tangency" Escape
await_closed "^Filtering Tangency$" "the \"Filtering Tangency\" window did not close"

# Arrange | Pen Fill...: the kept values confirmed fill the ring with strokes.
choose_menu_row a "Pen Fill..."
expect_dialog "^Pen Fill$" "Arrange | Pen Fill..." 4-penfill.png Return
xdotool mousemove 1500 950
wait_idle
shot 5-filled.png
# The strokes are open paths of the ring itself, drawn without a stroke
# colour: the info bar counts them.
filled="$(info_bar_words "$out/5-filled.png")"
echo "the info bar after Pen Fill: $filled"
count() { grep -o '[0-9][0-9]* Vectors' <<<"$1" | grep -o '^[0-9]*'; }
[ -n "$(count "$filled")" ] && [ "$(count "$filled")" -gt $(($(count "$after") + 20)) ] ||
  fail "Pen Fill added no strokes to the ring ($(count "$after") vectors before, $(count "$filled") after)"

# Arrange | New Cleanup Vectors - no arcs, Make Tangent in One Pass
# and Arrange | Sort by X: the ring keeps its size and its count of
# vectors (its nodes smoothed and made tangent, its loops put in order).
choose_menu_row a "New Cleanup Vectors - no arcs"
choose_menu_row a "Make Tangent in One Pass"
choose_menu_row a "Sort by X"
xdotool mousemove 1500 950
wait_idle
shot 5-sorted.png
sorted="$(info_bar_words "$out/5-sorted.png")"
echo "the info bar after Make Tangent and Sort by X: $sorted"
grep -qF "86.5x50.8" <<<"$sorted" || fail "the ring changed its size under the clean-ups"
[ "$(count "$sorted")" = "$(count "$filled")" ] || fail "the clean-ups lost vectors of the ring"

# Arrange | Welding | Cleanup Weld, after Arrange | Reorder Loops has put
# the ring's loops in the order and directions a weld leaves: the pen
# strokes and the ring they cross stay, as large, with as many vectors.
# (On loops left turning against their nesting it deletes them: it cleans
# up what a weld leaves.)
choose_menu_row a "Reorder Loops"
xdotool mousemove 1500 950
wait_idle
shot 5-reordered.png
reordered="$(info_bar_words "$out/5-reordered.png")"
echo "the info bar after Reorder Loops: $reordered"
choose_menu_row a "Welding"
choose_submenu_row "Cleanup Weld"
xdotool mousemove 1500 950
wait_idle
shot 5-weld.png
welded="$(info_bar_words "$out/5-weld.png")"
echo "the info bar after Cleanup Weld: $welded"
[ "$welded" = "$reordered" ] || fail "Cleanup Weld changed the ring or its strokes"
[ "$(count "$welded")" = "$(count "$filled")" ] || fail "Cleanup Weld lost vectors of the ring or its strokes"

# View | Display | Wide Lines (the pop-up last in the menu, its fourteenth
# row), through the keys: the pop-up pictured with the row lit; the ring
# keeps its vectors.
open_menu v || fail "the View menu did not open"
xdotool key Up Right Down Down Down Down Down Down Down Down Down Down Down Down Down
sleep 0.5
shot 5-display.png >/dev/null
xdotool key Return
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 5-wide.png
wide="$(info_bar_words "$out/5-wide.png")"
echo "the info bar after Wide Lines: $wide"
[ "$(count "$wide")" = "$(count "$filled")" ] || fail "Wide Lines changed the ring"

# Edit | Copy Scaled: the ring on the clipboard as a picture.
choose_menu_row e "Copy Scaled"
await_clipboard_type image/png
case " $targets " in *" image/png "*) ;; *) fail "Edit | Copy Scaled put no picture on the clipboard" ;; esac

# Help | Tips: the tips page asked of the browser once.
choose_menu_row h "Tips"
for _ in $(seq 1 20); do
  [ -s "$opened" ] && break
  sleep 0.5
done
asked="$(cat "$opened")"
echo "Help | Tips asked for: $asked"
[ "$asked" = "https://help.lumaform.com/c/IDH_TIPS.htm" ] ||
  fail "Help | Tips did not open the tips page once (asked: $asked)"

# Help | System Information: the notice, answered.
choose_menu_row h "System Information"
read_message 6-notice.png "Help | System Information showed no notice"
expect_words "$said" "not available" "the notice"
press_in "$message" Return
await_closed "Lumaform" "the notice did not close"
exit_without_saving
echo "screenshots in $out"
