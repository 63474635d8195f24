#!/usr/bin/env bash
# An old job taken up again, with real mouse and keys: the shipped binary
# layout "sample.lyt" (a copy), whose D and J are one group.
# The first run, on the copy:
#   0-open.png      the sample as it opens
#   1-picked.png    a click on the D (after one that shows the Group bar and
#                   one below the page): the group's handles frame the D and
#                   the J
#   2-corner.png    the upper-right corner handle dragged 40 pixels out: the
#                   group is wider and taller in proportion, its lower-left
#                   corner where it was
#   3-typed.png     200 typed into the Group bar's Width box and Enter: the
#                   group is 200 mm wide on the screen (at the view's zoom,
#                   from its 165.1 mm as opened), in proportion, its
#                   lower-left corner where it was
#   4-tool.png      the node-editing button: the group as the bar left it
#   4-node.png      a click on the D's left edge and its upper-left node
#                   dragged in: the D's corner is cut
#   5-undone.png    Ctrl+Z twice: the node back and the typed width taken
#                   back, the group as the corner handle left it
#   6-saved.png     File > Save As "job.kvq": a database whose tables
#                   (sqlite3 .tables) are the layout's
# The second run, on "job.kvq":
#   7-reopened.png  the group as 5-undone.png showed it
# The third run, on another copy of "sample.lyt":
#   8-refused.png   Ctrl+S: the binary layout is not written, a message says
#                   so
#   9-offered.png   Return: Save As offers the layout as "sample.lm"
#   10-written.png  Return: "sample.lm" written, the copy of "sample.lyt"
#                   unchanged byte for byte; the layout shows as it opened
#                   (the journey's reference picture: its view is compared
#                   with journey-old-job/written.png)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/journey-old-job"

# The box "W H X Y" of the group's blue (the D and the J) in the view of
# the shot named: the blue right of the c (which ends left of x 900), the
# guides' thin dashes left out.
group_box() {
  local w h x y
  read -r w h x y < <(convert "$out/$1" -crop 480x800+900+130 +repage -fuzz 8% -fill black \
    +opaque "rgb(0,0,255)" -fill white -opaque "rgb(0,0,255)" -morphology Open Square:2 \
    -format "%@\n" info: | sed 's/[x+]/ /g')
  echo "$w $h $((x + 900)) $((y + 130))"
}
near() {
  [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]
}
# Fails unless the group's box on the shot named is W H wide and high with
# its lower-left corner at X B (the arguments after the name), each within
# the pixels given next.
expect_group() {
  local w h x y
  read -r w h x y < <(group_box "$1")
  echo "$1: the group ${w}x${h} from $x,$((y + h))"
  near "$w" "$2" "$6" && near "$h" "$3" "$6" && near "$x" "$4" "$6" && near $((y + h)) "$5" "$6" ||
    fail "$1: the group is ${w}x${h} from $x,$((y + h)), not $2x$3 from $4,$5 ($7)"
}

layout="$work/sample.lyt"
cp "$here/data/samples/sample.lyt" "$layout"
start "$layout"
shot 0-open.png
read -r ow oh ox oy < <(group_box 0-open.png)
echo "the group as opened: ${ow}x${oh} at $ox,$oy"
[ "$ow" -gt 200 ] && [ "$oh" -gt 200 ] || fail "the sample's D and J do not show"

# A click on the D shows the Group bar, which moves the view down; a click
# below the page takes the selection off, and the D is clicked again.
dx=$((ox + ow / 8))
xdotool mousemove "$dx" $((oy + oh / 2)) click 1
wait_idle
xdotool mousemove 806 900 click 1
shot 1-bar.png
read -r ow oh ox oy < <(group_box 1-bar.png)
xdotool mousemove "$dx" $((oy + oh / 2)) click 1
shot 1-picked.png
read -r mw mh mx my < <(marks_box "$out/1-bar.png" "$out/1-picked.png" 150)
echo "the group's handles ${mw}x${mh} at $mx,$my"
near $((mx + 4)) "$ox" 3 && near $((mx + mw - 4)) $((ox + ow)) 3 ||
  fail "the handles do not frame the D and the J"
# The view's pixels a millimetre, from the handles (their centres lie 4
# pixels inside the marks' corners) and the group's 165.1 mm.
span=$((mw - 8))

# The upper-right corner handle, dragged 40 pixels right and up: the group
# grows in proportion from its lower-left corner. (The lower corners lie on
# the sample's guide line, where a dragged handle snaps.)
hx=$((mx + mw - 4))
hy=$((my + 4))
drag_path "$hx" "$hy" $((hx + 10)) $((hy - 10)) $((hx + 40)) $((hy - 40))
xdotool mousemove 1500 950
grown() { [ "$(group_box "$1" | cut -d' ' -f1)" -ge $((ow + 30)) ]; }
shot_until 2-corner.png grown 2-corner.png
read -r cw ch cx cy < <(group_box 2-corner.png)
echo "after the corner drag: ${cw}x${ch} at $cx,$cy"
[ "$cw" -ge $((ow + 30)) ] && [ "$cw" -le $((ow + 50)) ] ||
  fail "the corner drag made the group ${cw} pixels wide, not about $((ow + 40))"
near $((ch * ow)) $((cw * oh)) $((ow * 3)) || fail "the corner drag did not keep the proportions"
near "$cx" "$ox" 2 && near $((cy + ch)) $((oy + oh)) 2 || fail "the corner drag moved the lower-left corner"

# The Group bar's Width box: its text selected, 200 typed, then Enter.
xdotool mousemove 248 57 click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 80 "200"
sleep 0.5
xdotool key Return
wait_idle
xdotool mousemove 1500 950
want=$((ow * 2000 / 1651))
typed() { near "$(group_box "$1" | cut -d' ' -f1)" "$want" 3; }
shot_until 3-typed.png typed 3-typed.png
# The bar keeps the group's lower-left corner.
expect_group 3-typed.png "$want" $((ch * want / cw)) "$cx" $((cy + ch)) 3 "200 mm wide"

# The node-editing button: its bar takes the Group bar's place, and the
# view may move with it (4-tool.png). Then the D's left edge halfway down
# shows its node markers, and its upper-left node, the group's upper-left
# corner, is dragged 40 pixels in.
# (The Group bar's three rows put the toolbox's second button at y 173.)
xdotool mousemove 21 173 click 1
wait_idle
xdotool mousemove 1500 950
tool_bar() { [ "$(differing "$out/3-typed.png" "$out/$1" 1100 60 0 44)" -gt 1000 ]; }
shot_until 4-tool.png tool_bar 4-tool.png
tool_bar 4-tool.png || fail "the node-editing button did not bring its bar"
read -r tw th tx ty < <(group_box 4-tool.png)
echo "the group in the node-editing tool: ${tw}x${th} at $tx,$ty"
near "$tw" "$want" 3 || fail "the node-editing tool shows the group at another size"
xdotool mousemove "$tx" $((ty + th / 2)) click 1
wait_idle
xdotool mousemove "$tx" "$ty" click 1
wait_idle
drag_path "$tx" "$ty" $((tx + 10)) $((ty + 10)) $((tx + 40)) $((ty + 40))
xdotool mousemove 1500 950
# The blue in a 20-pixel square inside the corner at X Y of the shot named.
corner_blue() { count_of "$out/$1" "rgb(0,0,255)" 20 20 $(($2 + 2)) $(($3 + 2)); }
node_moved() { [ "$(corner_blue "$1" "$tx" "$ty")" -lt 100 ]; }
shot_until 4-node.png node_moved 4-node.png
corner="$(corner_blue 4-node.png "$tx" "$ty")"
echo "blue pixels at the D's upper-left corner after the node drag: $corner of 400"
[ "$corner" -lt 100 ] || fail "the node drag left the D's corner as it was"

# Ctrl+Z twice: the node drag, then the typed width. The group's
# lower-left corner stays where it was.
xdotool key --window "$window" ctrl+z
wait_idle
xdotool key --window "$window" ctrl+z
xdotool mousemove 1500 950
top=$((ty + th - ch))
as_cornered() {
  [ "$(corner_blue "$1" "$tx" "$top")" -gt 350 ] &&
    near "$(group_box "$1" | cut -d' ' -f1)" "$cw" 3
}
shot_until 5-undone.png as_cornered 5-undone.png
expect_group 5-undone.png "$cw" "$ch" "$tx" $((ty + th)) 3 "as the corner drag left it"
[ "$(corner_blue 5-undone.png "$tx" "$top")" -gt 350 ] || fail "Ctrl+Z did not put the D's node back"

saved="$work/job.kvq"
file_dialog "Save As" "$saved" f a
shot 6-saved.png
await_file "$saved" "Save As wrote no job.kvq"
expect_layout_tables "$saved"
menu f x
wait_end

start "$saved"
shot 7-reopened.png
expect_group 7-reopened.png "$cw" "$ch" "$ox" $((oy + oh)) 3 "as it was saved"
exit_without_saving

# Another copy of the binary layout: Ctrl+S is refused, Save As offers
# the XML layout beside it.
copy="$work/old/sample.lyt"
mkdir -p "$work/old"
cp "$here/data/samples/sample.lyt" "$copy"
before="$(md5sum <"$copy")"
start "$copy"
press_in "$window" ctrl+s
box="$(await_window)"
shot 8-refused.png
[ -n "$box" ] || fail "Ctrl+S on a binary layout said nothing"
[ -z "$(other_window "Save As")" ] || fail "Ctrl+S went to Save As without a word"
press_in "$box" Return
dialog="$(await_window "Save As")"
shot 9-offered.png
[ -n "$dialog" ] || fail "the refused save offered no Save As"
press_in "$dialog" Return
await_closed "Save As" "the offered Save As stayed open"
await_file "$work/old/sample.lm" "the offered Save As wrote no sample.lm"
[ "$(head -c 1 "$work/old/sample.lm")" = "<" ] || fail "sample.lm is not an XML layout"
[ "$(md5sum <"$copy")" = "$before" ] || fail "sample.lyt was changed"
echo "sample.lyt unchanged; offered and written: $work/old/sample.lm"
park_shot 10-written.png
expect_pixels "$(differs_from_kept "$out/10-written.png" "$kept/written.png" 1100 660 75 135)" -le 300 \
  "view pixels that differ from the kept picture" "the written layout's view differs from the kept picture"
exit_without_saving
echo "screenshots in $out"
