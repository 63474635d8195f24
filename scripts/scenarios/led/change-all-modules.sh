#!/usr/bin/env bash
# "Change All Modules" (LED menu, command 26302) on the letters of
# "LUMAFORM" ("tests/fixtures/led/lumaform.lm", a copy) filled with modules:
#   1-start.png       the letters as opened
#   2-populated.png   Edit > Select All, LED > Convert directly to LED: the
#                     letters filled with the blue "1-LED Blue" modules
#   4-dialog.png      LED > Change All Modules: the dialog "Change Modules"
#   5-brand.png       the brand combo box dropped down by a click
#   6-module.png      the first brand clicked, the module combo dropped
#   7-chosen.png      a module in the lower part of the list clicked ("2-LED
#                     White Mini"): its sizes shown below the combo box
#   8-changed.png     "Change Modules": every module drawn as the new one
#   9-dialog.png      the dialog again, then Cancel:
#   10-cancelled.png  the picture as it was in 8-changed.png
# Fails when the letters get no modules, when the dialog or a list does not
# come, when the sizes do not show, when blue LED marks stay after the
# change, or when Cancel changes the picture.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The menu enables "Change All Modules" in the developer mode.
export LUMAFORM_DEVELOPER_MODE=1
layout="$work/lumaform.lm"
cp "$here/tests/fixtures/led/lumaform.lm" "$layout"
start "$layout"
shot 1-start.png
# Edit > Select All, LED > Convert directly to LED: the letters filled with
# modules of the database's current module.
menu e a
menu l c
populated() {
  [ "$(count_of "$out/2-populated.png" "rgb(0,80,255)" 1300 850 70 70)" -gt 100 ]
}
shot_until 2-populated.png populated
populated || fail "the letters got no modules"

# The dialog: its first brand and a module of its list chosen.
open_change_modules
choose_change_modules_entry 4
blue_before="$(count_of "$out/2-populated.png" "rgb(0,80,255)" 1300 850 70 70)"

# "Change Modules": the dialog goes and every module is drawn as the new
# one, whose LEDs are not blue.
click_in_window "$dx" "$dy" 60 206
changed() {
  change_modules_gone &&
    [ "$(count_of "$out/8-changed.png" "rgb(0,80,255)" 1300 850 70 70)" -lt $((blue_before / 10)) ]
}
shot_until 8-changed.png changed
change_modules_gone || fail "the dialog stayed after Change Modules"
blue_after="$(count_of "$out/8-changed.png" "rgb(0,80,255)" 1300 850 70 70)"
echo "blue LED mark pixels: $blue_before before the change, $blue_after after"
[ "$blue_after" -lt $((blue_before / 10)) ] || fail "the modules are drawn as before"
drawn="$(differing "$out/2-populated.png" "$out/8-changed.png" 1300 850 70 70)"
echo "view pixels the change redrew: $drawn"
[ "$drawn" -gt 500 ] || fail "the change left the picture as it was"

# The dialog again, then Cancel: the picture stays as it was.
cancel_change_modules 9-dialog.png 10-cancelled.png
expect_pixels "$(differing "$out/8-changed.png" "$out/10-cancelled.png" 1300 850 70 70)" -lt 50 \
  "view pixels that Cancel changed" "Cancel changed the picture"
exit_without_saving
echo "screenshots in $out"
