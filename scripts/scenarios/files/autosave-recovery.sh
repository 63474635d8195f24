#!/usr/bin/env bash
# With the active store switched off ("Globals.UseRobustAS" 0) the timed
# autosave keeps the work: the sample's L moved with the arrow keys, the
# autosave timer (every three seconds here) writes "Sample(<pid>).ASL", the
# program is killed with SIGKILL, and the next start in the same data folder
# offers that file; Yes opens it as "Sample(<pid>).lyt" (the window title
# names it) and shows the layout as it was before the kill (2-restored.png
# against 1-moved.png). The file is then a layout of its own: a start after
# a normal exit offers nothing and shows the welcome page.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

printf "Globals.UseRobustAS: 0\nUseRobustAS: 0\nGlobals.AutoSaveMinutes: 0.05\nAutoSaveMinutes: 0.05\n" \
  >"$LUMAFORM_DATA/Options.dat"

open_sample_and_nudge_l
xdotool mousemove 1200 900 click 1
wait_idle
shot 1-moved.png
find_l "$out/1-moved.png"
moved=$x
[ "$moved" -gt $((before + 5)) ] || fail "the L did not move ($before -> $moved)"
[ -z "$(find "$LUMAFORM_DATA/ActiveStore" -name layout.as 2>/dev/null | head -1)" ] ||
  fail "the active store wrote with its setting off"

# An autosave written after the move (the timer's next run).
autosaved="$LUMAFORM_DATA/Autosave/Sample($pid).ASL"
touch "$work/moved-mark"
written=0
for _ in $(seq 1 60); do
  if [ -s "$autosaved" ] && [ "$autosaved" -nt "$work/moved-mark" ]; then written=1; break; fi
  sleep 0.5
done
[ "$written" = 1 ] || fail_wait file "no autosave $autosaved after the move"
# The write has ended once the file stays the same size.
size=""
for _ in $(seq 1 20); do
  now="$(stat -c %s "$autosaved")"
  [ "$now" = "$size" ] && break
  size=$now
  sleep 0.3
done
killed=$pid
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=""
[ -s "$autosaved" ] || fail "the killed run's autosave $autosaved is gone"

start
question="$(await_window)"
[ -n "$question" ] || fail_wait box "no offer of the autosave file at the start after the kill"
shot 2-offer.png
xdotool key --window "$question" alt+y
await_closed "" "the offer stays after Yes"
wait_idle
restored="$LUMAFORM_DATA/Autosave/Sample($killed).lyt"
title=""
for _ in $(seq 1 25); do
  title="$(xdotool getwindowname "$window" 2>/dev/null || true)"
  case "$title" in "Sample($killed).lyt - "*) break ;; esac
  sleep 0.2
done
case "$title" in
  "Sample($killed).lyt - "*) ;;
  *) fail "the window title reads \"$title\", not the restored Sample($killed).lyt" ;;
esac
[ -s "$restored" ] || fail "no restored layout file $restored"
[ ! -e "$autosaved" ] || fail "the offered autosave file $autosaved stayed"
shot 2-restored.png
expect_restored_letters

exit_without_saving
start
wait_idle
# Nothing to restore: the start greets with the welcome page, as a start
# without a file named does, and asks nothing else.
welcome="$(await_window "Welcome")"
[ -n "$welcome" ] || fail_wait window "no welcome page at the start after a normal exit"
shot 3-after-exit.png
asked="$(xdotool search --onlyvisible --name "Lumaform" | grep -vx "$window" | grep -vx "$welcome" |
  head -1 || true)"
[ -z "$asked" ] || fail "the start after a normal exit offered something ($(xdotool getwindowname "$asked"))"
echo "screenshots in $out"
