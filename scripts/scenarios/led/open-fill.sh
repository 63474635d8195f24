#!/usr/bin/env bash
# A sign's word filled by the freehand LED tool after LED Channel, keys and
# clicks as a new user gives them, on the default data set:
#   1-placed.png    "OPEN" typed with Tools | Enter Text (300 mm letters)
#   2-channel.png   Edit | Select All, LED | LED Channel: channel letters
#                   with LED Channel's modules
#   3-selected.png  a click on the O's ring selects its channel
#   4-tool.png      F2: the tool on the O, nothing drawn at the page's
#                   lower-left corner
#   4b-page.png     View | Zoom All, a click on the empty page
#   5-round.png     Shift+Q: the O's ring filled
#                   all round, the info bar naming "Delete All Modules"
#   zoom-5.png      the O of 5-round.png
#   corner.png      what F2 changed at the page's lower-left corner (white)
#   modules.png     the module pixels Shift+Q drew in the O (white)
#   beyond-o.png    what Shift+Q drew beyond the O's outer wall (white)
#   (File | Save As: the O's module count and spacing read from the file)
# Fails when F2 draws anything at the page's corner, when a quarter of the
# O's ring, or one of its eight sectors, is left without modules, or when
# Shift+Q draws wires outside the O, or when the O holds fewer modules than
# the density guide asks or spaces them unevenly.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.Metric: 1\nMetric: 1\nGlobals.DefTextHeight: 11.811\nDefTextHeight: 11.811\n" \
  >"$LUMAFORM_DATA/Options.dat"
start
enter_text_line "OPEN" 400 500
xdotool mousemove 700 900 click 1
shot 1-placed.png
led_channel_all 2-channel.png

# The O in the screenshot given: the leftmost letter, the first run of
# columns holding the channels' yellow outline inside the view. Sets ow, oh
# and its corner ox, oy (screen pixels).
find_o_channel() {
  local view="1290x790+75+135" ox0 ox1 oxl
  convert "$1" -crop "$view" +repage -fx "r>0.8&&g>0.8&&b<0.7" \
    -morphology Dilate Disk:2 "$work/yellow.png"
  read -r ox0 ox1 < <(convert "$work/yellow.png" -scale '1290x1!' -depth 8 txt:- |
    awk -F'[,: ()]+' 'NR > 1 { on = ($3 + 0 > 0) }
      NR > 1 && on && start == "" { start = $1 }
      NR > 1 && !on && start != "" { print start, $1 - 1; exit }')
  [ -n "${ox0:-}" ] || fail "no channel letter on the screen"
  read -r ow oh oxl oy < <(convert "$work/yellow.png" -crop "$((ox1 - ox0 + 1))x790+${ox0}+0" \
    +repage -format "%@\n" info: | sed 's/[x+]/ /g')
  ox=$((75 + ox0 + oxl))
  oy=$((135 + oy))
  echo "the O: ${ow}x${oh} at $ox,$oy"
  [ "$ow" -gt 40 ] && [ "$oh" -gt 40 ] || fail "the O is not drawn (${ow}x${oh})"
}
find_o_channel "$out/2-channel.png"

# A click on the left of the ring selects the O's channel.
xdotool mousemove $((ox + ow / 16 + 1)) $((oy + oh / 2)) click 1
shot 3-selected.png
key_shot F2 30 4-tool.png xdotool mousemove 1500 950

# The page's lower-left corner, where the page's frame meets: nothing new
# there but the bars' and rulers' changes, which lie outside this box.
corner="200x200+215+$((912 - 200))"
convert "$out/3-selected.png" -crop "$corner" +repage "$work/c1.png"
convert "$out/4-tool.png" -crop "$corner" +repage "$work/c2.png"
compare -fuzz 10% "$work/c1.png" "$work/c2.png" -compose Src -highlight-color white \
  -lowlight-color black "$out/corner.png" 2>/dev/null || true
n="$(convert "$out/corner.png" -format "%[fx:round(mean*w*h)]" info:)"
echo "pixels F2 changed at the page's lower-left corner: $n"
[ "$n" -lt 20 ] || fail "F2 drew at the page's lower-left corner ($n pixels, corner.png)"

# View | Zoom All: the word across the view, the O found anew; back to
# the view with a click on the empty page below the word, then Shift+Q.
menu v a
wait_idle
xdotool mousemove 700 900 click 1
wait_idle
park_shot 4b-page.png
find_o_channel "$out/4b-page.png"
xdotool key shift+q
shot 5-round.png
obox="$((ow + 40))x$((oh + 40))+$((ox - 20))+$((oy - 20))"
convert "$out/5-round.png" -crop "$obox" +repage -scale 400% "$out/zoom-5.png"

# The modules: their black outlines, dark pixels of 5-round.png that were
# not dark before Shift+Q, inside the O's box.
dark() {
  convert "$1" -crop "$obox" +repage -separate -evaluate-sequence max -threshold 20% -negate "$2"
}
dark "$out/4b-page.png" "$work/before.png"
dark "$out/5-round.png" "$work/after.png"
convert "$work/after.png" \( "$work/before.png" -negate \) -compose Multiply -composite \
  "$out/modules.png"
# Module pixels per quarter of the O and per eighth of the ring round its
# centre.
read -r q0 q1 q2 q3 s < <(convert "$out/modules.png" -depth 8 txt:- |
  awk -F'[,: ()]+' -v cx=$((ow / 2 + 20)) -v cy=$((oh / 2 + 20)) '
    NR > 1 && $3 + 0 > 128 {
      x = $1 - cx; y = $2 - cy
      q[(x >= 0 ? 1 : 0) + (y >= 0 ? 2 : 0)]++
      a = atan2(y, x); if (a < 0) a += 2 * 3.14159265
      e[int(a / (3.14159265 / 4)) % 8] = 1
    }
    END { n = 0; for (k = 0; k < 8; k++) n += e[k]; print q[0] + 0, q[1] + 0, q[2] + 0, q[3] + 0, n }')
echo "module pixels per quarter of the O: $q0 $q1 $q2 $q3; eighths of the ring with modules: $s"
for q in "$q0" "$q1" "$q2" "$q3"; do
  [ "$q" -gt 15 ] || fail "a quarter of the O's ring has no modules ($q0 $q1 $q2 $q3, modules.png)"
done
[ "$s" -eq 8 ] || fail "only $s of the O ring's eight sectors hold modules (modules.png)"

# The wires: what Shift+Q drew outside the O's outer wall, 10 pixels (about
# a third of an inch) and more beyond it, below the letter's label.
convert "$out/4b-page.png" -crop "$obox" +repage -fx "r>0.8&&g>0.8&&b<0.7?1:0" \
  -morphology Dilate Disk:2 -fill red -draw "color 0,0 floodfill" -fx "r>0.5&&g<0.5?0:1" -morphology Dilate Disk:10 \
  -negate "$work/beyond.png"
convert "$out/4b-page.png" "$out/5-round.png" -crop "$obox" +repage -compose Difference \
  -composite -separate -evaluate-sequence max -threshold 10% "$work/drawn.png"
convert "$work/drawn.png" "$work/beyond.png" -compose Multiply -composite \
  -fill black -draw "rectangle 0,0 $((ow + 40)),24" "$out/beyond-o.png"
n="$(convert "$out/beyond-o.png" -format "%[fx:round(mean*w*h)]" info:)"
echo "pixels Shift+Q drew beyond the O's outer wall: $n"
[ "$n" -lt 10 ] || fail "wires of the O stand outside the letter ($n pixels, beyond-o.png)"
# The density reached: File | Save As, the O's modules as the layout file
# stores them (its LED letter, "char" O). The density guide gives the
# default module 2.4 inches apart at the bar's can depth of 5 inches on a
# stroke under 2 inches: 14.8 modules along the O's ring of 35.6 inches.
# The fill holds at least two thirds of that, and neighbours, the last and
# the first too, stand 0.5 to 1.5 spacings (1.2 to 3.6 inches) apart.
file_dialog "Save As" "$work/open.lm" f a
wait_idle
[ -f "$work/open.lm" ] || fail "File | Save As wrote no layout"
read -r count stored closest farthest < <(awk '
  /<graphic / { inO = 0 }
  /<led-info / && / char="O"/ { inO = 1; match($0, / modules="[0-9]+"/); stored = substr($0, RSTART + 10, RLENGTH - 11) + 0 }
  inO && /<module / {
    match($0, / x="[-0-9.]+"/); x = substr($0, RSTART + 4, RLENGTH - 5) + 0
    match($0, / y="[-0-9.]+"/); y = substr($0, RSTART + 4, RLENGTH - 5) + 0
    n++; mx[n] = x; my[n] = y
  }
  END {
    lo = 1e9; hi = 0
    for (i = 1; i <= n; i++) {
      j = i < n ? i + 1 : 1
      d = sqrt((mx[j] - mx[i]) ^ 2 + (my[j] - my[i]) ^ 2)
      if (d < lo) lo = d
      if (d > hi) hi = d
    }
    printf "%d %d %.2f %.2f\n", n, stored, lo, hi
  }' "$work/open.lm")
echo "modules of the O: $count (the letter records $stored), neighbours $closest .. $farthest inches apart"
[ "$count" -ge 10 ] && [ "$count" -le 22 ] ||
  fail "the O holds $count modules, not two thirds to one and a half times the guide's 14.8"
[ "$stored" -eq "$count" ] || fail "the O records $stored modules but holds $count"
awk -v lo="$closest" -v hi="$farthest" 'BEGIN { exit !(lo >= 1.2 && hi <= 3.6) }' ||
  fail "the O's neighbours stand $closest .. $farthest inches apart, not 1.2 .. 3.6"
exit_without_saving
echo "screenshots in $out"
