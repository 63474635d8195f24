#!/usr/bin/env bash
# The font editor's Shift/Scale and Square buttons on the Font bar, on a
# native font of three characters, "A", "B" and "c"
# ("tests/fixtures/fonts/v12-three.fnt", copied into the font folder; "c" is
# set 1 unit closer after "B"):
#   1-opened.png    the characters' outlines in their row
#   2-dialog.png    "Shift/Scale" clicked: its dialog, the present capital
#                   height typed as 20
#   3-scaled.png    OK: the characters at half their height, laid out again,
#                   the ruler's 0 over the row's start
#   4-wheel.png     the wheel turned down and up over the view: the rulers
#                   as after OK (they followed the new layout at once)
#   5-undone.png    Ctrl+Z: the characters at their first height (the
#                   view's zoom as it was)
#   6-redone.png    Ctrl+Y: at half their height again
#   7-square.png    "Square" clicked and its dialog "Square Up" taken with
#                   Enter: the characters as before, the dialog gone
#   8-reopened.png  Ctrl+S, the program closed and opened again on the
#                   font: the half-height characters, "c" set half a unit
#                   into "B" (the pair spacing halved with the outlines)
# Fails when a dialog does not come or go, when the characters' height does
# not follow OK, undo and redo, when the rulers change after the wheel, or
# when the saved font keeps the old pair spacing.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
fonts="$LUMAFORM_DATA/Fonts"
mkdir -p "$fonts"
cp "$here/tests/fixtures/fonts/v12-three.fnt" "$fonts/Three.fnt"
start "$fonts/Three.fnt"
# The box "W H X Y" of the blue outlines (the colour of their loop
# direction) in the view, less the rulers, whose markers of the mouse are
# blue too.
outline_box() {
  convert "$1" -crop 1280x770+90+150 +repage "$work/view.png"
  box_of "$work/view.png" "rgb(0,0,255)"
}
outline_height() {
  read -r _ h _ _ < <(outline_box "$1")
  echo "$h"
}
drawn() { [ "$(outline_height "$out/1-opened.png")" -gt 400 ]; }
shot_until 1-opened.png drawn
first="$(outline_height "$out/1-opened.png")"
echo "outline height at opening: $first"
[ "$first" -gt 400 ] || fail "the font's characters are not drawn"
half() {
  local h
  h="$(outline_height "$1")"
  [ "$h" -gt $((first * 40 / 100)) ] && [ "$h" -lt $((first * 60 / 100)) ]
}
# The top row of the outlines: "A" reaches the capital line at its first
# height. Undo and redo leave the view's zoom as it is, so they are told
# apart by the top alone (the bowl of "A" may then reach below the view).
outline_top() {
  read -r _ _ _ y < <(outline_box "$1")
  echo "$y"
}
first_top="$(outline_top "$out/1-opened.png")"
first_height() {
  local y
  y="$(outline_top "$1")"
  [ "$y" -gt $((first_top - 10)) ] && [ "$y" -lt $((first_top + 10)) ]
}
lowered() { [ "$(outline_top "$1")" -gt $((first_top + first * 30 / 100)) ]; }

# The Font bar's text buttons along y 58: "Square" at x 582, "Shift/Scale"
# at x 639.
xdotool mousemove 639 58 click 1
dialog="$(await_window "Shift/Scale")"
[ -n "$dialog" ] || fail "no Shift/Scale dialog"
press_in "$dialog" Tab ctrl+a
xdotool type --delay 80 "20"
shot 2-dialog.png
press_in "$dialog" Return
await_closed "Shift/Scale" "the Shift/Scale dialog stayed after OK"
scaled() { half "$out/3-scaled.png"; }
shot_until 3-scaled.png scaled
echo "after OK: $(outline_height "$out/3-scaled.png")"
scaled || fail "OK did not bring the characters to half their height"

# The horizontal ruler, from the view's left to its right edge.
ruler="1110x16+90+126"
xdotool mousemove 800 400 click 5
wait_idle
xdotool click 4
shot 4-wheel.png
moved="$(differing "$out/3-scaled.png" "$out/4-wheel.png" 1110 16 90 126 | cut -d' ' -f1)"
echo "ruler pixels that changed with the wheel: $moved ($ruler)"
[ "$moved" -lt 50 ] || fail "the ruler did not show the layout's zoom until the wheel turned"

press_in "$window" ctrl+z
undone() { first_height "$out/5-undone.png"; }
shot_until 5-undone.png undone
undone || fail "Ctrl+Z did not bring the characters' height back"
press_in "$window" ctrl+y
redone() { lowered "$out/6-redone.png"; }
shot_until 6-redone.png redone
redone || fail "Ctrl+Y did not halve the characters again"

xdotool mousemove 582 58 click 1
dialog="$(await_window "Square Up")"
[ -n "$dialog" ] || fail "no Square Up dialog"
press_in "$dialog" Return
await_closed "Square Up" "the Square Up dialog stayed after Enter"
squared() { lowered "$out/7-square.png"; }
shot_until 7-square.png squared
squared || fail "Square Up changed the characters' height"

press_in "$window" ctrl+s
saved() { case "$(xdotool getwindowname "$window")" in "Three.fnt - "*) return 0 ;; esac; return 1; }
for _ in $(seq 1 20); do saved && break; sleep 0.5; done
saved || fail_wait window "Ctrl+S left the font unsaved: $(xdotool getwindowname "$window")"
exit_without_saving

start "$fonts/Three.fnt"
reopened() { half "$out/8-reopened.png"; }
shot_until 8-reopened.png reopened
reopened || fail "the reopened font does not have the half-height characters"
# Along a row just above the baseline the outlines' vertical edges, left to
# right, end with the left of "c", the right of "B" and the right of "c":
# "c" (1.5 units wide) reaches half a unit into "B", a third of its width.
read -r _ bh _ by < <(outline_box "$out/8-reopened.png")
row=$((150 + by + bh * 80 / 100))
mapfile -t edges < <(convert "$out/8-reopened.png" -crop "1280x1+90+$row" +repage -fuzz 20% \
  -fill black +opaque "rgb(0,0,255)" -fill white -opaque "rgb(0,0,255)" txt:- |
  awk -F'[,:]' '/#FFFFFF/ { x = $1 + 0; if (x > last + 2) print x; last = x }')
echo "edges along row $row: ${edges[*]}"
[ "${#edges[@]}" -ge 3 ] || fail "the row does not cross the characters' edges"
n=${#edges[@]}
c_left=${edges[$((n - 3))]}
b_right=${edges[$((n - 2))]}
c_right=${edges[$((n - 1))]}
into=$(((b_right - c_left) * 100 / (c_right - c_left)))
echo "\"c\" reaches $into % of its width into \"B\""
[ "$into" -gt 20 ] && [ "$into" -lt 45 ] || fail "\"c\" is not set half a unit into \"B\" ($into %)"
exit_without_saving
