#!/usr/bin/env bash
# The freehand LED tool's guide paths on a large letter "O"
# (tests/fixtures/editor/letter-o-large.lm, a copy: 7 inches across, its
# stroke 1.5 wide; inline rings need loops wider or higher than the module's
# largest spacing), in the diagnostic mode:
#   1-selected.png  the O opened and selected
#   2-tool.png      F2, the bar's smallest module picked: the tool on the O
#                   with the bar's automatic values, one run along the
#                   stroke's centre path (light grey)
#   3-runs4.png     clearance 0.2, run gap 0.4 and 4 runs typed into the
#                   bar: two inline rings (two loops each), light grey
#                   inside the stroke, the four loops evenly apart across
#                   it (the actual run gap of four runs)
#   zoom-*.png      the letter in 2 and 3
# Fails when the light grey of the guide paths does not grow inside the
# letter's box with four runs, when the row through the letter's middle
# does not cross four evenly spaced guide lines on the left stroke (three
# runs' ring and centre path, or a second ring squeezed onto the middle),
# or when guide paths are drawn outside the box.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1
printf "Globals.Metric: 0\nMetric: 0\n" >"$LUMAFORM_DATA/Options.dat"
layout="$work/letter-o-large.lm"
cp "$here/tests/fixtures/editor/letter-o-large.lm" "$layout"
fill="rgb(192,64,32)"
start "$layout"
shot 0-start.png
find_o "$out/0-start.png"
select_ring
# The first selection shows the Object bar, which moves the view: a click
# beside the letter, and the letter looked for and selected again.
xdotool mousemove $((lx - 200)) $((ly + h / 2)) click 1
shot 0-bar.png
find_o "$out/0-bar.png"
select_ring
shot 1-selected.png
xdotool key --window "$window" F2
wait_idle 30
# The smallest module of the brand (the last of the module combo): the
# default module is longer than the O's stroke is wide.
xdotool mousemove 180 57 click 1
wait_idle 30
xdotool key End Return
wait_idle 30
xdotool mousemove 300 300 click 1
wait_idle
park_shot 2-tool.png

# The letter's box (the view stays where the selection's bar put it), with
# a margin; the guide paths' light grey inside it and in the whole view.
guide="rgb(200,200,200)"
lx=$((lx - 10))
ly=$((ly - 10))
w=$((w + 20))
h=$((h + 20))
grey_of() {
  convert "$out/$1" -crop "$2" +repage -fill black -fuzz 2% +opaque "$guide" \
    -fill white -opaque "$guide" -format "%[fx:round(mean*w*h)]" info:
}
grey_in() { grey_of "$1" "${w}x${h}+${lx}+${ly}"; }
grey_view() { grey_of "$1" 1300x780+70+150; }
zoom() { convert "$out/$1.png" -crop "$((w + 40))x$((h + 40))+$((lx - 20))+$((ly - 20))" +repage "$out/zoom-$1.png"; }
zoom 2-tool
before="$(grey_in 2-tool.png)"
expect_pixels "$before" -gt 100 \
  "guide pixels with the automatic values" "no centre path drawn after F2"

# Clearance 0.2, Run Gap 0.4 and Runs 4 typed into the bar's first row (a
# click in the box, Ctrl+A over its text): two rings fit the stroke.
type_box() {
  xdotool mousemove "$1" 57 click 1
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 150 "$2"
  xdotool key Return
  wait_idle 30
}
type_box 716 0.2
type_box 845 0.4
type_box 1085 4
xdotool mousemove 1500 950
# The guide lines met along the row through the letter's middle across its
# left stroke: where each begins, as a share of the stroke between the inner
# edges of its black walls (the outline's lines, a light gap inside the
# outer one bridged).
lines_across() {
  convert "$out/$1" -crop "$((w / 2))x1+${lx}+$((ly + h / 2))" +repage -depth 8 txt:- |
    sed -nE 's/^([0-9]+),0: \(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/p' |
    awk 'function grey(v) { return v >= 190 && v <= 210 }
      # Read to the end: a reader that stops early breaks the pipe.
      inner { next }
      {
        dark = $2 < 100 && $3 < 100 && $4 < 100
        if (dark) {
          if (!outer) { outer = 1; wall = $1; next }
          if ($1 - wall >= 5) { inner = $1; next }
          wall = $1
          n = 0
          next
        }
        guide = grey($2) && $2 == $3 && $3 == $4
        if (outer && guide && !was) at[++n] = $1
        was = guide
      }
      END {
        if (!inner) exit
        for (i = 1; i <= n; i++) printf "%s%.2f", (i > 1 ? " " : ""), (at[i] - wall) / (inner - wall)
        print ""
      }'
}
# Four lines, as far apart from each other as a third of the way from the
# first to the last, give or take a fifth.
four_runs_even() {
  lines_across 3-runs4.png | awk 'NF != 4 { bad = 1 }
    NF == 4 { third = ($4 - $1) / 3
      for (i = 2; i <= 4; i++) if ($i - $(i - 1) < 0.8 * third || $i - $(i - 1) > 1.2 * third) bad = 1 }
    END { exit ((NR != 1 || bad) ? 1 : 0) }'
}
# The bar sends the runs from its timer once the typing has paused.
shot_within 10 3-runs4.png four_runs_even
zoom 3-runs4
after="$(grey_in 3-runs4.png)"
echo "guide pixels with four runs: $after"
[ "$after" -gt $((before + 200)) ] || fail "four runs drew no more guide paths ($before, then $after)"
echo "guide lines across the left stroke (shares of its width): $(lines_across 3-runs4.png)"
four_runs_even || fail "four runs are not four evenly spaced guide lines across the stroke: $(lines_across 3-runs4.png)"
# Nothing of the guide paths outside the letter's box.
outside_before=$(($(grey_view 2-tool.png) - before))
outside_after=$(($(grey_view 3-runs4.png) - after))
echo "guide pixels outside the letter: $outside_before, then $outside_after"
[ "$outside_after" -le $((outside_before + 50)) ] || fail "guide paths drawn outside the letter"
escape_and_exit
echo "screenshots in $out"
