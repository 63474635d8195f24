#!/usr/bin/env bash
# Select All selects and changes nothing that is saved (the shipped
# "Sample.lm", a copy):
#   1-start.png     the sample as opened
#   2-all.png       after Edit | Select All: the marks frame the whole sign;
#                   Ctrl+S then writes no group into the file
#   3-away.png      a click below the page ends the selection (no marks);
#                   Ctrl+S again, File | Exit asks nothing
#   4-reopened.png  the program started again on the file
#   4-bar.png       a click on the L and one below the page: the Object bar
#                   shows above the view, nothing is selected
#   5-letter.png    a click on the L: the marks frame that letter alone
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"
groups() { grep -c "<group " "$layout" || true; }
[ "$(groups)" -eq 0 ] || fail "the sample holds groups already"

start "$layout"
shot 1-start.png
menu e a
shot 2-all.png
press_in "$window" ctrl+s
wait_idle 30
[ "$(groups)" -eq 0 ] || fail "the save while all was selected wrote a group"

xdotool mousemove 806 900 click 1
shot 3-away.png
# The selection's bar (the Group bar, three rows high) stays above the view
# after the click away, so the two shots share the view: what differs below
# the bar are the marks that went.
read -r aw ah ax ay < <(marks_box "$out/3-away.png" "$out/2-all.png" 160)
echo "Select All: marks ${aw}x${ah} at $ax,$ay"
[ "$aw" -gt 600 ] || fail "Select All framed no sign, or the click away left its marks (${aw} wide)"
press_in "$window" ctrl+s
wait_idle 30
[ "$(groups)" -eq 0 ] || fail "the save after the selection wrote a group"
menu f x
if [ -n "$(other_window)" ]; then
  shot asked.png
  fail "closing asked about changes, though only the selection changed"
fi
wait_end

start "$layout"
shot 4-reopened.png
find_l "$out/4-reopened.png"
# A letter selected shows the Object bar above the view, which moves the
# view down; a click below the page takes the selection off again, and the
# letter is looked for anew.
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
wait_idle
xdotool mousemove 806 905 click 1
shot 4-bar.png
find_l "$out/4-bar.png"
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
shot 5-letter.png
read -r lw lh lx ly < <(marks_box "$out/4-bar.png" "$out/5-letter.png" 130)
echo "one click: marks ${lw}x${lh} at $lx,$ly"
[ "$lw" -gt 20 ] || fail "the click selected nothing"
[ "$lw" -lt $((aw / 2)) ] || fail "the click selected more than one letter (${lw} of ${aw} wide)"
menu f x
question="$(other_window)"
[ -n "$question" ] && fail "closing after a click asked about changes"
wait_end
echo "screenshots in $out"
