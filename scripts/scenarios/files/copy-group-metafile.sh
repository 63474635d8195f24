#!/usr/bin/env bash
# A group copied with Ctrl+C goes to other programs as an enhanced
# metafile of its members. A copy of the shipped "Sample.lm" is opened,
# everything selected and grouped (Ctrl+A, Ctrl+G) and copied (Ctrl+C):
#   0-view.png     the layout view
#   1-grouped.png  the group, selected, before the copy
#   2-clipboard.png the clipboard's metafile ("image/x-emf", converted by
#                  emf2svg-conv and drawn by rsvg-convert), a quarter size
#   3-compared.png its red letters brought to the view's scale, beside the
#                  view's
# The metafile's letters match the view's letters (their red masks differ
# by a normalised RMSE below 0.15) and keep their proportions.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
for tool in xclip emf2svg-conv rsvg-convert; do
  command -v "$tool" >/dev/null || fail "$tool missing (scripts/install-deps.sh)"
done
cp "$here/data/layouts/Sample.lm" "$work/Sample.lm"
start "$work/Sample.lm"
shot 0-view.png
convert "$out/0-view.png" -crop 1300x850+70+60 +repage "$work/view.png"
read -r vw vh vx vy <<<"$(red_box "$work/view.png")"
echo "the view's letters: ${vw}x${vh} at $vx,$vy"
[ "$vw" -gt 100 ] || fail "the view shows no red letters"

xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+a
wait_idle
xdotool key --window "$window" ctrl+g
shot 1-grouped.png
xdotool key --window "$window" ctrl+c
await_clipboard_type image/x-emf
case " $targets " in *" image/x-emf "*) ;; *) fail "the clipboard offers no metafile" ;; esac
timeout 20 xclip -selection clipboard -t image/x-emf -o >"$work/group.emf" ||
  fail "the clipboard gave no metafile"
[ -s "$work/group.emf" ] || fail "the clipboard's metafile is empty"
emf2svg-conv -i "$work/group.emf" -o "$work/group.svg" >"$work/emf2svg.log" 2>&1 ||
  fail "emf2svg-conv refuses the metafile: $(cat "$work/emf2svg.log")"
# The metafile fills its paths by the alternate rule (every SETPOLYFILLMODE
# record says so), which emf2svg-conv does not carry over to the paths it
# writes: the SVG's paths are given the same rule, so that the counter of
# the "A" stays open.
modes="$(/usr/bin/python3 - "$work/group.emf" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
offset, modes = 0, set()
while offset + 8 <= len(data):
    kind, size = struct.unpack_from("<II", data, offset)
    if kind == 19:
        modes.add(struct.unpack_from("<I", data, offset + 8)[0])
    if size < 8:
        break
    offset += size
print(" ".join(str(m) for m in sorted(modes)))
PY
)"
echo "polygon fill modes of the metafile: $modes"
[ "$modes" = "1" ] || fail "the metafile fills by other rules than the alternate one: $modes"
sed -i 's/<path /<path fill-rule="evenodd" /g' "$work/group.svg"
rsvg-convert -b white -o "$work/group.png" "$work/group.svg" >"$work/rsvg.log" 2>&1 ||
  fail "rsvg-convert refuses the SVG: $(cat "$work/rsvg.log")"
echo "clipboard picture: $(identify -format "%w x %h" "$work/group.png")"
# The picture at a quarter of its size for the comparison.
convert "$work/group.png" -resize 25% "$out/2-clipboard.png"
red_letters_match_view "$out/2-clipboard.png" "the clipboard's picture" 3-compared.png
exit_without_saving
echo "screenshots in $out"
