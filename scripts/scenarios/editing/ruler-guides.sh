#!/usr/bin/env bash
# Guides pulled out of the rulers, with real mouse, on a copy of the
# shipped "Sample.lm":
#   1-open.png        the layout as opened, with its two guides
#   2-horizontal.png  a press on the top ruler dragged down into the view
#                     and let go at row 400: a new dashed horizontal guide
#                     across the view at that row, nothing else changed
#   3-vertical.png    a press on the left ruler dragged right and let go
#                     at column 300: a new dashed vertical guide down the
#                     view at that column, nothing else changed
# Fails when no guide comes where the drag ended, or when the drag changed
# the view elsewhere (a selection or a moved part instead of a guide).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"
start "$layout"
xdotool mousemove 1500 950
shot 1-open.png

# Pressed on a ruler, dragged into the view and let go at (x, y).
pull_guide() {
  xdotool mousemove "$1" "$2" sleep 0.3 mousedown 1 sleep 0.3 mousemove "$3" "$4" sleep 0.2 \
    mousemove "$5" "$6" sleep 0.3 mouseup 1
  wait_idle
  xdotool mousemove 1500 950
  shot "$7"
}

# The top ruler (row 130) to row 400.
pull_guide 1000 130 1000 200 1000 400 2-horizontal.png
at_row="$(differing "$out/1-open.png" "$out/2-horizontal.png" 1100 9 150 396)"
elsewhere="$(differing "$out/1-open.png" "$out/2-horizontal.png" 1100 230 150 410)"
echo "horizontal guide: $at_row pixels changed at row 400, $elsewhere below it"
[ "$at_row" -gt 300 ] || fail "no horizontal guide at row 400 ($at_row pixels changed)"
[ "$elsewhere" -lt 20 ] || fail "the drag from the top ruler changed the view below the guide"

# The left ruler (column 80) to column 300.
pull_guide 80 500 200 500 300 500 3-vertical.png
at_column="$(differing "$out/2-horizontal.png" "$out/3-vertical.png" 9 600 296 160)"
elsewhere="$(differing "$out/2-horizontal.png" "$out/3-vertical.png" 500 600 320 160)"
echo "vertical guide: $at_column pixels changed at column 300, $elsewhere right of it"
[ "$at_column" -gt 150 ] || fail "no vertical guide at column 300 ($at_column pixels changed)"
[ "$elsewhere" -lt 20 ] || fail "the drag from the left ruler changed the view right of the guide"
