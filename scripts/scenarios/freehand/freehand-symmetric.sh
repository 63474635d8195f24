#!/usr/bin/env bash
# Symmetrical population (F4) of the freehand LED tool on an upright "O"
# (tests/fixtures/editor/letter-o-upright.lm, a copy):
#   1-selected.png  the O opened and selected
#   2-tool.png      F2, the bar's smallest module picked in its combo
#   3-symm.png      F4: modules on both sides of the stroke, placed
#                   symmetrically about the letter's vertical axis; the
#                   Summary tab lists them
#   zoom-3-symm.png the letter in 3
# Fails when F4 places nothing, when the modules lie on one side only, when
# the middle of their columns is further than about one module length from
# the letter's axis, or when the Summary tab stays empty.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
open_letter_o_selected 1-selected.png letter-o-upright.lm
freehand_with_smallest_module
xdotool mousemove 300 300 click 1
wait_idle
park_shot 2-tool.png

summary="180 300 1410 125"
xdotool key F4
shot 3-symm.png
convert "$out/3-symm.png" -crop "$((w + 120))x$((h + 160))+$((lx - 60))+$((ly - 80))" +repage \
  "$out/zoom-3-symm.png"
expect_pixels "$(differing "$out/2-tool.png" "$out/3-symm.png" $summary)" -gt 100 \
  "Summary pixels that F4 changed" "the Summary tab lists no modules"

# The columns of the modules' colour inside the letter's box.
convert "$out/3-symm.png" -crop "${w}x${h}+${lx}+${ly}" +repage -fuzz 8% \
  -fill black +opaque "rgb(0,80,255)" -fill white -opaque "rgb(0,80,255)" \
  -scale "${w}x1!" -threshold 0 "txt:$work/columns.txt"
read -r first last count < <(awk -F'[,: ]+' '/#FFFFFF|white/ {
    if (n == 0) first = $1; last = $1; n++ } END { print first + 0, last + 0, n + 0 }' \
  "$work/columns.txt")
axis=$((w / 2))
middle=$(((first + last) / 2))
# The smallest module is about a sixth of this letter's width long.
module=$((w / 6))
echo "module columns $first..$last ($count), their middle $middle, the letter's axis $axis"
[ "$count" -gt 4 ] || fail "F4 placed no modules"
[ "$first" -lt "$axis" ] && [ "$last" -gt "$axis" ] || fail "the modules lie on one side of the axis"
off=$((middle - axis))
[ "${off#-}" -le "$module" ] || fail "the modules are not symmetric about the axis (off by $off pixels)"
exit_without_saving
echo "screenshots in $out"
