#!/usr/bin/env bash
# Makes the default native fonts of data/Fonts from free TrueType fonts of
# the Debian packages fonts-liberation2 and fonts-dejavu-core, with the
# converter lumaform_fntconv (built first when missing). The output depends
# on the font files alone, so running it twice gives the same bytes.
#
# Liberation's licence reserves its name for the original fonts: the fonts
# made from it carry titles of their own.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAFORM_BUILD_DIR:-$here/build}"
converter="$build/lumaform_fntconv"
if [ ! -x "$converter" ]; then
  "$here/scripts/build.sh" >/dev/null
fi

liberation=/usr/share/fonts/truetype/liberation2
dejavu=/usr/share/fonts/truetype/dejavu
out="$here/data/Fonts"
mkdir -p "$out"

# file name, source font, title
fonts=(
  "HELVM.FNT|$liberation/LiberationSans-Regular.ttf|Luma Sans"
  "HELVB.FNT|$liberation/LiberationSans-Bold.ttf|Luma Sans Bold"
  "SERIFM.FNT|$liberation/LiberationSerif-Regular.ttf|Luma Serif"
  "DJVSANS.FNT|$dejavu/DejaVuSans.ttf|DejaVu Sans"
)
for entry in "${fonts[@]}"; do
  IFS='|' read -r name source title <<<"$entry"
  if [ ! -f "$source" ]; then
    echo "missing $source (install fonts-liberation2 and fonts-dejavu-core)" >&2
    exit 1
  fi
  "$converter" "$source" "$out/$name" "$title"
done
