#!/usr/bin/env bash
# The colour picker previews on the layout and Escape takes the preview
# back (the shipped "Sample.lm", a copy, whose letters are red):
#   1-letter.png   the L selected by a click
#   2-picker.png   Edit | Fill Color: "Select Color" with Auto Preview on
#                  and 0, 0, 255 typed into the RGB rows; the L behind it
#                  is blue already
#   3-escape.png   Escape: the picker is gone, the L is red again; the
#                  Job Palette bar's fill well is framed dark (the active
#                  well)
#   4-stroke.png   Edit | Stroke Color, then Escape: the stroke well is
#                  the active one now, and the fill well has lost its
#                  frame (a well without a colour shows no frame)
#   5-palettes.png Edit | Fill Color again, a click on its Color Palette
#                  list, which lists the palettes of the data folder's
#                  "Palettes" folder
#   6-standard.png Down: the list's first palette, "Standard", chosen,
#                  and the Color list dropped down with its colours
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
open_sample_find_l
# The Object bar that a selection shows moves the view down: the L is
# looked for again once it is selected.
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
shot 1-letter.png
find_l "$out/1-letter.png"
lx=$((70 + x + hit + 2))
ly=$((70 + row))
echo "the L's stem at $lx,$ly: $(colour_at "$out/1-letter.png" $lx $ly)"

# Edit | Fill Color: the picker ("$picker") and its place ("$px", "$py").
open_fill_picker() {
  local X Y WIDTH HEIGHT
  menu e f
  await_window_at picker "Select Color" "Edit | Fill Color showed no picker" px py
  echo "picker at $px,$py (${WIDTH}x${HEIGHT})"
}
open_fill_picker
# Auto Preview, then the three RGB value boxes (template places).
xdotool mousemove $((px + 20)) $((py + 517)) click 1
sleep 0.5
type_row() {
  xdotool mousemove $((px + 213)) $((py + $1)) click --repeat 3 1
  sleep 0.2
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 80 "$2"
  sleep 0.5
}
type_row 145 0
type_row 173 0
type_row 201 255
xdotool mousemove $((px + 120)) $((py + 80))
shot 2-picker.png
[ -n "$(other_window "Select Color")" ] || fail "the picker closed"
now="$(colour_at "$out/2-picker.png" $lx $ly)"
echo "with the picker: the L's stem is $now"
colour_near "$now" 0,0,255 || fail "the L did not take the previewed blue ($now)"

press_in "$picker" Escape
shot 3-escape.png
[ -z "$(other_window "Select Color")" ] || fail "Escape left the picker open"
after="$(colour_at "$out/3-escape.png" $lx $ly)"
echo "after Escape: the L's stem is $after"
colour_near "$after" 255,0,0 || fail "Escape did not give the L its red back ($after)"
# The dark frame of the active well: the Job Palette bar's fill well, then
# its stroke well (both on the bar's row at the window's bottom).
framed() { [ "$(count_of "$out/$1" "rgb(50,50,50)" 30 24 "$2" 952)" -gt 40 ]; }
fill_well=202
stroke_well=278
framed 1-letter.png $fill_well && fail "the fill well was framed before the picker"
framed 3-escape.png $fill_well || fail "Fill Color did not make the bar's fill well the active one"
framed 3-escape.png $stroke_well && fail "the stroke well is framed after Fill Color"

menu e k
picker="$(await_window "Select Color")"
[ -n "$picker" ] || fail "Edit | Stroke Color showed no picker"
press_in "$picker" Escape
xdotool mousemove $((px + 120)) $((py + 80))
shot 4-stroke.png
[ -z "$(other_window "Select Color")" ] || fail "Escape left the stroke picker open"
framed 4-stroke.png $fill_well && fail "the fill well stayed framed after Stroke Color"

# The Color Palette list names the palettes of the data folder's palette
# folder: its first row, "Standard", fills the Color list with that
# palette's colours, and the list drops down over the rows below it.
open_fill_picker
xdotool mousemove $((px + 120)) $((py + 20)) click 1
sleep 0.8
shot 5-palettes.png
xdotool key Down
sleep 0.8
shot 6-standard.png
dropped="$(differing "$out/5-palettes.png" "$out/6-standard.png" 200 250 $((px + 5)) $((py + 75)))"
echo "pixels changed under the Color list by the Standard palette: $dropped"
[ "$dropped" -gt 2000 ] || fail "choosing the Standard palette dropped no colour list"
xdotool key Escape
sleep 0.5
[ -n "$(other_window "Select Color")" ] && press_in "$picker" Escape
sleep 0.5
[ -z "$(other_window "Select Color")" ] || fail "Escape left the picker open"
exit_without_saving
echo "screenshots in $out"
