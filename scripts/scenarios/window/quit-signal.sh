#!/usr/bin/env bash
# SIGTERM (a logout, a shutdown) ends the program without questions and
# keeps a modified layout in its crash backup:
#   1-moved.png     a copy of the shipped "Sample.lm" opened, its L clicked
#                   and moved right with the arrow key: the title is marked
#                   changed
#   2-reopened.png  after SIGTERM the program has ended within five seconds,
#                   asking nothing, and left the layout in its active store;
#                   started again, it asks "Recover unsaved layout data?"
#                   and Yes shows the L where it was moved to
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

open_sample_and_nudge_l
shot 1-moved.png
find_l "$out/1-moved.png"
moved=$x
[ "$moved" -gt $((before + 5)) ] || fail "the L did not move ($before -> $moved)"
case "$(xdotool getwindowname "$window")" in
  "Sample.lm* - "*) ;;
  *) fail "the title \"$(xdotool getwindowname "$window")\" does not mark the layout changed" ;;
esac

killed=$pid
kill -TERM "$pid"
for _ in $(seq 1 25); do
  kill -0 "$killed" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$killed" 2>/dev/null; then
  shot still-running.png
  fail "the program still runs five seconds after SIGTERM"
fi
pid=""
stored="$(find "$LUMAFORM_DATA/ActiveStore" -name layout.as 2>/dev/null | head -1)"
[ -n "$stored" ] || fail "no crash backup in the active store under the data folder"
echo "crash backup: $stored"

restart_and_recover "no recovery question at the start after SIGTERM"
shot 2-reopened.png
find_l "$out/2-reopened.png"
[ $((x - moved)) -le 2 ] && [ $((moved - x)) -le 2 ] ||
  fail "the reopened L is at $x, not where it was moved to ($moved)"
exit_without_saving
echo "screenshots in $out"
