#!/usr/bin/env bash
# A sign maker tries the rounded and 3D letters and the concentric inlines
# of the Tools menu on the shipped sample ("Sample.lm", a copy), each row
# chosen by its text:
#   1-selected.png   the L's centre line clicked (the Object bar shown above
#                    the view)
#   2-convex.png     Tools | Real Convex: the line drawn as a rounded grey
#                    surface in the L; the bar reads "Width"
#   3-light.png      a drag in the view: the light moves, the shading changes
#   4-done.png       Done: the layout tool again, the L still rounded
#   5-reopened.png   File | Save As "rounded.kvq", the program closed and the
#                    database opened again: the L rounded as before
#   6-inlines.png    the L, Tools | Multiple Inline, 2 typed, Apply: the
#                    inlines change the L's picture; 6-undone.png Ctrl+Z
#   7-arc.png        Tools | Text on Arc: no tool and no change (the arc
#                    text has no tool of its own)
#   8-removed.png    Real Convex again and the bar's Remove: the L flat
#   9-object.png     Tools | 3D Object: the L drawn as a solid in
#                    perspective, the bar without "Width"
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
saved="$work/rounded.kvq"
cp "$here/data/layouts/Sample.lm" "$layout"
start "$layout"
shot 0-opened.png
find_l "$out/0-opened.png"
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
wait_idle
shot 1-first.png
find_l "$out/1-first.png"
lx=$((70 + x + hit + 8)) ly=$((70 + row))
xdotool mousemove "$lx" "$ly" click 1
wait_idle
park_shot 1-selected.png
bw=$((w + 30)) bh=$((h + 30)) bx=$((70 + x - 15)) by=$((70 + y - 15))

choose_menu_row t "Real Convex"
park_shot 2-convex.png
expect_words "$(bitmap_bar_words "$out/2-convex.png")" "Width" "the Real Convex bar"
round="$(differing "$out/1-selected.png" "$out/2-convex.png" $bw $bh $bx $by)"
echo "the rounding changed $round pixels of the L"
[ "$round" -gt 1000 ] || fail "the L is not drawn rounded"
xdotool mousemove 400 250 mousedown 1 mousemove 430 280 mousemove 460 300 mouseup 1
wait_idle
park_shot 3-light.png
lit="$(differing "$out/2-convex.png" "$out/3-light.png" $bw $bh $bx $by)"
echo "the light's drag changed $lit pixels"
[ "$lit" -gt 200 ] || fail "the drag did not move the light"
click_bar_done "$out/3-light.png"
park_shot 4-done.png
[ "$(differing "$out/1-selected.png" "$out/4-done.png" $bw $bh $bx $by)" -gt 1000 ] ||
  fail "Done took the rounding away"

file_dialog "Save As" "$saved" f a
await_file "$saved" "the layout database was not saved"
exit_without_saving
start "$saved"
park_shot 5-reopened.png
# (no selection, no Object bar: the view lies higher; the L's colours
# are counted over the view)
kept="$(differing "$out/0-opened.png" "$out/5-reopened.png" 1290 700 75 100)"
echo "the reopened view differs from the first opened in $kept pixels"
[ "$kept" -gt 1000 ] || fail "the rounding was not kept in the database"

# The L again, with the layout bar: as at the start, a first click shows the
# Object bar, the second selects the L where it then lies.
xdotool mousemove "$lx" "$((ly - 40))" click 1
wait_idle
xdotool mousemove "$lx" "$ly" click 1
wait_idle
park_shot 5-selected.png
choose_menu_row t "Multiple Inline"
xdotool mousemove 65 57 click 1
xdotool key --window "$window" ctrl+a
xdotool type "2"
wait_idle
shot 6-typed.png
click_bar_word "$out/6-typed.png" Apply
park_shot 6-inlines.png
changed="$(differing "$out/5-selected.png" "$out/6-inlines.png" $bw $bh $bx $by)"
echo "the inlines changed $changed pixels of the L"
[ "$changed" -gt 300 ] || fail "Multiple Inline changed nothing"
xdotool key --window "$window" ctrl+z
wait_idle
shot 6-undone.png
[ "$(differing "$out/5-selected.png" "$out/6-undone.png" $bw $bh $bx $by)" -lt $((changed / 4)) ] ||
  fail "Ctrl+Z left the inlines"

choose_menu_row t "Text on Arc"
park_shot 7-arc.png
[ "$(differing "$out/6-undone.png" "$out/7-arc.png" 1300 30 0 42)" -lt 50 ] || fail "Text on Arc changed the bar"
[ "$(differing "$out/6-undone.png" "$out/7-arc.png" $bw $bh $bx $by)" -lt 50 ] || fail "Text on Arc changed the L"

choose_menu_row t "Real Convex"
park_shot 8-convex.png
click_bar_word "$out/8-convex.png" Remove
park_shot 8-removed.png
[ "$(differing "$out/1-selected.png" "$out/8-removed.png" $bw $bh $bx $by)" -lt $((round / 4)) ] ||
  fail "Remove left the rounding"
xdotool mousemove "$lx" "$ly" click 1
wait_idle
choose_menu_row t "3D Object"
park_shot 9-object.png
words="$(bitmap_bar_words "$out/9-object.png")"
expect_words "$words" "Depth" "the 3D Object bar"
! grep -qF "Width" <<<"$words" || fail "the 3D Object bar shows a width"
[ "$(differing "$out/8-removed.png" "$out/9-object.png" $bw $bh $bx $by)" -gt 200 ] ||
  fail "the 3D object changed nothing"

exit_without_saving
echo "screenshots in $out"
