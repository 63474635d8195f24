#!/usr/bin/env bash
# The module editor (LED > Manage the LED Module Database, command 26322) on
# a data folder that holds two custom modules of the brand "My Shop":
#   1-editor.png    the editor as it opens: the first module's fields, its
#                   drawing in the preview, Save and Revert greyed, the
#                   density and power-supply lists with their column titles
#   2-list.png      the module combo box dropped down by a click
#   3-chosen.png    the second module clicked: its fields and drawing
#   4-changed.png   its Length changed by typing: Save and Revert enabled,
#                   the combo box greyed
#   5-reverted.png  Revert clicked: the length as it was, Save and Revert
#                   greyed again
#   6-closed.png    Close: the editor gone
#   7-drawing.png   the editor opened again and its "Edit Module Drawing":
#                   the first module's drawing file (a body and a red
#                   light) laid out on a blank page, the editor gone, the
#                   page fitted to the drawing so that it fills the view,
#                   the info bar telling the new page's size and its two
#                   objects
# Fails when the editor does not open, when the list does not drop, when
# choosing, typing or Revert changes nothing on the screen, or when Revert
# does not put the picture back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

mkdir -p "$LUMAFORM_DATA/LED/CustomModules"
cat >"$LUMAFORM_DATA/LED/CustomModules/My Shop.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<modules>
<module Brand="My Shop" Module_Name="Channel 3" Part_Number="MS-3" Series="Shop" Length="2.8" Width="0.7" Depth="0.4" LEDs="3" Watts="0.9" Color="RGB:255-255-255" Modules_Per_Foot="3" Spread_Angle="160" Output_Lumens="70" Max_Center_To_Center="6" Gap="3.2" Sort="001" Codes=""/>
<module Brand="My Shop" Module_Name="Border 1" Part_Number="MS-1" Series="Shop" Length="1" Width="0.5" Depth="0.3" LEDs="1" Watts="0.3" Color="RGB:255-0-0" Modules_Per_Foot="4" Spread_Angle="120" Output_Lumens="20" Max_Center_To_Center="4" Gap="2" Sort="002" Codes=""/>
</modules>
XML
# The first module's drawing file: its body and one light.
mkdir -p "$LUMAFORM_DATA/LED/Drawings/My Shop"
module_drawing_file "$LUMAFORM_DATA/LED/Drawings/My Shop/Channel 3 - MS-3.lmmd"

start
menu l g
await_window_at dialog "DAD Adiduzuz Oruruve" "LED > Manage the LED Module Database opened no editor"
click_in() { click_in_window "$dx" "$dy" "$1" "$2"; }
shot 1-editor.png
# The drawing preview (10..610, 440..570 in the dialog) shows the module.
preview="$(count_of "$out/1-editor.png" "white" 600 130 $((dx + 10)) $((dy + 440)))"
drawn=$((600 * 130 - preview))
echo "preview pixels that are not white: $drawn"
[ "$drawn" -gt 200 ] || fail "the drawing preview is empty"
# The column titles over the density and power-supply lists (634..1104 at
# 24 and 350 in the dialog): dark text on the header row.
titles_at() {
  convert "$out/1-editor.png" -crop "300x16+$((dx + 636))+$((dy + $1 + 2))" +repage \
    -colorspace gray -threshold 50% -negate -format "%[fx:round(mean*w*h)]" info:
}
echo "title pixels: density $(titles_at 24), power supplies $(titles_at 350)"
[ "$(titles_at 24)" -gt 100 ] || fail "the density list shows no column titles"
[ "$(titles_at 350)" -gt 100 ] || fail "the power-supply list shows no column titles"

# The combo box (75..610, 10..34): dropped, its second entry clicked.
click_in 300 22
shot 2-list.png
read -r lw lh lx ly < <(changed_box "$out/1-editor.png" "$out/2-list.png")
echo "the module list: ${lw}x${lh}+${lx}+${ly}"
[ "$lh" -gt 30 ] || fail "the module list did not drop down"
xdotool mousemove $((lx + 60)) $((ly + lh * 3 / 4)) click 1
wait_idle
shot 3-chosen.png
fields="$(differing "$out/1-editor.png" "$out/3-chosen.png" 420 260 $((dx + 10)) $((dy + 40)))"
echo "field pixels that changed with the module: $fields"
[ "$fields" -gt 200 ] || fail "choosing the second module changed no field"

# The Length field (112..272, 184..208): its text replaced by typing.
click_in 190 196
xdotool key --window "$dialog" ctrl+a
xdotool type --delay 80 "5"
wait_idle
shot 4-changed.png
buttons="$(differing "$out/3-chosen.png" "$out/4-changed.png" 200 30 $((dx + 180)) $((dy + 372)))"
echo "Save and Revert pixels that changed with the edit: $buttons"
[ "$buttons" -gt 50 ] || fail "Save and Revert did not come on after the edit"

# Revert (Save at 182..262, Revert at 268..348 on row 374..400).
click_in 308 387
shot 5-reverted.png
expect_pixels "$(differing "$out/3-chosen.png" "$out/5-reverted.png" 600 400 $((dx + 10)) $((dy + 40)))" -lt 60 \
  "pixels of the module section that differ from before the edit" "Revert did not put the module back"

# Close (1150..1230, 652..678).
click_in 1190 665
gone() {
  [ -z "$(other_window "DAD Adiduzuz Oruruve")" ]
}
shot_until 6-closed.png gone
gone || fail "Close left the editor open"

# Opened again on the first module: Edit Module Drawing (10..160, 406..432)
# lays its drawing file out on a blank page and closes the editor.
menu l g
await_window_at dialog "DAD Adiduzuz Oruruve" "the editor did not open again"
click_in 85 419
shot_until 7-drawing.png gone
gone || fail "Edit Module Drawing left the editor open"
xdotool mousemove 1500 950
wait_idle 30
shot 7-drawing.png
light="$(count_of "$out/7-drawing.png" "rgb(255,0,0)" 1130 700 150 150)"
echo "red light pixels on the layout: $light"
[ "$light" -gt 500 ] || fail "Edit Module Drawing did not lay the drawing's light out"
# The page fitted to the drawing (2.8 by 0.7 in.): the view of about 1300
# pixels shows it, so the light of 0.6 in. is far wider than on the page
# the editor cleared (about 70 pixels).
# Only the view (85..1285, 140..920): the palette has a red swatch too.
convert "$out/7-drawing.png" -crop 1200x780+85+140 +repage "$work/view.png"
read -r rw rh rx ry < <(box_of "$work/view.png" "rgb(255,0,0)")
echo "the light on the screen: ${rw}x${rh}+${rx}+${ry}"
[ "$rw" -gt 150 ] || fail "the page was not fitted to the drawing (the light is $rw pixels wide)"
# The info bar (the row above the ruler, 85..685 at 106..124) changed from
# the cleared layout's text after Close to the drawing's.
bar="$(differing "$out/6-closed.png" "$out/7-drawing.png" 600 18 85 106)"
echo "info bar pixels that changed with the drawing: $bar"
[ "$bar" -gt 30 ] || fail "the info bar kept the cleared layout's text"
exit_without_saving
echo "screenshots in $out"
