#!/usr/bin/env bash
# The high-colour toolbox and the icon sets of View > Toolbox Icons (the
# sets shipped in data/Icons):
#   1-start.png        the program started with the "Lumaform" set: the
#                      toolbox along the left edge is drawn with the set's
#                      30-pixel icons, the running layout tool on the
#                      pressed background; the text tool (seventh button)
#                      has the corner mark of a folded group
#   1-flyout.png       a press on that corner: the group's fly-out lists
#                      its tools with their names
#   2-sets-menu.png    View > Toolbox Icons: the toolbox kinds, the icon
#                      editor, Reset Toolbars, then the sets "Lumaform"
#                      (checked) and "Lumaform Large"
#   3-large.png        "Lumaform Large" chosen: the toolbox is drawn with
#                      its 40-pixel icons, and its shape tools' group
#                      ("Rectangle") floats as a toolbar of them
#   4-back.png         "Lumaform" chosen again: the 30-pixel toolbox is
#                      back and the group toolbar, shown, stays where it
#                      was, with that set's icons
# Fails when the fly-out does not open, when the toolbox does not change
# with the set, or when the large set's toolbar does not come, or does not
# stay when the set is changed again.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start
shot 1-start.png

# The toolbox's buttons are 30 pixels apart from y 106; the seventh is the
# text tool, folded with the other text tool. Its lower-right corner opens
# the fly-out beside the toolbox.
xdotool mousemove 31 313 mousedown 1
sleep 1
shot 1-flyout.png
xdotool mouseup 1
changed="$(differing "$out/1-start.png" "$out/1-flyout.png" 150 60 70 286 | cut -d' ' -f1)"
[ "$changed" -gt 100 ] || fail "no fly-out opened from the text tool's corner"
# A press away from the fly-out closes it.
xdotool mousemove 600 500 click 1
wait_idle

# The submenu opens with its first item highlighted; the separators are
# passed over, so the first set is four steps down, the second five.
choose_set() {
  open_menu v || fail "the View menu did not open"
  xdotool key i
  wait_idle
  [ -n "${1:-}" ] && shot "$1"
  for _ in $(seq 1 "$2"); do
    xdotool key Down
    sleep 0.2
  done
  xdotool key Return
  wait_idle
}
choose_set 2-sets-menu.png 5
bar="$(xdotool search --onlyvisible --name "^Rectangle$" | head -1 || true)"
[ -n "$bar" ] || fail "no group toolbar after the large set was chosen"
xdotool windowraise "$bar"
shot 3-large.png
window_geometry "$bar" before_x before_y
changed="$(differing "$out/1-start.png" "$out/3-large.png" 500 300 100 120 | cut -d' ' -f1)"
[ "$changed" -gt 100 ] || fail "the large set's toolbar is not drawn"
changed="$(differing "$out/1-start.png" "$out/3-large.png" 60 300 0 110 | cut -d' ' -f1)"
[ "$changed" -gt 500 ] || fail "the toolbox is not drawn with the large set's icons"

choose_set "" 4
shot 4-back.png
kept="$(xdotool search --onlyvisible --name "^Rectangle$" | head -1 || true)"
[ -n "$kept" ] || fail "the group toolbar went when the icon set was changed"
eval "$(xdotool getwindowgeometry --shell "$bar")"
echo "the group toolbar after the change: at $X,$Y (before: $before_x,$before_y)"
[ "$kept" = "$bar" ] && [ "$X" = "$before_x" ] && [ "$Y" = "$before_y" ] ||
  fail "the group toolbar did not stay where it was"
changed="$(differing "$out/1-start.png" "$out/4-back.png" 60 300 0 110 | cut -d' ' -f1)"
[ "$changed" -lt 200 ] || fail "the toolbox did not come back to the 30-pixel icons"
exit_without_saving
echo "screenshots in $out"
