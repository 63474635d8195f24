#!/usr/bin/env bash
# The developer's "Debug" menu of the main window:
#   1-debug-menu.png  in the developer mode the menu bar has "Debug" between
#                     "LED" and "Help"; its pop-up open: the flags file and
#                     the GDI Object Stats window, then the commands in four
#                     pop-ups and the switches in two
#   1-switches.png    its "Drawing Switches" pop-up, the switches that are on
#                     checked
#   2-gdi-stats.png   its second row, IDM_SHOWGDISTATS, opens the window
#                     "GDI Object Stats"
#   2-test-exception.png  Tests > ID_TEST: the exception's report; the
#                     program goes on after it
#   2-icons-exported.png  Tests > ID_TEST_EXPORTHCICONS: the report of the
#                     icons written into the data folder's "HCIcons"
#   2-high-res-text.png  Experiments > ID_TEST_HIGHRESTT: lines of "High Res
#                     Raster Text Engine" drawn down the left of the view
#   2-para-text.png   Whole Layout > IDM_PARA_TEXT_TEST: the info line counts
#                     the new paragraph text part
#   2-captured.png    Whole Layout > IDM_SAVESCREENRECTANGLETOBITMAP and a
#                     drag: the bitmap part of the dragged size, selected,
#                     right of the dragged area
#   2-border-captured.png  a second capture, over the page's dashed border
#   2-eroded.png      Experiments > ID_TEST_ERODEBITMAP on that part: the
#                     border's thin line gone from it
#   2-fast-raster.png Whole Layout > ID_TEST_FASTRASTERIZE: the page at 50
#                     dots per inch written to "fast.tif" in the data folder
#                     (its size checked by tiffinfo), the view as before
#   3-help.png        the Help menu open in the developer mode, and
#   4-help-plain.png  after a start without it: the Help menu's title moved
#                     left, as no "Debug" stands before it any more
# Fails when the menu or the window does not come, or when the menu is still
# there without the developer mode.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The left edge of the Help menu's pop-up, shot as NAME.
help_left() {
  local before="$work/before-help.png" px
  xdotool mousemove 800 990
  sleep 0.3
  import -window root "$before"
  open_menu h || fail "the Help menu did not open"
  sleep 0.5
  shot "$1" >/dev/null
  read -r _ _ px _ < <(popup_box "$before" "$out/$1")
  xdotool key --window "$window" Escape
  sleep 0.5
  xdotool key --window "$window" Escape
  sleep 0.5
  echo "${px:-0}"
}

export LUMAFORM_DEVELOPER_MODE=1
start

rows="$(menu_rows d 1-debug-menu.png | wc -l)"
echo "rows of the Debug menu: $rows"
[ "$rows" -ge 8 ] || fail "the Debug menu shows $rows rows"
xdotool key --window "$window" Escape
sleep 0.5
xdotool key --window "$window" Escape
sleep 0.5

# Its "Drawing Switches" pop-up, second from the end, with the check marks
# of the switches that are on.
open_menu d || fail "the Debug menu did not open"
sleep 0.5
xdotool key Up Up Right
sleep 1
shot 1-switches.png >/dev/null
xdotool key --window "$window" Escape
sleep 0.5
xdotool key --window "$window" Escape
sleep 0.5
xdotool key --window "$window" Escape
sleep 0.5

menu d Down Down Return
stats="$(await_window "GDI Object Stats")"
[ -n "$stats" ] || fail "IDM_SHOWGDISTATS opened no \"GDI Object Stats\" window"
shot 2-gdi-stats.png >/dev/null
echo "the window \"$(xdotool getwindowname "$stats")\" is open"
# The window took the keyboard: the main window has it back, and the same
# entry hides the window again.
xdotool windowfocus --sync "$window" || true
menu d Down Down Return
[ -z "$(other_window "GDI Object Stats")" ] || fail "IDM_SHOWGDISTATS left its window shown"

# Tests > ID_TEST (the seventh row's first): the test exception is reported
# in a message and the program goes on.
menu d Down Down Down Down Down Down Down Right Return
report="$(await_window "Lumaform")"
[ -n "$report" ] || fail "ID_TEST reported no exception"
shot 2-test-exception.png >/dev/null
press_in "$report" Return
await_closed "Lumaform" "the exception's message did not close"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the test exception"
xdotool windowfocus --sync "$window" || true

# Tests > ID_TEST_EXPORTHCICONS (the seventh row's last, one Up from its
# first): the icons are written and the count reported.
menu d Down Down Down Down Down Down Down Right Up Return
exported="$(await_window "Lumaform")"
[ -n "$exported" ] || fail "ID_TEST_EXPORTHCICONS reported nothing"
shot 2-icons-exported.png >/dev/null
press_in "$exported" Return
await_closed "Lumaform" "the export's report did not close"
xdotool windowfocus --sync "$window" || true

# Whole Layout > IDM_PARA_TEXT_TEST (the fourth row's fifth): a paragraph
# text part comes into the layout, which the info line counts (its text has
# no frame yet, so nothing of it is drawn).
park_shot 2-empty.png >/dev/null
menu d Down Down Down Down Right Down Down Down Down Return
xdotool mousemove 1500 950
sleep 1
shot 2-para-text.png >/dev/null
drawn="$(differing "$out/2-empty.png" "$out/2-para-text.png" 600 20 60 105)"
echo "info line pixels changed by IDM_PARA_TEXT_TEST: $drawn"
[ "$drawn" -gt 20 ] || fail "IDM_PARA_TEXT_TEST added no paragraph text"

# Whole Layout > IDM_SAVESCREENRECTANGLETOBITMAP (the fourth row's
# thirteenth), then a drag over 101 x 61 window pixels: a bitmap part of
# 100 x 60 pixels comes in, selected; the "Export Bitmap" dialog of the
# "Save Image As" command that follows is cancelled.
xdotool mousemove 1500 950
sleep 0.5
shot 2-before-capture.png >/dev/null
menu d Down Down Down Down Right Down Down Down Down Down Down Down Down Down Down Down Down Return
sleep 0.5
drag_path 300 400 350 430 401 461
save="$(await_window "Export Bitmap")"
[ -n "$save" ] || fail "the capture posted no \"Export Bitmap\" dialog"
press_in "$save" Escape
await_closed "Export Bitmap" "the \"Export Bitmap\" dialog did not close"
xdotool windowfocus --sync "$window" || true
xdotool mousemove 1500 950
sleep 1
shot 2-captured.png >/dev/null
read -r cw ch cx cy < <(marks_box "$out/2-before-capture.png" "$out/2-captured.png" 130)
echo "the captured part's selection: $cw x $ch at $cx, $cy"
# The marks stand a few pixels out of the part, which begins where the drag
# ended.
[ "$cx" -ge 390 ] || fail "the captured part is not right of the dragged area"
[ "$cw" -ge 100 ] && [ "$cw" -le 116 ] && [ "$ch" -ge 60 ] && [ "$ch" -le 76 ] ||
  fail "the captured part's selection is $cw x $ch, not that of 100 x 60 pixels"

# A second capture, over the page's dashed left border, then Experiments >
# ID_TEST_ERODEBITMAP (the fifth row's eighth) on that part, which is
# current: the thin dark line of the border goes from its pixels.
menu d Down Down Down Down Right Down Down Down Down Down Down Down Down Down Down Down Down Return
sleep 0.5
drag_path 200 600 230 620 261 641
save="$(await_window "Export Bitmap")"
[ -n "$save" ] || fail "the second capture posted no \"Export Bitmap\" dialog"
press_in "$save" Escape
await_closed "Export Bitmap" "the \"Export Bitmap\" dialog did not close"
xdotool windowfocus --sync "$window" || true
xdotool mousemove 1500 950
sleep 1
shot 2-border-captured.png >/dev/null
menu d Down Down Down Down Down Right Down Down Down Down Down Down Down Return
xdotool mousemove 1500 950
sleep 1
shot 2-eroded.png >/dev/null
read -r bw bh bx by < <(marks_box "$out/2-captured.png" "$out/2-border-captured.png" 130)
echo "the selection marks moved within $bw x $bh at $bx, $by (the first part to the border's)"
eroded="$(differing "$out/2-border-captured.png" "$out/2-eroded.png" "$bw" "$bh" "$bx" "$by")"
echo "pixels of the border's part changed by ID_TEST_ERODEBITMAP: $eroded"
[ "$eroded" -gt 10 ] || fail "ID_TEST_ERODEBITMAP left the border's line in the part"

# Whole Layout > ID_TEST_FASTRASTERIZE (the fourth row's seventh): the
# page rendered at 50 dots per inch, with a progress dialog while it runs,
# into "fast.tif" of the data folder, 50 pixels an inch of the page.
rm -f "$LUMAFORM_DATA/fast.tif"
menu d Down Down Down Down Right Down Down Down Down Down Down Return
await_file "$LUMAFORM_DATA/fast.tif" "ID_TEST_FASTRASTERIZE wrote no fast.tif"
wait_idle
[ -z "$(other_window "Fast Rasterize")" ] || fail "the \"Fast Rasterize\" dialog stayed"
xdotool mousemove 1500 950
sleep 0.5
shot 2-fast-raster.png >/dev/null
info="$(tiffinfo "$LUMAFORM_DATA/fast.tif" 2>&1)"
size="$(sed -n 's/.*Image Width: \([0-9]*\) Image Length: \([0-9]*\).*/\1 \2/p' <<<"$info")"
echo "fast.tif: $size pixels"
read -r tw th <<<"$size"
[ "${tw:-0}" -gt 100 ] && [ "${th:-0}" -gt 100 ] || fail "fast.tif is ${tw:-?} x ${th:-?} pixels"
grep -q "Resolution: 50, 50 pixels/inch" <<<"$info" || fail "fast.tif is not at 50 dots per inch"

# Experiments > ID_TEST_HIGHRESTT (the fifth row's eleventh): ten lines of
# text drawn two inches apart straight onto the view, the first two inches
# down from its top.
xdotool mousemove 1500 950
sleep 0.5
shot 2-before-text.png >/dev/null
menu d Down Down Down Down Down Right Down Down Down Down Down Down Down Down Down Down Return
sleep 0.3
shot 2-high-res-text.png >/dev/null
text="$(differing "$out/2-before-text.png" "$out/2-high-res-text.png" 400 800 0 100)"
echo "pixels of the view's left changed by ID_TEST_HIGHRESTT: $text"
[ "$text" -gt 100 ] || fail "ID_TEST_HIGHRESTT drew no text"
# The next repaint takes the drawn text away again.
xdotool key --window "$window" Escape
sleep 0.5

developer="$(help_left 3-help.png)"
exit_without_saving

unset LUMAFORM_DEVELOPER_MODE
start
plain="$(help_left 4-help-plain.png)"
echo "the Help pop-up's left edge: $developer with the developer mode, $plain without"
[ "$developer" -gt 0 ] && [ "$plain" -gt 0 ] || fail "the Help menu's pop-up was not found"
[ "$plain" -lt "$developer" ] || fail "the Debug menu is still there without the developer mode"

exit_without_saving
echo "screenshots in $out"
