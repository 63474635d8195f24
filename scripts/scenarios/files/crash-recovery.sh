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
expect_restored_letters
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
