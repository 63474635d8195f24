#!/usr/bin/env bash
# SIGTERM (a logout, a shutdown) ends the program without questions and
# keeps a modified layout in its crash backup:
#   1-moved.png     a copy of the shipped "Sample.lm" opened, its L clicked
#                   and moved right with the arrow key: the title is marked
#                   changed
#   2-reopened.png  after SIGTERM the program has ended within five seconds,
#                   asking nothing, and left its autosave file; started on
#                   that file, it shows the L where it was moved to
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"

start "$layout"
shot 0-opened.png
find_l "$out/0-opened.png"
before=$x
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
wait_idle
for _ in 1 2 3 4 5 6 7 8; do
  xdotool key Right
  sleep 0.2
done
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
backup="$(find "$LUMAFORM_DATA" -name "Sample($killed).ASL" | head -1)"
[ -n "$backup" ] || fail "no crash backup Sample($killed).ASL under the data folder"
echo "crash backup: $backup"

cp "$backup" "$work/reopen.ASL"
# The backup opens untitled, so its name never comes into the title: the
# start waits for the sample's red letters in the view instead.
letters_shown() {
  import -window root "$work/now.png" 2>/dev/null &&
    [ "$(count_of "$work/now.png" "rgb(255,0,0)" 1300 850 70 70)" -gt 5000 ]
}
start_until=(letters_shown)
start "$work/reopen.ASL"
shot 2-reopened.png
find_l "$out/2-reopened.png"
[ $((x - moved)) -le 2 ] && [ $((moved - x)) -le 2 ] ||
  fail "the reopened L is at $x, not where it was moved to ($moved)"
exit_without_saving
echo "screenshots in $out"
