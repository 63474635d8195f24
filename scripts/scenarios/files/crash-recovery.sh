#!/usr/bin/env bash
# A layout edited and never saved comes back after the program is killed:
# the sample's L moved with the arrow keys, the program killed with
# SIGKILL, the next start in the same data folder asks "Recover unsaved
# layout data?" and Yes shows the layout as it was before the kill
# (2-restored.png against 1-moved.png). A normal exit then leaves nothing
# to recover: the start after it asks nothing.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_sample_and_nudge_l
# A click on the empty page ends the selection, so that both pictures
# show the layout alone.
xdotool mousemove 1200 900 click 1
shot 1-moved.png
find_l "$out/1-moved.png"
moved=$x
[ "$moved" -gt $((before + 5)) ] || fail "the L did not move ($before -> $moved)"
stored="$(find "$LUMAFORM_DATA/ActiveStore" -name layout.as 2>/dev/null | head -1)"
[ -n "$stored" ] || fail "nothing was written for recovery under $LUMAFORM_DATA/ActiveStore"

kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=""

restart_and_recover "no recovery question at the start after the kill" 2-question.png
shot 2-restored.png
# The second start lays out its bars as the first run left them, so the
# view has another size and zoom: the letters are compared within their
# own box, scaled to one size.
# The view's band below the colour palette's red swatch, which a narrower
# view shows beside the letters.
letters() {
  local w h x y
  convert "$1" -crop 1300x600+70+300 +repage "$work/band.png"
  read -r w h x y < <(box_of "$work/band.png" "rgb(255,0,0)")
  convert "$work/band.png" -crop "${w}x${h}+${x}+${y}" +repage -resize '400x160!' "$2"
}
letters "$out/0-opened.png" "$work/opened.png"
letters "$out/1-moved.png" "$work/moved.png"
letters "$out/2-restored.png" "$work/restored.png"
unmoved="$(compare -metric AE -fuzz 15% "$work/opened.png" "$work/moved.png" null: 2>&1 || true)"
changed="$(compare -metric AE -fuzz 15% "$work/moved.png" "$work/restored.png" null: 2>&1 || true)"
echo "letters differing from the picture before the kill: $changed (the unmoved L: $unmoved)"
[ "${changed%.*}" -lt 1500 ] && [ "${unmoved%.*}" -gt $((3 * ${changed%.*})) ] ||
  fail "the restored letters differ from those before the kill ($changed pixels, the unmoved L $unmoved)"
[ ! -d "$(dirname "$stored")" ] || fail "the restore left the killed run's store"

exit_without_saving
left="$(find "$LUMAFORM_DATA/ActiveStore" -name "*.layout" 2>/dev/null | head -1)"
[ -z "$left" ] || fail "a normal exit left the store $left"
keep_active_store=1
start
wait_idle
[ -z "$(other_window)" ] || { shot 3-asked.png; fail "the start after a normal exit asked something"; }
shot 3-after-exit.png
echo "screenshots in $out"
