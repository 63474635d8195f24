#!/usr/bin/env bash
# Tools > Options, every page of the sheet taken one by one with a click on
# its tab: N-<page>.png each. Each page is compared with its picture kept
# in options-pages/ (LUMAFORM_KEEP_PICTURES=1 keeps the missing ones):
# every label shows its whole text, no "&" of a mnemonic shows, the
# Directories page names every folder under the data folder, the Save page
# names the desktop's thumbnail entry and the Keyboard page lists commands
# only. Fails when the sheet does not come or a page differs from its
# picture.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
kept="$(dirname "${BASH_SOURCE[0]}")/options-pages"
mkdir -p "$kept"
# The Directories page shows the data folder: one fixed name, so that its
# picture is the same in every run.
export LUMAFORM_DATA=/tmp/lumaform-options-pages/data
rm -rf /tmp/lumaform-options-pages
mkdir -p "$LUMAFORM_DATA"
trap 'cleanup; rm -rf /tmp/lumaform-options-pages' EXIT
start

open_options_sheet
# The tabs along the top of the sheet at y 18 of its client area, by their
# middles at the program's default font.
pages=(general:37 view:87 edit:127 save:167 text:207 led:246 tools:286 directories:345
  keyboard:417 toolbox:511)
failed=""
n=1
for page in "${pages[@]}"; do
  name="${page%%:*}"
  x="${page##*:}"
  click_in_window "$sx" "$sy" "$x" 18
  shot "$n-$name.png"
  pixels="$(differs_from_kept "$out/$n-$name.png" "$kept/$name.png" "$sw" "$sh" "$sx" "$sy")"
  echo "$name: $pixels pixels differ from the kept picture"
  [ "$pixels" -le 200 ] || failed="$failed $name"
  n=$((n + 1))
done
press_in "$sheet" Escape
[ -z "$failed" ] || fail "pages that differ from their kept pictures:$failed"
echo "screenshots in $out"
