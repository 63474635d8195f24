#!/usr/bin/env bash
# A placed picture edited in the outside image editor and brought back:
# "Globals.ImageEditingApp" names a stand-in editor (in a folder with a
# blank in its name) that logs its arguments and negates the picture with
# ImageMagick. The photo "tests/fixtures/bitmaps/logo.png" (a red disc and
# a blue bar) is imported and placed:
#   1-menu.png      its context menu with "Edit in Image Editor"
#   2-question.png  after the editor ran, another window takes the focus and
#                   the program gets it back: the changed-file question
#   3-inverted.png  Yes: the disc on the layout is cyan, the picture's
#                   colours inverted
#   4-template.png  LED > Title Block Tools > Load Title Block Template...,
#                   the dialog's first supplier chosen with a double click,
#                   No to saving the layout with the photo:
#   5-opened.png    the supplier's template open in the layout
# Fails when the editor is not started with the file as its one argument,
# when no question comes, when the disc keeps its colour, or when the
# template is not opened.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
editor="$work/my tools/negate"
mkdir -p "$work/my tools"
cat >"$editor" <<EOF
#!/bin/sh
printf '%s\n' "\$#" "\$@" >>"$work/editor.log"
convert "\$1" -channel RGB -negate "\$1.new.png" && mv "\$1.new.png" "\$1"
touch "$work/editor.done"
EOF
chmod +x "$editor"
# A double click on a graphic opens its context menu, not its tool; the
# pictures handed over go under the scenario's own scratch folder.
mkdir -p "$work/scratch"
{
  printf "Globals.DCGotoTool: 0\nDCGotoTool: 0\n"
  printf "Globals.ImageEditingApp: %s\nImageEditingApp: %s\n" "$editor" "$editor"
  printf "Globals.ScratchPath: %s\nScratchPath: %s\n" "$work/scratch" "$work/scratch"
} >"$LUMAFORM_DATA/Options.dat"
logo_photo

start
import_picture_selected "$photo" "$click_x" "$click_y"
shot 0-placed.png >/dev/null
before="$(photo_pixels "$out/0-placed.png" "$red")"
echo "red before: $before"
[ "${before:-0}" -gt 200 ] || fail "the placed photo shows no red disc"

# The photo's context menu, by a double click inside it; "Edit in Image
# Editor" by its mnemonic.
xdotool mousemove "$((click_x + 20))" "$((click_y - 15))" click --repeat 2 --delay 80 1
shot 1-menu.png >/dev/null
xdotool key e
await_file "$work/editor.log" "the image editor was not started"
# The editor's own work: waited for until it says it is done.
for _ in $(seq 1 100); do
  [ -e "$work/editor.done" ] && break
  sleep 0.1
done
[ -e "$work/editor.done" ] || fail_wait file "the image editor did not end within ten seconds"
echo "the editor's arguments: $(tr '\n' ' ' <"$work/editor.log")"
[ "$(head -1 "$work/editor.log")" = 1 ] || fail "the editor did not get exactly one argument"
picture="$(sed -n 2p "$work/editor.log")"
case "$picture" in
  "$work"/scratch/imageedit-*/KVIMG0.png) ;;
  *) fail "the editor got $picture, not the picture's KVIMG0.png in the user's folder" ;;
esac
identify "$picture" || fail "the handed-over picture is no image"

# The program loses the focus to another window and gets it back.
xmessage -geometry +1300+850 "elsewhere" &
other=$!
elsewhere="$(await_window xmessage)"
[ -n "$elsewhere" ] || fail "the other window did not show"
xdotool windowfocus --sync "$elsewhere" || true
wait_idle
xdotool windowfocus --sync "$window" || true
question="$(await_window "Lumaform")"
[ -n "$question" ] || fail "no question about the changed picture came"
shot 2-question.png
xdotool key --window "$question" alt+y
wait_idle
kill "$other" 2>/dev/null || true
xdotool mousemove 1500 950
wait_idle 30
shot_until 3-inverted.png eval '[ "$(photo_pixels "$out/3-inverted.png" "$cyan")" -gt 200 ]'
inverted="$(photo_pixels "$out/3-inverted.png" "$red")"
now_cyan="$(photo_pixels "$out/3-inverted.png" "$cyan")"
echo "red after the round trip: ${inverted:-0}, cyan: ${now_cyan:-0}"
[ "$((${inverted:-0} * 4))" -lt "$before" ] && [ "${now_cyan:-0}" -gt 200 ] ||
  fail "the edited picture did not come back inverted"
[ -z "$(other_window)" ] || fail "a second question came after Yes"

# LED > Title Block Tools > Load Title Block Template...: the first
# supplier, by a double click on the list's first row.
xdotool mousemove 1000 800 click 1
wait_idle
menu l t t
dialog="$(await_window "Load Title Block Template")"
[ -n "$dialog" ] || fail "Load Title Block Template opened no dialog"
shot 4-template.png
window_geometry "$dialog"
click_in_window "$dx" "$dy" 60 40
xdotool mousemove $((dx + 60)) $((dy + 40)) click --repeat 2 --delay 80 1
await_closed "Load Title Block Template" "the double click did not choose the supplier"
# The layout with the photo may go without saving.
save="$(await_window "Lumaform")"
[ -n "$save" ] || fail "no question whether the changed layout may go"
shot 4-save-question.png >/dev/null
xdotool key --window "$save" alt+n
ls "$LUMAFORM_DATA/LED/TitleBlock/"*.lyt >/dev/null 2>&1 || fail "no supplier template was made"
# The template takes a while to load: its name comes to the title then.
title=""
for _ in $(seq 1 60); do
  title="$(xdotool getwindowname "$window")"
  case "$title" in *.lyt*) break ;; esac
  sleep 0.5
done
echo "the window's title: $title"
case "$title" in
  *.lyt*) wait_ended window ;;
  *) fail_wait window "the template is not the open layout ($title)" ;;
esac
wait_idle 60
shot 5-opened.png
exit_without_saving
echo "screenshots in $out"
