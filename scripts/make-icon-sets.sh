#!/usr/bin/env bash
# Makes the icon sets of a fresh installation, data/Icons/*.hci and *.tbx,
# with the writer lumaform_iconsets (built first when missing): their icons
# are drawn from the program's own toolbar images.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAFORM_BUILD_DIR:-$here/build}"
writer="$build/lumaform_iconsets"
if [ ! -x "$writer" ]; then
  cmake --build "$build" -j4 --target lumaform_iconsets >/dev/null
fi
QT_QPA_PLATFORM=offscreen LUMAFORM_DATA="$(mktemp -d)" "$writer" "$here/data/Icons"
