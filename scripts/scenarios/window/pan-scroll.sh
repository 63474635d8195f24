#!/usr/bin/env bash
# Moving about the shipped sample with the wheel and the view's scroll bars,
# with real mouse and keys:
#   0-zoomed.png     two wheel notches up over the view: zoomed in about the
#                    pointer, the scroll bars along the view's bottom and
#                    right edges
#   4-shift-wheel.png Shift and one notch down: the page moves left by a
#                    tenth of the view's width, the zoom stays
#   5-left-arrow.png the horizontal bar's left arrow: the page moves back
#   6-down-arrow.png the vertical bar's down arrow: the page moves up by a
#                    line, a tenth of the view rectangle's height
#   4-wheel-down.png a notch down without Shift: zoomed out again
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

# The view's work area on the 1600 x 1000 screen: right of the vertical
# ruler, below the horizontal one, left of and above the scroll bars.
view_left=87
view_top=145
view_right=1380
view_bottom=919
# The scroll bars' arrows: the horizontal bar's left one, the vertical
# bar's lower one.
h_left_arrow="74 925"
v_down_arrow="1372 925"

# The first red pixel of a screen row (a letter's left edge) and the length
# of the red run from it (the stroke's width): "X WIDTH".
red_run_in_row() {
  convert "$1" -crop "$((view_right - view_left))x1+${view_left}+$2" +repage txt:- |
    awk -F'[,: ]+' 'NR > 1 {
        red = ($0 ~ /#F[C-F]0[0-3]0[0-3]/)
        if (red && start == "") start = $1
        if (start != "" && !red && width == "") width = $1 - start
      }
      END { print (start == "" ? -1 : start + 0), (width == "" ? 0 : width) }'
}
# The last red pixel of a screen column (a letter's lower edge), from the
# top of the view; -1 for none.
red_bottom_in_column() {
  convert "$1" -crop "1x$((view_bottom - view_top))+$2+${view_top}" +repage txt:- |
    awk -F'[,: ]+' 'NR > 1 && $0 ~ /#F[C-F]0[0-3]0[0-3]/ {bottom = $2; found = 1}
      END { print (found ? bottom : -1) }'
}
near() {
  awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN {exit !((a - b) <= t && (b - a) <= t)}'
}

letters_box() {
  convert "$1" -crop "$((view_right - view_left))x$((view_bottom - view_top))+${view_left}+${view_top}" \
    +repage "$work/view.png"
  box_of "$work/view.png" "rgb(255,0,0)"
}

start "$layout"
shot 0-start.png
before="$(letters_box "$out/0-start.png")"
# A notch up and a notch down about one point give the view back: the wheel
# alone zooms in and out.
xdotool mousemove 700 500 click 4
shot 1-notch-up.png
up="$(letters_box "$out/1-notch-up.png")"
xdotool mousemove 700 500 click 5
shot 2-notch-down.png
down="$(letters_box "$out/2-notch-down.png")"
echo "the letters at start: $before; a notch up: $up; a notch down: $down"
read -r bw _ < <(echo "$before")
read -r uw _ < <(echo "$up")
[ "$uw" -gt "$bw" ] || fail "a wheel notch up did not zoom in"
[ "$down" = "$before" ] || fail "a notch down after a notch up did not give the view back"

xdotool mousemove 700 500 click 4
wait_idle
xdotool mousemove 700 500 click 4
wait_idle
xdotool mousemove 700 500 click 4
shot 3-zoomed.png
row=530
read -r x0 w0 < <(red_run_in_row "$out/3-zoomed.png" "$row")
echo "a letter's left edge on row $row at $x0, its stroke $w0 pixels wide"
[ "$x0" -ge 0 ] && [ "$w0" -gt 10 ] || fail "no letter on row $row after zooming in"
# The view's work area is what the view rectangle maps onto.
step_x=$(((view_right - view_left) / 10))
step_y=$(((view_bottom - view_top) / 10))

xdotool keydown shift click 5 keyup shift
sleep 1
shot 4-shift-wheel.png
read -r x1 w1 < <(red_run_in_row "$out/4-shift-wheel.png" "$row")
echo "after Shift+wheel: left edge at $x1, stroke $w1 wide (a tenth of the view: $step_x)"
near "$((x0 - x1))" "$step_x" 5 || fail "Shift+wheel did not move the page left by a tenth of the view"
near "$w1" "$w0" 2 || fail "Shift+wheel changed the zoom"

# shellcheck disable=SC2086
xdotool mousemove $h_left_arrow click 1
shot 5-left-arrow.png
read -r x2 w2 < <(red_run_in_row "$out/5-left-arrow.png" "$row")
echo "after the left arrow: left edge at $x2"
near "$x2" "$x0" 3 || fail "the horizontal bar's left arrow did not move the page back"
near "$w2" "$w0" 2 || fail "the scroll bar changed the zoom"

column=$((view_left + x2 + w2 / 2))
low0="$(red_bottom_in_column "$out/5-left-arrow.png" "$column")"
# shellcheck disable=SC2086
xdotool mousemove $v_down_arrow click 1
shot 6-down-arrow.png
low1="$(red_bottom_in_column "$out/6-down-arrow.png" "$column")"
echo "the letter's lower edge in column $column: $low0, after the down arrow $low1 (a tenth: $step_y)"
[ "$low0" -gt "$step_y" ] && [ "$low0" -lt $((view_bottom - view_top - 1)) ] ||
  fail "the letter's lower edge is not in the view"
# A line is a tenth of the view rectangle's height, which the view shows
# within its height (the width decides the scale when the view is wider
# than the rectangle): between a twentieth and a tenth of the view.
moved=$((low0 - low1))
[ "$moved" -ge $((step_y / 2)) ] && [ "$moved" -le $((step_y + 5)) ] ||
  fail "the vertical bar's down arrow did not move the page up by a line"

exit_without_saving
echo "screenshots in $out"
