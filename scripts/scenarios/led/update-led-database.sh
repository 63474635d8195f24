#!/usr/bin/env bash
# LED > Update LED Database against a stand-in for the LED database service
# (update-led-database/dump-server.py on 127.0.0.1, over HTTPS with a
# certificate of its own that only the program's run trusts), whose module
# dump gives the brand file "SIGNLED.xml" with the "1-LED Blue" module
# (SL-1B) now green. On the letters of "LUMAFORM" ("tests/fixtures/led/
# lumaform.lm", a copy):
#   1-populated.png  Edit > Select All, LED > Convert directly to LED: the
#                    letters filled with the blue SL-1B modules
#   2-menu.png       the LED menu opened by its title
#   3-message-N.png  each message the update shows (the stand-in answers
#                    only the module dump), answered with Return
#   4-updated.png    the update done: every module drawn in green, in place
# Fails when the letters get no modules, when the dump is not asked for,
# when blue modules stay or no green ones come, or when the modules moved.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The dump: the shipped brand file with SL-1B's colour green.
modules="$here/data/LED/Modules/SIGNLED.xml"
[ -f "$modules" ] || fail "no shipped SIGNLED.xml"
grep -q 'Part_Number="SL-1B"' "$modules" || fail "the shipped SIGNLED.xml has no SL-1B"
{
  printf '# File: SIGNLED.xml\r\n'
  sed '/Part_Number="SL-1B"/ s/Color="RGB:0-80-255"/Color="RGB:0-160-0"/' "$modules" |
    sed 's/$/\r/'
} >"$work/dump.txt"
grep -q 'RGB:0-160-0' "$work/dump.txt" || fail "the dump does not make SL-1B green"

# The stand-in service, trusted by the program's run alone.
start_https_stand_in "$(dirname "${BASH_SOURCE[0]}")/update-led-database/dump-server.py" "$work/dump.txt"

open_lumaform_ledized 1-populated.png
read -r bw bh bx by < <(view_box_of "$out/1-populated.png" "rgb(0,80,255)")
echo "blue modules: $blue_before pixels in ${bw}x${bh}+${bx}+${by}"

# LED > Update LED Database through the keyboard: the LED menu opened,
# then up from its top to the seventh item from its end (before "Update
# LED Notes", "Mounting Hole Presets...", "Recreate as Beziers", "LED
# Setup", "Single-Tube Neon" and "Automatic Neon"; the "Test" pop-up shows
# only in the developer mode).
menu l Up Up Up Up Up Up Up
shot 2-menu.png
xdotool key Return
wait_idle 60
grep -q "^/dump_xml_all.php" "$requests" || fail "the update did not ask for the module dump"
# The parts the stand-in does not answer are told; each message answered.
for n in 1 2 3 4 5 6; do
  message="$(other_window)"
  [ -n "$message" ] || break
  shot "3-message-$n.png"
  press_in "$message" Return
  wait_idle 30
done
[ -z "$(other_window)" ] || fail "messages of the update stay open"
xdotool mousemove 1500 950
updated() {
  [ "$(count_of "$out/4-updated.png" "rgb(0,80,255)" 1300 850 70 70)" -lt $((blue_before / 10)) ] &&
    [ "$(count_of "$out/4-updated.png" "rgb(0,160,0)" 1300 850 70 70)" -gt $((blue_before / 2)) ]
}
shot_until 4-updated.png updated
blue_after="$(count_of "$out/4-updated.png" "rgb(0,80,255)" 1300 850 70 70)"
green_after="$(count_of "$out/4-updated.png" "rgb(0,160,0)" 1300 850 70 70)"
echo "after the update: $blue_after blue and $green_after green pixels"
updated || fail "the modules were not redrawn as the updated type ($blue_after blue, $green_after green)"
read -r rw rh rx ry < <(view_box_of "$out/4-updated.png" "rgb(0,160,0)")
echo "green modules in ${rw}x${rh}+${rx}+${ry}"
for pair in "$bw $rw" "$bh $rh" "$bx $rx" "$by $ry"; do
  read -r a b <<<"$pair"
  [ $((a - b)) -le 3 ] && [ $((b - a)) -le 3 ] ||
    fail "the modules moved (${bw}x${bh}+${bx}+${by} before, ${rw}x${rh}+${rx}+${ry} after)"
done
exit_without_saving
