#!/usr/bin/env bash
# The shortcut keys after commands chosen in the menus, on the shipped
# "Sample.lm" (a copy in the work folder). The LED menu is opened with Alt
# and its letter pressed on the keyboard, as a user does, and its entry
# clicked; the keys after it are pressed on the keyboard too.
#   1-plus.png         the PS tab's "+": a supply placed on the layout
#   2-down.png         the Down arrow after it: the supply box keeps its
#                      entry (the keyboard went back to the layout)
#   3-edit-menu.png    Alt+E: the Edit menu opens, its Undo entry names the
#                      placed supply; Escape closes it, a click below the
#                      page puts the supply down
#   4-selected.png     Edit | Select All
#   5-summary.png      LED | LED Summary
#   6-undone.png       Ctrl+Z: the selection's handles are gone and the
#                      Edit menu's Redo entry (7-redo-menu.png) is enabled
#   8-channel.png      LED Channel on every letter, the selection ended
#   9-stats.png        LED | Create/Update Statistics: the letters' figures
#                      below the sign
#   10-undone.png      Ctrl+Z: the figures gone
#   11-f6.png          F6: the figures back
#   12-typed.png       "xyz" typed into the Object bar's Name box
#   13-box-undo.png    Ctrl+Z: the box's own undo takes the letters back;
#                      the figures stay (the layout's Undo did not run)
# Exits non-zero when a key did nothing, or did what the box should have.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

# The dark pixels of a screenshot's row of an open menu: the n-th entry
# (0 first, 22 pixels apart below the menu bar) of the pop-up that the
# screenshot shows and "$work/no-menu.png" does not. Black text of an
# enabled entry counts, the grey of a disabled one does not.
menu_row_dark() {
  local pw ph px py
  read -r pw ph px py < <(changed_box "$work/no-menu.png" "$out/$1")
  [ "${pw:-0}" -gt 50 ] || fail "no menu pop-up on $1"
  convert "$out/$1" -crop "$((pw - 40))x18+$((px + 20))+$((22 + 22 * $2))" +repage \
    -colorspace gray -threshold 25% -negate -format "%[fx:round(mean*w*h)]" info:
}
# The Edit menu opened (by the main window's key), shot, then closed.
edit_menu_shot() {
  xdotool mousemove 800 990
  import -window root "$work/no-menu.png"
  open_menu e || fail "the Edit menu did not open"
  shot "$1"
  xdotool key Escape
  sleep 0.3
  xdotool key Escape
  sleep 0.5
}
# The dark pixels of the layout view (the page, its letters and figures).
view_dark() {
  convert "$out/$1" -crop 1300x800+70+120 +repage -colorspace gray -threshold 20% -negate \
    -format "%[fx:round(mean*w*h)]" info:
}

start "$layout"
shot 0-start.png

# The PS tab of the lower side bar, then its "+" button.
xdotool mousemove 1421 530 click 1
wait_idle
xdotool mousemove 1420 554 click 1
shot 1-plus.png
[ "$(changed_box "$out/0-start.png" "$out/1-plus.png")" != "0 0 0 0" ] || fail "\"+\" placed nothing"
supply_box="150x24+1440+542"
convert "$out/1-plus.png" -crop "$supply_box" +repage "$work/supply-before.png"
xdotool key Down
shot 2-down.png
convert "$out/2-down.png" -crop "$supply_box" +repage "$work/supply-after.png"
n="$(compare -metric AE -fuzz 4% "$work/supply-before.png" "$work/supply-after.png" null: 2>&1 || true)"
echo "pixels of the supply box changed by Down: $n"
[ "${n%% *}" -lt 20 ] || fail "the Down arrow changed the supply box's entry"

before="$(visible_windows)"
xdotool mousemove 800 990
import -window root "$work/no-menu.png"
xdotool key alt+e
opened=""
for _ in $(seq 1 30); do
  [ "$(visible_windows)" -gt "$before" ] && opened=1 && break
  sleep 0.1
done
[ -n "$opened" ] || fail "Alt+E after \"+\" opened no menu"
shot 3-edit-menu.png
undo="$(menu_row_dark 3-edit-menu.png 0)"
echo "dark pixels of the Undo entry after \"+\": $undo"
[ "$undo" -gt 30 ] || fail "the menu Alt+E opened has no enabled Undo entry"
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.5
xdotool mousemove 400 880 click 1
wait_idle

# Select All, then LED | LED Summary (item 12), then Ctrl+Z.
menu e a
shot 4-selected.png
edit_menu_shot 4-redo-menu.png
redo_before="$(menu_row_dark 4-redo-menu.png 1)"
click_led_item 12 5-menu.png keyboard
shot 5-summary.png
xdotool key ctrl+z
shot 6-undone.png
[ "$(marks_box "$out/4-selected.png" "$out/6-undone.png")" != "0 0 0 0" ] ||
  fail "Ctrl+Z after LED Summary left the selection"
edit_menu_shot 7-redo-menu.png
redo_after="$(menu_row_dark 7-redo-menu.png 1)"
echo "dark pixels of the Redo entry before Ctrl+Z: $redo_before, after: $redo_after"
[ "$redo_before" -lt 10 ] && [ "$redo_after" -gt 30 ] ||
  fail "Ctrl+Z after LED Summary undid nothing (Redo entry $redo_before -> $redo_after)"

# LED Channel on every letter, a click below the page to end the selection.
menu e a
menu l h
wait_idle 30
xdotool mousemove 700 980 click 1
shot 8-channel.png
plain="$(view_dark 8-channel.png)"
# LED | Create/Update Statistics (item 6), then Ctrl+Z, then F6.
click_led_item 6 9-menu.png keyboard
shot 9-stats.png
stats="$(view_dark 9-stats.png)"
xdotool key ctrl+z
shot 10-undone.png
undone="$(view_dark 10-undone.png)"
xdotool key F6
shot 11-f6.png
again="$(view_dark 11-f6.png)"
echo "dark view pixels: LED letters $plain, figures $stats, Ctrl+Z $undone, F6 $again"
# The view may move to the figures (black text on a white ground) and back:
# each step changes the view, and F6 draws what the menu command drew.
made="$(differing "$out/8-channel.png" "$out/9-stats.png" 1300 800 70 120)"
taken="$(differing "$out/9-stats.png" "$out/10-undone.png" 1300 800 70 120)"
same="$(differing "$out/9-stats.png" "$out/11-f6.png" 1300 800 70 120)"
echo "view pixels changed: by the figures $made, by Ctrl+Z $taken; F6's figures differ by $same"
[ "$made" -gt 2000 ] || fail "Create/Update Statistics drew no figures"
[ "$taken" -gt 2000 ] || fail "Ctrl+Z after Create/Update Statistics undid nothing"
[ "$same" -lt $((made / 4)) ] || fail "F6 made other figures than the menu command"

# The figures' block is selected and its Object bar shows its Name box:
# typed into, Ctrl+Z is the box's. Only the text inside the box's frame is
# compared (the frame shows the focus).
name_box="144x13+828+51"
convert "$out/11-f6.png" -crop "$name_box" +repage "$work/name-before.png"
xdotool mousemove 900 58 click 1
sleep 0.5
xdotool key End
xdotool type --delay 80 xyz
shot 12-typed.png
convert "$out/12-typed.png" -crop "$name_box" +repage "$work/name-typed.png"
n="$(compare -metric AE -fuzz 4% "$work/name-before.png" "$work/name-typed.png" null: 2>&1 || true)"
[ "${n%% *}" -gt 20 ] || fail "typing showed nothing in the Name box"
xdotool key ctrl+z
shot 13-box-undo.png
convert "$out/13-box-undo.png" -crop "$name_box" +repage "$work/name-undone.png"
n="$(compare -metric AE -fuzz 4% "$work/name-before.png" "$work/name-undone.png" null: 2>&1 || true)"
echo "pixels of the Name box that differ from before typing after Ctrl+Z: $n"
[ "${n%% *}" -lt 20 ] || fail "Ctrl+Z in the Name box did not take the typed letters back"
# The figures stay: the view is the one F6 left, the Name box and its bar
# row aside.
kept="$(differing "$out/11-f6.png" "$out/13-box-undo.png" 1300 800 70 120)"
echo "view pixels that Ctrl+Z in the Name box changed: $kept"
[ "$kept" -lt $((made / 4)) ] || fail "Ctrl+Z typed in the Name box undid the figures"
xdotool key Escape
exit_without_saving
