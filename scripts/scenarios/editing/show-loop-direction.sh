#!/usr/bin/env bash
# Loop Direction (the View toolbar's fifth button) colours the outlines of
# a letter "O" ("tests/fixtures/editor/letter-o.lm", a copy: its outer loop
# runs counter-clockwise, its counter clockwise) by the way each loop turns,
# with real mouse and keys:
#   1-selected.png  the letter opened and selected, filled
#   2-viewbar.png   the View toolbar shown from the toolbars' context menu
#   3-outline.png   View > Show Colors off: the standard drawing outlines the
#                   loops, the outer red (counter-clockwise), the counter
#                   blue (clockwise); directions are on by default
#   4-off.png       the Loop Direction button: both loops black
#   5-on.png        the button again: red outside, blue inside
#   6-reversed.png  Arrange > Reverse All Loops: the colours swap, blue
#                   outside, red inside
#   7-raster.png    View > Display > Use Standard Mode when Fills are Off
#                   (the option turned off): the raster engine outlines the
#                   reversed loops in its own colours, red for the clockwise
#                   outer loop and blue for the counter-clockwise counter
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The colours of the two loops of the letter on the screenshot given, as
# "OUTER INNER", each red, blue, black or none: the counter lies inside the
# letter's middle three fifths, which the outer loop does not reach.
loop_colours() {
  local inner_box="$((w * 3 / 5))x$((h * 3 / 5))+$((lx + w / 5))+$((ly + h / 5))"
  local outer inner
  convert "$1" -crop "$((w + 8))x$((h + 8))+$((lx - 4))+$((ly - 4))" +repage \
    -fill white -draw "rectangle $((w / 5 + 4)),$((h / 5 + 4)) $((w * 4 / 5 + 4)),$((h * 4 / 5 + 4))" \
    -depth 8 txt:"$work/outer.txt"
  convert "$1" -crop "$inner_box" +repage -depth 8 txt:"$work/inner.txt"
  outer="$(colour_of "$work/outer.txt")"
  inner="$(colour_of "$work/inner.txt")"
  echo "$outer $inner"
}
# The colour most of the drawn (not white) pixels of a text dump have.
colour_of() {
  awk '!/^#/ && match($0, /\([0-9]+,[0-9]+,[0-9]+/) {
      split(substr($0, RSTART + 1, RLENGTH - 1), c, ",")
      r = c[1]; g = c[2]; b = c[3]
      if (r - b > 60 && r - g > 60) red++
      else if (b - r > 60 && b - g > 60) blue++
      else if (r < 110 && g < 110 && b < 110) black++
    }
    END {
      best = "none"; n = 10
      if (red > n) { best = "red"; n = red }
      if (blue > n) { best = "blue"; n = blue }
      if (black > n) { best = "black"; n = black }
      print best
    }' "$1"
}
expect_loops() {
  local got
  got="$(loop_colours "$out/$1")"
  echo "$1: outer and inner loop $got"
  [ "$got" = "$2" ] || fail "$1 shows the loops $got, not $2"
}
# The View toolbar's Loop Direction button: the bar floats over the view's
# corner, its buttons on the row at y 115, Loop Direction the fifth (x 208).
loop_direction_button() {
  xdotool mousemove 208 115 click 1
  wait_idle
  deselect
}

open_letter_o_selected 1-selected.png
deselect
open="$(visible_windows)"
xdotool mousemove 900 31 click 3
await_more_windows "$open" || fail "the toolbars' context menu did not open"
# The View bar is the second entry of the toolbars' context menu.
xdotool key Down Down Return
wait_idle
deselect
shot 2-viewbar.png

choose_menu_row v "Show Colors"
deselect
shot 3-outline.png
expect_loops 3-outline.png "red blue"
loop_direction_button
shot 4-off.png
expect_loops 4-off.png "black black"
loop_direction_button
shot 5-on.png
expect_loops 5-on.png "red blue"

# The letter is selected by a click on its outer loop's left end.
xdotool mousemove $((lx + 1)) $((ly + h / 2)) click 1
wait_idle
choose_menu_row a "Reverse All Loops"
deselect
shot 6-reversed.png
expect_loops 6-reversed.png "blue red"

# Use Standard Mode when Fills are Off is the fourth row from the Display
# submenu's end (the row before it a separator).
choose_menu_row v "Display"
sleep 0.5
xdotool key Up Up Up Return
wait_idle
deselect
shot 7-raster.png
expect_loops 7-raster.png "red blue"
exit_without_saving
echo "screenshots in $out"
