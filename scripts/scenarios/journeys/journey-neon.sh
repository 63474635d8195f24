#!/usr/bin/env bash
# A neon job from a typed word to the file for the glass bender, in one
# program run, with real mouse and keys (the side bar's Layers tab open
# from the start, so that each step's new layers show as its rows):
#   0-layers.png    a new layout, the Layers tab: "Layer 1" alone
#   1-typed.png     "LIT" typed through Tools > Enter Text, placed and
#                   selected by a click on the L's stem
#   2-neon.png      LED > Automatic Neon: a tube in each letter (the glass,
#                   RGB 0 192 0, in three groups), the row "Neon Tubes"
#   3-bar.png       the node-editing button and a click on the L's tube:
#                   the Neon Tools bar shows
#   4-blackout.png  the bar's BLK button: the L's current stretch of tube is
#                   blacked out, the row "Blackouts"
#   5-housing.png   the bar's Housing list, "100": housings at the L's tube
#                   ends, the rows "Housings" and "Housing Holes" (the
#                   Layers tab's names compared with journey-neon/layers.png)
#   6-saved.png     File > Save As "lit.lm": the file holds the tubes, the
#                   blackout and the housings on their layers
#   7-eps.png       the layout tool, a click on the empty page and File >
#                   Export "lit.eps": Ghostscript's picture of it, three
#                   letters of glass, the blackout and the housing (the
#                   journey's reference picture, journey-neon/eps.png)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/journey-neon"
# Tall letters, and a double click that would not open a tool.
printf "Globals.DefTextHeight: 15\nDefTextHeight: 15\nGlobals.DCGotoTool: 0\nDCGotoTool: 0\n" \
  >"$LUMAFORM_DATA/Options.dat"
green="rgb(0,192,0)"

# The rows of the Layers tab's list in the shot named, top to bottom: the
# colour swatch of each (the list's first row at y 668, 18 pixels apart),
# up to the first row without a name, as "black", "green", "magenta" or
# "other".
layer_rows() {
  local k=0 y
  while [ "$k" -lt 12 ]; do
    y=$((668 + 18 * k))
    [ "$(convert "$out/$1" -crop 100x12+1480+$((y - 6)) +repage -colorspace gray -threshold 50% \
      -negate -format "%[fx:round(mean*w*h)]" info:)" -gt 20 ] || break
    convert "$out/$1" -format "%[fx:round(255*p{1462,$y}.r)] %[fx:round(255*p{1462,$y}.g)] %[fx:round(255*p{1462,$y}.b)]\n" info: |
      awk '$1 < 60 && $2 < 60 && $3 < 60 { print "black"; next }
        $2 > 150 && $1 < 60 && $3 < 60 { print "green"; next }
        $1 > 150 && $3 > 150 && $2 < 60 { print "magenta"; next }
        { print "other" }'
    k=$((k + 1))
  done
}
rows_are() {
  [ "$(layer_rows "$1" | paste -sd' ')" = "$2" ]
}
# Fails unless the Layers tab of the shot named shows the rows given (their
# swatches' colours) and the view changed since the shot before, in more
# than the number of pixels given.
expect_step() {
  local shot="$1" before="$2" rows="$3" least="$4" what="$5" seen changed
  seen="$(layer_rows "$shot" | paste -sd' ')"
  echo "$what: the Layers tab's rows: $seen"
  [ "$seen" = "$rows" ] || fail "$what: the Layers tab shows the rows $seen, not $rows"
  changed="$(differing "$out/$before" "$out/$shot" 1110 660 75 135)"
  echo "$what: $changed pixels of the view changed"
  [ "$changed" -gt "$least" ] || fail "$what: the view did not change"
}
black=black
magenta=magenta
lime=green

start
xdotool mousemove 1462 530 click 1
park_shot 0-layers.png
[ "$(layer_rows 0-layers.png | paste -sd' ')" = "$black" ] ||
  fail "a new layout's Layers tab does not show one layer"

typed_line_selected "LIT"
[ "$w" -gt 100 ] || fail "the typed word is not on the page"

# "Automatic Neon", the LED menu's last item.
three_groups() { [ "$(glass_groups "$1")" -eq 3 ]; }
menu l Up Return
xdotool mousemove 1500 950
shot_until 2-neon.png three_groups 2-neon.png
echo "groups of glass: $(glass_groups 2-neon.png)"
three_groups 2-neon.png || fail "the glass does not stand in one group per letter"
expect_step 2-neon.png 1-typed.png "$lime $black" 2000 "Automatic Neon"

# The L's tube: the glass's left edge, a quarter down (the tube's start
# gap lies at the letter's middle height).
read -r gw gh gx gy < <(view_box_of "$out/2-neon.png" "$green")
xdotool mousemove 21 155 click 1
wait_idle
xdotool mousemove $((gx + 2)) $((gy + gh / 4)) click 1
xdotool mousemove 1500 950
bar_up() {
  convert "$out/$1" -crop 600x20+0+48 +repage "$work/bar.png"
  [ "$(differing "$out/2-neon.png" "$out/$1" 600 20 0 48)" -gt 500 ]
}
shot_until 3-bar.png bar_up 3-bar.png
bar_up 3-bar.png || fail "the click on the L's tube showed no Neon Tools bar"

# BLK, the bar's blackout button.
xdotool mousemove 785 57 click 1
xdotool mousemove 1500 950
blackouts_row() { rows_are "$1" "$black $lime $black"; }
shot_until 4-blackout.png blackouts_row 4-blackout.png
# (The stretch is the bar's current one, drawn over by its highlight: the
# new layer's row is what shows.)
expect_step 4-blackout.png 3-bar.png "$black $lime $black" -1 "BLK"

# The Housing list, its second entry "100".
xdotool mousemove 561 57 click 1
sleep 0.5
xdotool key Down Return
xdotool mousemove 1500 950
housings_rows() { rows_are "$1" "$black $magenta $black $lime $black"; }
shot_until 5-housing.png housings_rows 5-housing.png
expect_step 5-housing.png 4-blackout.png "$black $magenta $black $lime $black" 10 "Housing 100"
expect_pixels "$(differs_from_kept "$out/5-housing.png" "$kept/layers.png" 180 100 1410 655)" -le 50 \
  "Layers tab pixels that differ from the kept picture" "the Layers tab's names differ from the kept picture"

saved="$work/lit.lm"
file_dialog "Save As" "$saved" f a
shot 6-saved.png
await_file "$saved" "Save As wrote no $saved"
for layer in "Neon Tubes" "Blackouts" "Housings" "Housing Holes"; do
  grep -q "\"$layer\"" "$saved" || fail "the saved layout has no layer \"$layer\""
done
echo "the saved layout names the layers Neon Tubes, Blackouts, Housings and Housing Holes"

# The layout tool (the toolbox's first button, below the Neon Tools bar)
# and a click on the empty page: nothing is selected, the whole layout is
# exported.
exported="$work/lit.eps"
xdotool mousemove 21 121 click 1
wait_idle
xdotool mousemove 1000 850 click 1
wait_idle
export_file "$exported"
cp "$exported" "$out/lit.eps"
read -r bx0 by0 bx1 by1 <<<"$(sed -n 's/^%%BoundingBox: //p' "$exported" | head -1 | tr -d '\r')"
echo "the export's box: $bx0 $by0 $bx1 $by1 points"
read -r x0 y0 x1 y1 <<<"$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox "$exported" 2>&1 |
  sed -n 's/^%%HiResBoundingBox: //p' | head -1)"
[ -n "${y1:-}" ] || fail "Ghostscript finds no ink in the export"
echo "the export's ink: $x0 $y0 $x1 $y1 points"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r30 -dEPSCrop -sOutputFile="$work/eps.png" \
  "$exported" || fail "Ghostscript cannot draw the export"
convert "$work/eps.png" -trim +repage -bordercolor white -border 10 "$out/7-eps.png"
# The picture's glass in columns, gaps of fewer than 10 bridged: one group
# a letter, as on the screen.
eps_groups="$(convert "$out/7-eps.png" -fuzz 15% -fill black +opaque "$green" -fill white \
  -opaque "$green" -scale "$(identify -format %w "$out/7-eps.png")x1!" -threshold 0 txt:- |
  awk -F'[,:]' 'NR > 1 { lit = ($0 ~ /#FFFFFF|white/) }
    NR > 1 && lit { if (!on && $1 - last > 10) groups++; on = 1; last = $1 }
    NR > 1 && !lit { on = 0 }
    END { print groups + 0 }')"
echo "groups of glass in the export: $eps_groups"
[ "$eps_groups" -eq 3 ] || fail "the export's glass stands in $eps_groups groups, not three"
read -r ew eh < <(identify -format "%w %h\n" "$out/7-eps.png")
picture="$(differs_from_kept "$out/7-eps.png" "$kept/eps.png" "$ew" "$eh" 0 0)"
echo "pixels of the export's picture that differ from the kept one: $picture"
[ "$picture" -le 200 ] 2>/dev/null || fail "the export's picture differs from the kept one ($picture)"
exit_without_saving
echo "screenshots in $out"
