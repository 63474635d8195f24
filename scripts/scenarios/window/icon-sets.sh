#!/usr/bin/env bash
# The icon sets of View > Toolbox Icons (the sets shipped in data/Icons):
#   1-start.png        the program started with the "Lumaform" set
#   2-sets-menu.png    View > Toolbox Icons: the toolbox kinds, Reset
#                      Toolbars, then the sets "Lumaform" (checked) and
#                      "Lumaform Large"
#   3-large.png        "Lumaform Large" chosen: its shape tools' group
#                      ("Rectangle") floats as a toolbar of 40-pixel icons
#   4-back.png         "Lumaform" chosen again: its set names no toolbar, so
#                      the group toolbar is gone
# Fails when the large set's toolbar does not come or does not go.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start
shot 1-start.png

# The submenu opens with its first item highlighted; the separators are
# passed over, so the first set is three steps down, the second four.
choose_set() {
  open_menu v || fail "the View menu did not open"
  xdotool key i
  sleep 1
  [ -n "${1:-}" ] && shot "$1"
  for _ in $(seq 1 "$2"); do
    xdotool key Down
    sleep 0.2
  done
  xdotool key Return
  sleep 2
  wait_idle
}
choose_set 2-sets-menu.png 4
bar="$(xdotool search --onlyvisible --name "^Rectangle$" | head -1 || true)"
[ -n "$bar" ] || fail "no group toolbar after the large set was chosen"
xdotool windowraise "$bar"
sleep 1
shot 3-large.png
changed="$(differing "$out/1-start.png" "$out/3-large.png" 500 300 100 120 | cut -d' ' -f1)"
[ "$changed" -gt 100 ] || fail "the large set's toolbar is not drawn"

choose_set "" 3
sleep 1
shot 4-back.png
bar="$(xdotool search --onlyvisible --name "^Rectangle$" | head -1 || true)"
[ -z "$bar" ] || fail "the group toolbar stayed after the set that names none was chosen"
exit_without_saving
echo "screenshots in $out"
