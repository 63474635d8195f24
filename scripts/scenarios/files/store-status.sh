#!/usr/bin/env bash
# In the diagnostic mode the Job Palette bar at the bottom ends with a
# read-only status box that counts the active store's writes, "AS G <graphic
# writes> L <layout writes>": the sample opened (0-opened.png) writes its
# graphics and layout, and moving its L with the arrow keys (1-moved.png)
# writes the L and the layout again, so both counts grow.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1

# The status box's text in the screenshot given, read from the bottom bar.
status_text() {
  convert "$1" -crop 1600x40+0+945 +repage -resize 300% "$work/bar.png"
  # The reader may join a figure to the L or take a dot after it.
  tesseract "$work/bar.png" - --psm 6 2>/dev/null | tr '\n' ' ' |
    grep -oE 'AS G ?[0-9]+ ?L[.,]? ?[0-9]+' | head -1 || true
}
# The two figures of a status text, "G L".
counts() {
  grep -oE '[0-9]+' <<<"$1" | tr '\n' ' '
  echo
}

open_sample_and_nudge_l
opened="$(status_text "$out/0-opened.png")"
echo "the status box after the open: \"$opened\""
[ -n "$opened" ] || fail "no \"AS G .. L ..\" in the bottom bar after the open"
read -r g0 l0 < <(counts "$opened")
[ "$g0" -gt 0 ] && [ "$l0" -gt 0 ] || fail "the open wrote nothing to the store ($opened)"

xdotool mousemove 1200 900 click 1
moved_status() {
  local text
  text="$(status_text "$out/1-moved.png")"
  [ -n "$text" ] || return 1
  read -r g1 l1 < <(counts "$text")
  [ "$g1" -gt "$g0" ] && [ "$l1" -gt "$l0" ]
}
shot_until 1-moved.png moved_status
moved="$(status_text "$out/1-moved.png")"
echo "the status box after the move: \"$moved\""
moved_status || fail "the counts did not grow with the move (\"$opened\" -> \"$moved\")"
echo "screenshots in $out"
