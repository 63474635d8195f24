#!/usr/bin/env bash
# File | Open on a fresh data folder whose layouts folder also holds the
# shipped older layout "sample.lyt" and a layout database (a copy of
# "tests/fixtures/layout-database.kvq"):
#   1-open.png    the Open File dialog: its first type, shown at first,
#                 lists the three layouts ("Sample.lm", "sample.lyt",
#                 "layout-database.kvq")
#   2-opened.png  "sample.lyt" chosen by its name in the list: its letters
#                 on the page
# Fails when the dialog lists fewer than the three layouts or when the
# older layout does not open.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start
layouts="$LUMAFORM_DATA/layouts"
[ -d "$layouts" ] || fail "no layouts folder in the data folder"
cp "$here/data/samples/sample.lyt" "$layouts/sample.lyt"
cp "$here/tests/fixtures/layout-database.kvq" "$layouts/layout-database.kvq"
shot 0-start.png

menu f o
await_window_at dialog "Open File" "File | Open showed no dialog"
shot 1-open.png
# The file list: below its column titles, left of the preview.
text_rows "$out/1-open.png" 550 300 $((X + 14)) $((Y + 60)) >"$work/files.txt"
echo "files listed: $(wc -l <"$work/files.txt")"
[ "$(wc -l <"$work/files.txt")" -eq 3 ] || fail "the first type does not list all three layouts"

# The older layout, chosen as a user would: its name typed, Return.
xdotool type --delay 40 "sample.lyt"
xdotool key Return
for _ in $(seq 1 20); do
  [ -z "$(other_window "Open File")" ] && break
  sleep 0.5
done
wait_idle 30
shot 2-opened.png
red="$(count_of "$out/2-opened.png" "rgb(255,0,0)")"
echo "red letter pixels: $red"
[ "$red" -gt 1000 ] || fail "sample.lyt did not open"
exit_without_saving
echo "screenshots in $out"
