#!/usr/bin/env bash
# The module database dialog (LED > Configure LED Modules, command 23896)
# on a data folder whose supplier file holds three modules of "SIGNLED":
#   1-dialog.png    the dialog as it opens: the list of every row, the
#                   first row's values in the fields
#   2-chosen.png    Auto Save switched off, the second row clicked: its name and sizes in the fields
#   3-typed.png     its Length typed anew ("4in")
#   4-question.png  the third row clicked: "Save changes?"
#   5-saved.png     Yes: the third row shown
#   6-changed.png   the second row clicked again: the typed length in it
# Fails when the dialog or the question does not come, when choosing a row
# leaves the fields as they were, or when the length is not kept.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

mkdir -p "$LUMAFORM_DATA/LED/Modules"
cat >"$LUMAFORM_DATA/LED/Modules/SIGNLED.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<modules>
<module Brand="SIGNLED" Module_Name="Alpha Strip" Part_Number="SL-A1" Length="1" Width="0.5" Depth="0.3" LEDs="1" Watts="0.3" Color="RGB:255-0-0" Modules_Per_Foot="4" Spread_Angle="120" Output_Lumens="20" Max_Center_To_Center="4" Gap="2" Sort="001" Codes=""/>
<module Brand="SIGNLED" Module_Name="Beta Channel" Part_Number="SL-B2" Length="2.8" Width="0.7" Depth="0.4" LEDs="3" Watts="0.9" Color="RGB:255-255-255" Modules_Per_Foot="3" Spread_Angle="160" Output_Lumens="70" Max_Center_To_Center="6" Gap="3.2" Sort="002" Codes=""/>
<module Brand="SIGNLED" Module_Name="Gamma Border" Part_Number="SL-G3" Length="1.5" Width="0.6" Depth="0.3" LEDs="2" Watts="0.6" Color="RGB:0-0-255" Modules_Per_Foot="3" Spread_Angle="140" Output_Lumens="40" Max_Center_To_Center="5" Gap="2.5" Sort="003" Codes=""/>
</modules>
XML

start
# LED > Configure LED Modules, clicked in the LED menu beside "Manage the
# LED Module Database".
click_led_item 20 0-menu.png
await_window_at dialog "Edit LED Modules" "LED > Configure LED Modules opened no dialog"
click_in() { click_in_window "$dx" "$dy" "$1" "$2"; }
shot 1-dialog.png
# The list (12..482, 32..537 in the dialog): one row per module.
# The Name and Length fields (654..904 at 62, 664..774 at 126).
fields() { differing "$1" "$2" 360 90 $((dx + 654)) $((dy + 60)); }
# Row n of the list, 14 pixels a row from the list's top.
row_y() { echo $((40 + $1 * 14)); }

# Auto Save (12..162, 552..576) switched off by a click, so that a changed
# row asks before it is written.
click_in 24 564

# The second row clicked: its values in the fields.
click_in 120 "$(row_y 1)"
shot 2-chosen.png
shown="$(fields "$out/1-dialog.png" "$out/2-chosen.png")"
echo "field pixels that changed with the row: $shown"
[ "$shown" -gt 50 ] || fail "choosing a row left the fields as they were"

# Its Length typed anew.
click_in 720 138
xdotool key ctrl+a
xdotool type --delay 80 "4in"
shot 3-typed.png

# Another row clicked: the question.
click_in 120 "$(row_y 2)"
question="$(await_window "Lumaform 7")"
[ -n "$question" ] || fail "no \"Save changes?\" question after the length was changed"
shot 4-question.png
xdotool key Return
await_closed "Lumaform 7" "the question stayed after Yes"
shot 5-saved.png

# The second row again: the typed length is in it.
click_in 120 "$(row_y 1)"
shot 6-changed.png
kept="$(differing "$out/3-typed.png" "$out/6-changed.png" 110 24 $((dx + 664)) $((dy + 126)))"
before="$(differing "$out/2-chosen.png" "$out/6-changed.png" 110 24 $((dx + 664)) $((dy + 126)))"
echo "length field pixels: $kept differ from the typed text, $before from the old length"
[ "$before" -gt 20 ] || fail "the row kept its old length"
[ -z "$(other_window "Lumaform 7")" ] || fail "a second question came"
click_in 1030 564
await_closed "Edit LED Modules" "the dialog stayed after Close"
exit_without_saving
echo "screenshots in $out"
