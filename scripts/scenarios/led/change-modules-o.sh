#!/usr/bin/env bash
# "Change All Modules" (LED menu, command 26302) on the letter "O"
# ("tests/fixtures/editor/letter-o.lm", a copy) after the freehand LED tool
# filled it by its round population:
#   1-selected.png    the O opened and selected
#   2-tool.png        F2 with the bar's smallest module, a click on the page
#   3-populated.png   Shift+Q: the round population's modules on the O
#   4-selected.png    Escape ends the tool, Edit > Select All makes the O
#                     the current object again (the page click took it off)
#   5-dialog.png      LED > Change All Modules: the dialog "Change Modules"
#   6-brand.png       the brand combo box dropped down by a click
#   7-module.png      the first brand clicked, the module combo dropped
#   8-chosen.png      an entry in the lower part of the list clicked: its
#                     sizes shown below the combo box
#   9-changed.png     "Change Modules": every module drawn as the new one
#   10-dialog.png     the dialog again, then Cancel:
#   11-cancelled.png  the picture as it was in 9-changed.png
#   zoom-*.png        the letter in 4, 9 and 11
# Fails when Shift+Q places nothing, when the dialog or a list does not
# come, when the sizes do not show, when the change leaves the modules'
# drawing as it was, or when Cancel changes the picture.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The menu enables "Change All Modules" in the developer mode.
export LUMAFORM_DEVELOPER_MODE=1
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png
freehand_with_smallest_module
# A click on the empty page gives the keyboard back to the view.
xdotool mousemove 300 300 click 1
wait_idle
park_shot 2-tool.png

# The letter's box with a margin for the modules' wires.
letter="$((w + 120)) $((h + 160)) $((lx - 60)) $((ly - 80))"
zoom() { convert "$out/$1.png" -crop "$((w + 120))x$((h + 160))+$((lx - 60))+$((ly - 80))" +repage "$out/zoom-$1.png"; }

xdotool key shift+q
shot 3-populated.png
zoom 3-populated
expect_pixels "$(differing "$out/2-tool.png" "$out/3-populated.png" $letter)" -gt 300 \
  "letter pixels that Shift+Q changed" "Shift+Q placed no modules"
xdotool key --window "$window" Escape
wait_idle 30
menu e a
park_shot 4-selected.png
zoom 4-selected

# The dialog: its first brand and an entry in the lower part of its module
# list chosen.
open_change_modules
choose_change_modules_entry 5

# "Change Modules": the dialog goes and the modules are drawn anew.
click_in_window "$dx" "$dy" 60 206
redrawn() {
  change_modules_gone && [ "$(differing "$out/4-selected.png" "$out/9-changed.png" $letter)" -gt 300 ]
}
shot_until 9-changed.png redrawn
zoom 9-changed
change_modules_gone || fail "the dialog stayed after Change Modules"
expect_pixels "$(differing "$out/4-selected.png" "$out/9-changed.png" $letter)" -gt 300 \
  "letter pixels the change redrew" "the modules are drawn as before"

# The dialog again, then Cancel: the picture stays as it was.
cancel_change_modules 10-dialog.png 11-cancelled.png
zoom 11-cancelled
expect_pixels "$(differing "$out/9-changed.png" "$out/11-cancelled.png" $letter)" -lt 50 \
  "letter pixels that Cancel changed" "Cancel changed the picture"
exit_without_saving
echo "screenshots in $out"
