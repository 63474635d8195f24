#!/usr/bin/env bash
# The first steps on the shipped "Sample.lm" (a copy in the work folder):
#   1-start.png     the main window on the shipped sample layout
#   1-selected.png  a click on a letter: the Object bar shows above the view
#   2-dragged.png   after the letter was dragged
#   3-undone.png    after Ctrl+Z
#   4-ledized.png   after Edit | Select All and LED | Convert directly to LED
#   5-reopened.png  the layout saved with Ctrl+S, the program closed with
#                   File | Exit and started again on the saved file
#   6-ask-save.png  a letter dragged again and File | Exit: the question
#                   about the change; "No" answered, the file is unchanged
#   7-new.png       started again, File | New: an empty page of the default
#                   size (the page-size dialog that follows closed)
#   8-opened.png    File | Open with the layout's path typed into the dialog:
#                   the sample layout again; then File | Save Snapshot
#                   writes "Sample-1.lm" into the data folder's "Snapshots"
# The letter's area of 1-selected, 2 and 3 is compared: 2 differs from it,
# 3 is back to it. Exits non-zero when a step or a comparison fails.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

start "$layout"
shot 1-start.png
# The sample's red letters: the first one's stem, half-way up.
read -r w h x y < <(box_of "$out/1-start.png" "rgb(255,0,0)")
[ "$w" -gt 10 ] && [ "$h" -gt 10 ] || fail "no red letter on the screen"
row=$((y + h / 2))
lw=$w lh=$h lx=$x ly=$y
hit="$(convert "$out/1-start.png" -crop "${w}x1+${x}+${row}" txt:- |
  awk -F'[,: ]+' '!found && /#F[C-F]0[0-3]0[0-3]/ {print $1; found = 1}')"
[ -n "$hit" ] || fail "no red pixel on the letters' middle row"
px=$((x + hit + 8))
py=$row
xdotool mousemove "$px" "$py" click 1
# The selected letter shows the Object bar above the view, which moves the
# view down: the letter is found again on the view as it is now.
shot 1-selected.png
read -r w h x y < <(box_of "$out/1-selected.png" "rgb(255,0,0)")
row=$((y + h / 2))
hit="$(convert "$out/1-selected.png" -crop "${w}x1+${x}+${row}" txt:- |
  awk -F'[,: ]+' '!found && /#F[C-F]0[0-3]0[0-3]/ {print $1; found = 1}')"
[ -n "$hit" ] || fail "no red pixel on the letters' middle row after the click"
px=$((x + hit + 8))
py=$row
xdotool mousemove "$px" "$py" mousedown 1 mousemove $((px + 10)) $((py + 5)) \
  mousemove $((px + 60)) $((py + 40)) mouseup 1
shot 2-dragged.png
xdotool key --window "$window" ctrl+z
shot 3-undone.png

# The compared area: the red letters with room for the drag.
moved="$(differing "$out/1-selected.png" "$out/2-dragged.png" $((w + 80)) $((h + 60)) "$x" "$y")"
back="$(differing "$out/1-selected.png" "$out/3-undone.png" "$w" "$h" "$x" "$y")"
echo "letter area: $moved pixels changed by the drag, $back after Ctrl+Z"
[ "${moved%%.*}" -gt 200 ] || fail "the drag changed nothing in the letter's area"
[ "${back%%.*}" -lt $((${moved%%.*} / 4)) ] || fail "Ctrl+Z did not bring the letter back"

# Select All and LEDize from the menus, save, quit, start again.
menu e a
menu l c
shot 4-ledized.png
before="$(md5sum <"$layout")"
press_in "$window" ctrl+s
wait_idle 30
[ "$(md5sum <"$layout")" != "$before" ] || fail "Ctrl+S did not save the layout"
menu f x
wait_end
start "$layout"
shot 5-reopened.png
saved="$(md5sum <"$layout")"

# A change, then File | Exit: the question; "No" keeps the file.
xdotool mousemove "$px" "$py" click 1
sleep 0.5
xdotool mousemove "$px" "$py" mousedown 1 mousemove $((px + 10)) $((py + 5)) \
  mousemove $((px + 40)) $((py + 20)) mouseup 1
wait_idle
menu f x
shot 6-ask-save.png
question="$(await_window)"
[ -n "$question" ] || fail "closing a changed layout asked nothing"
xdotool key --window "$question" alt+n
wait_end
[ "$(md5sum <"$layout")" = "$saved" ] || fail "answering No changed the file"

# File | New, then File | Open with the path typed, then a snapshot.
start "$layout"
menu f n
xdotool key Escape
shot 7-new.png
cleared="$(differing "$out/5-reopened.png" "$out/7-new.png" "$lw" "$lh" "$lx" "$ly")"
[ "${cleared%%.*}" -gt 200 ] || fail "File | New left the letters on the screen"
menu f o
xdotool type --delay 20 "$layout"
xdotool key Return
shot 8-opened.png
back="$(differing "$out/5-reopened.png" "$out/8-opened.png" "$lw" "$lh" "$lx" "$ly")"
[ "${back%%.*}" -lt $((${cleared%%.*} / 4)) ] || fail "File | Open did not show the sample again"
menu f h
await_file "$LUMAFORM_DATA/Snapshots/Sample-1.lm" "File | Save Snapshot wrote no Sample-1.lm"
echo "snapshot: $LUMAFORM_DATA/Snapshots/Sample-1.lm"
menu f x
wait_end
echo "screenshots in $out"
