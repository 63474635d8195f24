#!/usr/bin/env bash
# Saving in the format chosen, through the real Save As dialog with keys:
#   1-refused.png       Ctrl+S on a copy of "sample.lyt" with legacy saves
#                       off: the refusal naming Tools | Switches
#   2-offered.png       Return: Save As offers "sample.lm" beside it; Return
#                       writes the XML layout there, "sample.lyt" is left
#                       byte for byte
#   3-start.png         the shipped "Sample.lm" (a copy in the work folder)
#   4-kvq.png           saved as "out.kvq", the program started again on it
#                       ("sqlite3 out.kvq .tables" lists the layout tables)
#   5-lm.png            saved from there as "out.lm", started again on it
#   6-switches.png      Tools | Switches filtered to "LYT", the box turned on
#   7-lyt.png           saved as "out.lyt", started again on it
#   8-type4.png         Save As with "Lumaform 4 Layout (*.lyt)" chosen
#                       as the type and "out4.lyt" typed
#   9-lyt4.png          started again on "out4.lyt" (its version word 14):
#                       the letters and the bar as they were, the
#                       gradient panel only outlined (version 4 has no
#                       gradients)
# The letters' area of 4, 5 and 7 is compared with 3, the letters' and the
# bar's colours of 9. Exits non-zero when a
# step or a comparison fails.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# Types a path over the whole name of the open Save As dialog, and saves.
save_as() {
  save_as_from_menu "$1"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}
# The file's first bytes: database, XML or binary.
format_of() {
  local head
  head="$(head -c 15 "$1" | tr -d "\\000")"
  case "$head" in
    "SQLite format 3") echo database ;;
    "<"*) echo XML ;;
    *) echo binary ;;
  esac
}

# A binary layout with legacy saves off: refused, then "sample.lm" offered.
cp "$here/data/samples/sample.lyt" "$work/sample.lyt"
before="$(md5sum <"$work/sample.lyt")"
start "$work/sample.lyt"
# Pressed and released through the X server alike: sent to the window by
# name, the release of a key that opens a dialog follows the focus into
# the dialog as a synthetic event, and the server keeps Ctrl and S held
# (S repeating into more refusals, Ctrl on every later key).
press_in "$window" ctrl+s
shot 1-refused.png
box="$(await_window)"
[ -n "$box" ] || fail "Ctrl+S on a binary layout said nothing"
press_in "$box" Return
shot 2-offered.png
dialog="$(await_window "Save As")"
[ -n "$dialog" ] || fail "the refused save offered no Save As"
press_in "$dialog" Return
await_closed "Save As" "the offered Save As stayed open"
await_file "$work/sample.lm" "accepting the offer wrote no sample.lm"
[ "$(format_of "$work/sample.lm")" = XML ] || fail "sample.lm is not an XML layout"
[ "$(md5sum <"$work/sample.lyt")" = "$before" ] || fail "sample.lyt was changed"
echo "sample.lyt unchanged; offered and written: $work/sample.lm"
xdotool windowfocus --sync "$window" 2>/dev/null || true
menu f x
wait_end

# The shipped sample saved in each format, reopened each time.
cp "$here/data/layouts/Sample.lm" "$work/Sample.lm"
start "$work/Sample.lm"
shot 3-start.png
read -r w h x y < <(box_of "$out/3-start.png" "rgb(255,0,0)")
[ "$w" -gt 10 ] && [ "$h" -gt 10 ] || fail "no red letter on the screen"
compare_with_start() {
  local changed
  changed="$(differing "$out/3-start.png" "$out/$1" "$w" "$h" "$x" "$y")"
  echo "$1: $changed pixels of the letters' area differ from the start"
  [ "${changed%%.*}" -lt $((w * h / 50)) ] || fail "$1 does not show the layout as it was"
}

save_as "$work/out.kvq"
expect_layout_tables "$work/out.kvq"
menu f x
wait_end
start "$work/out.kvq"
shot 4-kvq.png
compare_with_start 4-kvq.png

save_as "$work/out.lm"
[ "$(format_of "$work/out.lm")" = XML ] || fail "out.lm is not an XML layout"
menu f x
wait_end
start "$work/out.lm"
shot 5-lm.png
compare_with_start 5-lm.png

# Legacy saves on through Tools | Switches, then the binary layout.
# Switches stands above Node Editing, the last item of Tools.
menu t Up Up Return
switches="$(await_window Switches)"
[ -n "$switches" ] || fail "Tools | Switches opened nothing"
xdotool windowfocus --sync "$switches" 2>/dev/null || true
xdotool type --delay 20 "LYT"
wait_idle
xdotool key Tab Down space
shot 6-switches.png
press_in "$switches" Return
await_closed Switches "the Switches dialog stayed open"
xdotool windowfocus --sync "$window" 2>/dev/null || true
save_as "$work/out.lyt"
[ -f "$work/out.lyt" ] || fail "no out.lyt was written"
[ "$(format_of "$work/out.lyt")" = binary ] || fail "out.lyt is not a binary layout"
menu f x
wait_end
start "$work/out.lyt"
shot 7-lyt.png
compare_with_start 7-lyt.png

# Saved from there in version 4: File | Save As, the type list's fifth row
# "Lumaform 4 Layout (*.lyt)" chosen with the keys, the name typed; the
# file's version word is that of version 4 (14), and started again on it
# the layout shows as it was.
menu f a
dialog="$(await_window "Save As")"
[ -n "$dialog" ] || fail "File | Save As opened no dialog"
press_in "$dialog" alt+t
sleep 0.5
xdotool key Home Down Down Down Down
sleep 0.5
press_in "$dialog" alt+n
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$work/out4.lyt"
shot 8-type4.png
xdotool key Return
await_file "$work/out4.lyt" "Save As in version 4 wrote no out4.lyt"
await_closed "Save As" "the Save As dialog stayed open"
wait_idle
[ -z "$(other_window)" ] || fail "the version-4 save showed a message"
[ "$(format_of "$work/out4.lyt")" = binary ] || fail "out4.lyt is not a binary layout"
word="$(od -An -t d2 -N2 "$work/out4.lyt" | tr -d ' ')"
echo "out4.lyt: version word $word"
[ "$word" = 14 ] || fail "out4.lyt carries the version word $word, not version 4's 14"
menu f x
wait_end
start "$work/out4.lyt"
shot 9-lyt4.png
# Version 4 stores plain palette colours and no gradient: the background
# panel comes back as its outline; the red letters and the yellow bar come
# back as they were, in place.
for colour in "rgb(255,0,0)" "rgb(255,192,0)"; do
  was="$(count_of "$out/3-start.png" "$colour" "$w" "$h" "$x" "$y")"
  now="$(count_of "$out/9-lyt4.png" "$colour" "$w" "$h" "$x" "$y")"
  echo "9-lyt4.png: $now pixels of $colour in the letters' area, $was at the start"
  [ "$was" -gt 1000 ] && [ $((now > was ? now - was : was - now)) -lt $((was / 50)) ] ||
    fail "9-lyt4.png does not show the letters and the bar as they were ($colour)"
done
menu f x
wait_end
echo "screenshots in $out"
