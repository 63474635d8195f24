#!/usr/bin/env bash
# Makes the default font keyword set data/FontKeywords/Standard.db with the
# writer lumaform_kwset (built first when missing): keywords for the
# default fonts of data/Fonts.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAFORM_BUILD_DIR:-$here/build}"
writer="$build/lumaform_kwset"
if [ ! -x "$writer" ]; then
  "$here/scripts/build.sh" >/dev/null
fi
mkdir -p "$here/data/FontKeywords"
"$writer" "$here/data/FontKeywords" Standard <<'LIST'
# keyword path: font files
Sans Serif: HELVM.FNT HELVB.FNT DJVSANS.FNT
Sans Serif > Simple: HELVM.FNT DJVSANS.FNT
Sans Serif > Bold: HELVB.FNT
Serif: SERIFM.FNT
Serif > Classic: SERIFM.FNT
LIST
