#!/usr/bin/env bash
# Pinning the side bars away into the auto-hide strip at the right edge and
# docking them back, on "data/layouts/Sample.lm" (a copy):
#   0-open.png      the layout with its two side bars docked at the right
#   1-pinned.png    both bars pinned (the pin at the left end of each
#                   bar's caption along its bottom):
#                   the view reaches further right and a strip of two
#                   buttons runs along the frame's right edge
#   2-slid-out.png  the pointer resting on the Summary button: the summary
#                   slides out beside the strip, under its caption
#   3-docked.png    the popup's dock-back button clicked: the summary bar
#                   is docked again
#   4-restart.png   the program ended with the second bar still pinned and
#                   started again: the strip with its button is back where
#                   it was, beside the docked Summary bar
#   5-restart-slid-out.png  the pointer resting on that button: the bar
#                   slides out
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# Pixels of exactly one colour in a box "W H X Y" of a shot.
exact_count() {
  convert "$out/$1" -crop "$3x$4+$5+$6" +repage -fuzz 0.5% -fill black +opaque "$2" -fill white \
    -opaque "$2" -format "%[fx:round(mean*w*h)]" info:
}
# The box "W H X Y" of the pixels of exactly one colour in a box of a shot.
exact_box() {
  local w h x y
  read -r w h x y < <(convert "$out/$1" -crop "$3x$4+$5+$6" +repage -fuzz 0.5% -fill black \
    +opaque "$2" -fill white -opaque "$2" -format "%@\n" info: | sed 's/[x+]/ /g')
  echo "$w $h $((x + $5)) $((y + $6))"
}
# How long the view's horizontal scroll bar runs (its track's pixels on the
# row along the bottom of the view).
view_width() { exact_count "$1" "rgb(227,227,227)" 1600 1 0 930; }
# The pins at the left end of the captions along the bottom of the two side
# bars: the Summary bar's, above the second bar's tabs, and the second
# bar's, at the foot of the column (where it stays when it fills the
# column alone).
pin_x=1411
summary_pin_y=511
second_pin_y=925

layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"
start "$layout"
shot 0-open.png
before="$(view_width 0-open.png)"
echo "view's scroll track: $before pixels"
[ "$before" -gt 500 ] || fail "no scroll bar along the view's bottom"
# The summary table's title shows in its pane.
summary_box() { count_of "$out/$1" "rgb(0,0,0)" 150 20 "$2" "$3"; }
[ "$(summary_box 0-open.png 1410 145)" -gt 20 ] || fail "the Summary bar shows no table"

# The first pin sends the Summary bar away, the second the bar below it:
# each waited for on the column of the side bars.
column="190 830 1410 100"
xdotool mousemove "$pin_x" "$summary_pin_y"
wait_idle
old="$(screen_hash $column)"
xdotool click 1
await_box_settled "$old" "the Summary bar's pin sent nothing away" $column
xdotool mousemove 700 500 sleep 0.3 mousemove "$pin_x" "$second_pin_y"
wait_idle
old="$(screen_hash $column)"
xdotool click 1
await_box_settled "$old" "the second bar's pin sent nothing away" $column
xdotool mousemove 700 500
shot 1-pinned.png
after="$(view_width 1-pinned.png)"
echo "view's scroll track after pinning: $after pixels"
[ "$after" -gt $((before + 100)) ] || fail "pinning the side bars did not make the view wider"
# The strip (RGB 232 232 232), 24 pixels wide, along the right edge with
# its two buttons (RGB 210 210 210).
read -r sw sh sx sy <<<"$(exact_box 1-pinned.png "rgb(232,232,232)" 120 500 1480 300)"
echo "strip: ${sw}x${sh} at $sx,$sy"
[ "$sw" -eq 24 ] && [ "$sx" -gt 1500 ] || fail "no auto-hide strip at the right edge"
read -r bw bh bx by <<<"$(exact_box 1-pinned.png "rgb(210,210,210)" 24 400 "$sx" 100)"
echo "buttons: ${bw}x${bh} from $bx,$by"
buttons="$(exact_count 1-pinned.png "rgb(210,210,210)" 24 400 "$sx" 100)"
echo "button pixels: $buttons"
# Two labelled buttons of some 18 x 60 pixels each, the labels written
# across them.
[ "$bh" -gt 100 ] && [ "$buttons" -gt 1200 ] || fail "the strip holds fewer than two buttons"

# Resting on the first (Summary) button slides the summary out, after the
# strip's hover delay: waited for beside the strip.
old="$(screen_hash 300 700 1270 100)"
xdotool mousemove $((bx + bw / 2)) $((by + 10)) sleep 0.2 mousemove $((bx + bw / 2)) $((by + 14))
await_box_settled "$old" "resting on the Summary button slid nothing out" 300 700 1270 100
shot 2-slid-out.png
caption="$(count_of "$out/2-slid-out.png" "rgb(61,149,255)" 300 30 1270 100)"
caption=$((caption + $(count_of "$out/2-slid-out.png" "rgb(0,84,227)" 300 30 1270 100)))
echo "popup caption: $caption pixels"
[ "$caption" -gt 50 ] || fail "resting on the Summary button slid no popup out"
slid="$(differing "$out/1-pinned.png" "$out/2-slid-out.png" 300 700 1270 100)"
echo "pixels changed by the popup: $slid"
[ "${slid%% *}" -gt 20000 ] || fail "the popup is not of its size"

# The dock-back button sits at the caption's left end.
convert "$out/2-slid-out.png" -crop 330x40+1250+95 +repage "$work/caption.png"
read -r cw ch cx cy <<<"$(box_of "$work/caption.png" "rgb(0,84,227)")"
echo "caption band from $((cx + 1250)),$((cy + 95))"
# The popup's left part gives way to the view as the bar docks.
xdotool mousemove $((1250 + cx - 15 + 5)) $((95 + cy + 5))
wait_idle
old="$(screen_hash 140 700 1270 100)"
xdotool click 1
await_box_settled "$old" "the dock-back button left the popup as it was" 140 700 1270 100
xdotool mousemove 700 500
shot 3-docked.png
[ "$(summary_box 3-docked.png 1410 145)" -gt 20 ] || fail "the dock-back button did not bring the Summary bar back"

# The second bar stays pinned across a restart. Its strip (RGB 232 232
# 232) runs beside the docked bar, inside the right dock bar: the first
# run of 20 or more strip pixels on row 300 from x 1200.
strip_run() {
  convert "$out/$1" -crop 400x1+1200+300 +repage txt:- | awk -F'[,: ]+' '
    NR > 1 { on = ($0 ~ /#E8E8E8/); x = $1 + 1200
      if (on && !run) start = x
      run = on ? run + 1 : 0
      if (run >= 20 && !found) found = 1
      if (found && !on && !printed) { print start, x - start; printed = 1 } }
    END { if (found && !printed) print start, run; if (!found) print "0 0" }'
}
read -r docked_x docked_w <<<"$(strip_run 3-docked.png)"
echo "strip beside the docked bar: $docked_w pixels from $docked_x"
[ "$docked_w" -eq 24 ] || fail "no strip beside the docked bar"
exit_without_saving
start "$layout"
xdotool mousemove 700 500
shot 4-restart.png
read -r back_x back_w <<<"$(strip_run 4-restart.png)"
echo "strip after the restart: $back_w pixels from $back_x"
[ "$back_w" -eq 24 ] && [ "$back_x" -eq "$docked_x" ] ||
  fail "the pinned bar's strip is not back where it was after a restart"
read -r bw bh bx by <<<"$(exact_box 4-restart.png "rgb(210,210,210)" 24 400 "$back_x" 100)"
echo "button after the restart: ${bw}x${bh} at $bx,$by"
[ "$bh" -gt 20 ] || fail "the strip holds no button after a restart"
popup="300 600 $((back_x - 300)) 100"
old="$(screen_hash $popup)"
xdotool mousemove $((bx + bw / 2)) $((by + 10)) sleep 0.2 mousemove $((bx + bw / 2)) $((by + 14))
await_box_settled "$old" "resting on the restored button slid nothing out" $popup
shot 5-restart-slid-out.png
slid="$(differing "$out/4-restart.png" "$out/5-restart-slid-out.png" 300 600 $((back_x - 300)) 100)"
echo "pixels changed by the popup after the restart: $slid"
caption="$(count_of "$out/5-restart-slid-out.png" "rgb(61,149,255)" 300 30 $((back_x - 300)) 100)"
caption=$((caption + $(count_of "$out/5-restart-slid-out.png" "rgb(0,84,227)" 300 30 $((back_x - 300)) 100)))
echo "popup caption after the restart: $caption pixels"
[ "$caption" -gt 50 ] || fail "resting on the restored button slid no popup out"
# A click in the view, away from the page, takes the activation from the
# popup, which hides.
xdotool mousemove 300 190
wait_idle
old="$(screen_hash $popup)"
xdotool click 1
await_box_settled "$old" "a click in the view left the popup out" $popup
exit_without_saving
echo "screenshots in $out"
