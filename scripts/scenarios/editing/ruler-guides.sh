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
park_shot 1-open.png

# Pressed on a ruler at ($2, $3), dragged through ($4, $5) into the view
# and let go at ($6, $7), shot as $8 ($1 names the guide); against the
# shot before ($9), the band of the guide ("W H X Y", ${10}) changed by
# more than ${11} pixels and the rest of the view beside it (${12}) not.
pull_guide() {
  xdotool mousemove "$2" "$3" sleep 0.3 mousedown 1 sleep 0.3 mousemove "$4" "$5" sleep 0.2 \
    mousemove "$6" "$7" sleep 0.3 mouseup 1
  wait_idle
  park_shot "$8"
  local at beside
  # shellcheck disable=SC2086
  at="$(differing "$out/$9" "$out/$8" ${10})"
  # shellcheck disable=SC2086
  beside="$(differing "$out/$9" "$out/$8" ${12})"
  echo "$1 guide: $at pixels changed at it, $beside beside it"
  [ "$at" -gt "${11}" ] || fail "no $1 guide where the drag ended ($at pixels changed)"
  [ "$beside" -lt 20 ] || fail "the drag for the $1 guide changed the view beside it"
}

# The top ruler (row 130) to row 400; the view below the guide unchanged.
pull_guide horizontal 1000 130 1000 200 1000 400 2-horizontal.png 1-open.png \
  "1100 9 150 396" 300 "1100 230 150 410"
# The left ruler (column 80) to column 300; the view right of it unchanged.
pull_guide vertical 80 500 200 500 300 500 3-vertical.png 2-horizontal.png \
  "9 600 296 160" 150 "500 600 320 160"
