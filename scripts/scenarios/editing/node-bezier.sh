#!/usr/bin/env bash
# A letter's edge made a Bezier with the vector edit tool and bowed out by
# one of its control points (the shipped "Sample.lm", a copy):
#   0-start.png .. 3-node.png  as pick_upper_left_node_of_l shows them
#   4-segment.png  a click half-way down the L's left edge: the edge picked,
#                  drawn over in the magenta halo, its neighbours thin
#   5-bezier.png   B: the edge is a Bezier, its two control points show as
#                  squares on it at 0.4 and 0.6 of its length, with their
#                  control lines
#   6-dragged.png  the upper control point dragged 60 pixels to the left:
#                  the edge bows out to the left, the square at the pointer
# The bowed edge is compared with the picture kept in node-bezier/
# (LUMAFORM_KEEP_PICTURES=1 keeps it when missing).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/node-bezier"
halo="rgb(255,0,255)"
pick_upper_left_node_of_l
# The L's left edge runs from the upper-left node down to the letters'
# baseline (find_l's box of the red letters).
bottom=$((70 + y + h))
length=$((bottom - nodey))
echo "the left edge from $nodey to $bottom ($length pixels)"

xdotool mousemove "$stem" "$mid" click 1
haloed() {
  n="$(count_of "$out/4-segment.png" "$halo" 13 $((length - 20)) $((stem - 6)) $((nodey + 10)))"
  [ "$n" -gt $((length / 2)) ]
}
shot_until 4-segment.png haloed
echo "the picked edge shows $n halo pixels"
[ "$n" -gt $((length / 2)) ] || fail "the picked edge is not drawn in the halo colour"

# B: the handles are the squares that came in the edge's column: the rows
# where at least four pixels changed (the control lines along the edge are
# one pixel wide), taken in runs; the middle of each run.
xdotool key --window "$window" b
squares() {
  compare -fuzz 4% "$out/4-segment.png" "$out/5-bezier.png" -compose src \
    -highlight-color white -lowlight-color black "$work/changed.png" 2>/dev/null || true
  convert "$work/changed.png" -crop "17x${length}+$((stem - 8))+${nodey}" +repage \
    -colorspace gray txt:- |
    awk -F'[,: ]+' 'NR > 1 && $0 ~ /#FFFFFF|gray\(255\)/ { n[$2]++ }
      END {
        for (r = 0; r <= '"$length"' + 1; r++) {
          if (n[r] >= 4) { if (first < 0 || !run) first = r; run = 1; last = r }
          else if (run) { printf "%d ", (first + last) / 2; run = 0 }
        }
      }' first=-1
}
handles_shown() {
  read -r -a at <<<"$(squares)"
  [ "${#at[@]}" -eq 2 ]
}
shot_until 5-bezier.png handles_shown
echo "control point squares at ${at[*]:-none} pixels below the node"
[ "${#at[@]}" -eq 2 ] || fail "B showed ${#at[@]} control point squares, not 2"
for i in 0 1; do
  want=$((length * (4 + 2 * i) / 10))
  got="${at[$i]%.*}"
  [ $((got - want)) -le 6 ] && [ $((want - got)) -le 6 ] ||
    fail "a control point square is at $got pixels below the node, not at $want"
done

# The upper square dragged 60 pixels to the left, with real button events.
cpy=$((nodey + ${at[0]%.*}))
xdotool mousemove "$stem" "$cpy" mousedown 1
sleep 0.3
xdotool mousemove $((stem - 20)) "$cpy"
sleep 0.3
xdotool mousemove $((stem - 60)) "$cpy"
sleep 0.3
xdotool mouseup 1
box="90 $((length + 20)) $((stem - 80)) $((nodey - 10))"
bowed() {
  # shellcheck disable=SC2086
  d="$(differing "$out/5-bezier.png" "$out/6-dragged.png" $box)"
  [ "$d" -gt 200 ]
}
shot_until 6-dragged.png bowed
echo "the drag changed $d pixels left of the edge"
[ "$d" -gt 200 ] || fail "the drag did not bow the edge out"
# shellcheck disable=SC2086
pixels="$(differs_from_kept "$out/6-dragged.png" "$kept/dragged.png" $box)"
echo "dragged.png: $pixels pixels differ"
[ "$pixels" -le 30 ] || fail "the bowed edge differs from dragged.png ($pixels pixels)"

exit_without_saving
echo "screenshots in $out"
