#!/usr/bin/env bash
# LED > LED Setup > "Create Layout Showing Each Module's Drawing" against a
# stand-in for the LED database service (module-drawing-sheet/
# login-server.py on 127.0.0.1, over HTTPS with a certificate of its own
# that only the program's run trusts), on a data folder that holds three
# custom modules of the brand "Brelle LED" (the service's supplier code
# "BRELLE"), the first with a drawing file of its own (a body and a red
# light), the others with the default drawing:
#   1-refused.png   the command before any login: the supplier message
#   2-no-sheet.png  the message answered: the page as it was
#   3-login.png     LED > Manage the LED Module Database, the supplier's
#                   user name and password typed into its login fields
#   4-logged-in.png Login clicked (the editor stores the login): the
#                   module list of the brand dropped down
#   5-sheet.png     the editor closed and the command run again: one grey
#                   label per module, each with its drawing to its right
# Fails when the message does not come or a sheet is laid without a login,
# when the login does not reach the service with the account, or when the
# sheet does not show three labels in rows with the drawings right of them
# (the red light of the first drawing among them).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

mkdir -p "$LUMAFORM_DATA/LED/CustomModules"
cat >"$LUMAFORM_DATA/LED/CustomModules/Brelle LED.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<modules>
<module Brand="Brelle LED" Module_Name="Bright 3" Part_Number="BR-3" Length="2.8" Width="0.7" LEDs="3" Watts="0.9" Color="RGB:255-255-255" Modules_Per_Foot="3" Max_Center_To_Center="6" Sort="001"/>
<module Brand="Brelle LED" Module_Name="Border 1" Part_Number="BR-1" Length="1" Width="0.5" LEDs="1" Watts="0.3" Color="RGB:255-255-255" Modules_Per_Foot="4" Max_Center_To_Center="4" Sort="002"/>
<module Brand="Brelle LED" Module_Name="Channel 2" Part_Number="BR-2" Length="2" Width="0.6" LEDs="2" Watts="0.6" Color="RGB:255-255-255" Modules_Per_Foot="4" Max_Center_To_Center="5" Sort="003"/>
</modules>
XML
mkdir -p "$LUMAFORM_DATA/LED/Drawings/Brelle LED"
module_drawing_file "$LUMAFORM_DATA/LED/Drawings/Brelle LED/Bright 3 - BR-3.lmmd"

# The stand-in service, trusted by the program's run alone.
user="BRELLE"
password="Br3lle-pw"
start_https_stand_in "$(dirname "${BASH_SOURCE[0]}")/module-drawing-sheet/login-server.py" "$user" "$password"

start
xdotool mousemove 800 990
wait_idle
import -window root "$work/before.png"

# Before any login: the supplier message, and nothing laid.
click_led_setup_item 10 0-refused
message="$(await_window)"
[ -n "$message" ] || fail "the command without a login showed no message"
shot 1-refused.png
grep -q "^/login.php none" "$requests" || fail "the command asked the service nothing"
press_in "$message" Return
await_closed "Lumaform" "the supplier message stayed open"
xdotool mousemove 800 990
shot 2-no-sheet.png
laid="$(differing "$work/before.png" "$out/2-no-sheet.png" 1100 660 70 130)"
echo "pixels of the page that changed: $laid"
[ "$laid" -lt 50 ] || fail "a sheet was laid without a login ($laid pixels changed)"

# The module editor's login, which stores the account.
menu l g
await_window_at editor "DAD Adiduzuz Oruruve" "LED > Manage the LED Module Database opened no editor" ex ey
# The user name (92..242, 596..620), the password (332..482) and Login
# (490..600, 595..621).
click_in_window "$ex" "$ey" 160 608
xdotool type --delay 30 "$user"
click_in_window "$ex" "$ey" 400 608
xdotool type --delay 30 "$password"
shot 3-login.png
click_in_window "$ex" "$ey" 545 608
wait_idle 30
shot 4-logged-in.png
grep -q "^/login.php account" "$requests" || fail "the editor's login did not reach the service"
[ -z "$(other_window "^Lumaform$")" ] || fail "the editor's login ended with a message"
# The dropped list taken back with Escape, then Close (1150..1230,
# 652..678).
press_in "$editor" Escape
wait_idle
click_in_window "$ex" "$ey" 1190 665
await_closed "DAD Adiduzuz Oruruve" "Close left the module editor open"

# The sheet, with the stored login.
logins=$(grep -c "^/login.php account" "$requests")
click_led_setup_item 10 0-sheet
xdotool mousemove 800 990
# The view right of its ruler (from x 92), where the labels begin.
labels_shown() {
  [ "$(count_of "$out/5-sheet.png" "rgb(100,100,100)" 1268 770 92 150)" -gt 50 ]
}
shot_until 5-sheet.png labels_shown
[ "$(grep -c "^/login.php account" "$requests")" -gt "$logins" ] ||
  fail "the command did not log in with the stored account"
[ -z "$(other_window)" ] || fail "the command ended with a message"

# The labels: grey (100, 100, 100) text at the left of the sheet, one band
# of rows per module.
convert "$out/5-sheet.png" -crop 1268x770+92+150 +repage -fuzz 6% -fill black \
  +opaque "rgb(100,100,100)" -fill white -opaque "rgb(100,100,100)" "$work/labels.png"
bands="$(convert "$work/labels.png" -morphology Dilate Rectangle:9x3 -scale '1x!' txt:- |
  awk -F'[,: ()]+' 'NR > 1 { dark = ($3 + 0 > 0) }
    NR > 1 && dark && !inband { inband = 1; first = $2 }
    NR > 1 && !dark && inband { inband = 0; if ($2 - first >= 4) print first, $2 }')"
echo "label rows (view pixels): $(echo "$bands" | tr '\n' ' ')"
[ "$(echo "$bands" | grep -c .)" -eq 3 ] || fail "the sheet does not show three label rows"
# The labels' right edge: the first gap of twelve grey-free columns after
# the first grey one, each grey pixel widened by three on either side to
# bridge the gaps between letters and words (the default drawings' LED
# marks, right of the gap, are of the same grey).
label_end="$(convert "$work/labels.png" -morphology Dilate Rectangle:7x1 -scale '1268x1!' txt:- |
  awk -F'[,: ()]+' 'NR > 1 && !found {
      if ($3 + 0 > 0) { seen = 1; run = 0 } else if (seen && ++run >= 12) { print $1 - 11; found = 1 }
    }')"
[ -n "$label_end" ] || fail "no gap right of the labels"
right=$((label_end + 92))
echo "the labels end at x $right"
# The drawings: what the sheet added right of the labels, in each label
# row; the first drawing's red light among them.
read -r dw dh dx dy < <(changed_box "$out/2-no-sheet.png" "$out/5-sheet.png")
echo "what the sheet changed: ${dw}x${dh} at $dx,$dy"
[ $((dx + dw)) -gt $((right + 20)) ] || fail "nothing was drawn right of the labels"
read -r rw rh rx ry < <(view_box_of "$out/5-sheet.png" "rgb(255,0,0)")
echo "the red light: ${rw}x${rh} at $rx,$ry"
[ "${rw:-0}" -gt 2 ] && [ "$rx" -gt "$right" ] ||
  fail "the first module's drawing (its red light) is not right of the labels"
while read -r top bottom; do
  # What is not white in the label's band, right of the widest label.
  bw=$((1370 - right))
  bh=$((bottom - top + 8))
  blank="$(count_of "$out/5-sheet.png" white "$bw" "$bh" "$right" $((150 + top - 4)))"
  drawn=$((bw * bh - blank))
  echo "drawing pixels right of the label at $((150 + top)): $drawn"
  [ "$drawn" -gt 10 ] || fail "the label at $((150 + top)) has no drawing right of it"
done <<<"$bands"
# The password went only to the stand-in service, and the program's output
# does not hold it.
! grep -q "$password" "$work/run.log" || fail "the program's output holds the password"
exit_without_saving
