#!/usr/bin/env bash
# The high-colour icon editor of View > Toolbox Icons:
#   1-editor.png       the editor ("High Color Toolbox Editor") stands at
#                      the main window's right edge; the layout window
#                      shows its icon source layout (empty at first); the
#                      command list shows each command's icon beside its
#                      name
#   2-artwork.png      a rectangle drawn in the source layout
#   3-icons.png        the list scrolled down to the tools' commands, each
#                      row with its icon
#   4-highlight.png    "Highlight Unassigned" on: a "U" stands at the
#                      rectangle's lower-left corner (it carries no
#                      command)
#   5-off.png          the box off again: the letter is gone
# Fails when the editor does not open, the letter does not come and go, or
# Close does not hide the editor.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start

open_icon_editor
shot 1-editor.png
window_geometry "$editor" ex ey

# A rectangle in the source layout, drawn with the rectangle tool.
xdotool mousemove 21 515 click 1
wait_idle
drag_path 300 300 360 360 450 420
# The layout tool again, and a click beside the rectangle, so that no
# selection handles cover its corner.
xdotool mousemove 21 125 click 1
wait_idle
xdotool mousemove 700 700 click 1
wait_idle
shot 2-artwork.png

# The list scrolled down to the tools' commands, which have icons.
xdotool mousemove $((ex + 170)) $((ey + 250))
for _ in $(seq 1 25); do
  xdotool click 5
  sleep 0.05
done
shot 3-icons.png
changed="$(differing "$out/2-artwork.png" "$out/3-icons.png" 320 240 $((ex + 14)) $((ey + 128)) | cut -d' ' -f1)"
[ "${changed%%.*}" -gt 100 ] || fail "the command list did not scroll"

# A click on the "Highlight Unassigned" box, right of the margin box, shot
# under the name given: prints how many pixels at the rectangle's
# bottom-left corner differ from the artwork before the box was used.
toggle_highlight() {
  xdotool mousemove $((ex + 210)) $((ey + 459)) click 1
  wait_idle
  shot "$1" >&2
  differing "$out/2-artwork.png" "$out/$1" 40 40 290 390 | cut -d' ' -f1
}
changed="$(toggle_highlight 4-highlight.png)"
echo "letter at the rectangle's corner: $changed pixels"
[ "${changed%%.*}" -gt 10 ] || fail "no mark at the unassigned rectangle's corner"
changed="$(toggle_highlight 5-off.png)"
[ "${changed%%.*}" -lt 10 ] || fail "the mark stayed with the box off"
# Close hides the editor; the program then ends without saving.
xdotool mousemove $((ex + 300)) $((ey + 518)) click 1
wait_idle
[ -z "$(xdotool search --onlyvisible --name "^High Color Toolbox Editor$" | head -1 || true)" ] ||
  fail "Close did not hide the icon editor"
xdotool windowfocus --sync "$window" || true
exit_without_saving
echo "screenshots in $out"
