#!/usr/bin/env bash
# LED > Title Block Tools > Create Title Block Template on an empty layout
# in inch units, with real mouse and keys:
#   0-blank.png     the empty layout's page
#   1-template.png  the command: the info bar's page "11 x 8.5" with the
#                   border, bottom and content boxes and the three field
#                   texts; "TitleBlock.LYT" written to the data folder
#   2-undone.png    Ctrl+Z: the template and its page are undone together,
#                   the info bar gives the empty layout's page again
# Fails when the command draws nothing, writes no template file, or when
# one undo does not bring the empty page back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The page size the info bar above the work area gives on the screenshot
# ("11 x 8.5"), read from the screen.
page_size() {
  convert "$out/$1" -crop 220x24+80+102 +repage -resize 300% "$work/info.png"
  tesseract "$work/info.png" - --psm 7 2>/dev/null | grep -o '[0-9.]* *x *[0-9.]*' | head -1 | tr -s ' '
}
printf "Globals.Metric: 0\nMetric: 0\nGlobals.AllowLYTSaveLM7: 1\nAllowLYTSaveLM7: 1\n" \
  >"$LUMAFORM_DATA/Options.dat"
rm -f "$LUMAFORM_DATA/TitleBlock.LYT"

# The screen once the program rests, the pointer off the page, as NAME;
# the pixels of the work area that differ from the empty page's.
rested_shot() {
  xdotool mousemove 1500 950
  wait_idle
  shot "$1"
  [ "$1" = 0-blank.png ] || differing "$out/0-blank.png" "$out/$1" 1300 780 70 110
}

start
rested_shot 0-blank.png >/dev/null
menu l t c
made="$(rested_shot 1-template.png | tail -1)"
echo "pixels of the work area changed by the template: $made"
[ "$made" -gt 5000 ] || fail "Create Title Block Template changed nothing on the page"
saved="$(find "$LUMAFORM_DATA" -maxdepth 1 -iname TitleBlock.LYT | head -1)"
[ -n "$saved" ] || { find "$LUMAFORM_DATA" -iname '*title*' >&2; fail "no TitleBlock.LYT in the data folder"; }
echo "the template file: $(basename "$saved"), $(stat -c %s "$saved") bytes"
blank="$(page_size 0-blank.png)"
page="$(page_size 1-template.png)"
echo "the page: \"$blank\" before, \"$page\" with the template"
[ "$page" = "11 x 8.5" ] || fail "the template's page is not 11 x 8.5 inches (\"$page\")"

xdotool key ctrl+z
left="$(rested_shot 2-undone.png | tail -1)"
echo "pixels of the work area still differing from the empty page after Ctrl+Z: $left"
[ "$left" -lt 200 ] || fail "one undo did not bring the empty page back"
undone="$(page_size 2-undone.png)"
echo "the page after Ctrl+Z: \"$undone\""
[ "$undone" = "$blank" ] || fail "the page after the undo is \"$undone\", not \"$blank\""
exit_without_saving
echo "screenshots in $out"
