#!/usr/bin/env bash
# Makes the factory title blocks data/TitleBlock.lyt (the title block a
# brand starts from) and data/TitleBlock-en.lm (the template of the merge)
# through the program's own layout writer: the layers test program builds
# them and writes them when LUMAFORM_WRITE_TITLE_BLOCKS is set (built first
# when missing).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAFORM_BUILD_DIR:-$here/build}"
tests="$build/tests/test_layers"
if [ ! -x "$tests" ]; then
  "$here/scripts/build.sh" >/dev/null
fi
QT_QPA_PLATFORM=offscreen LUMAFORM_WRITE_TITLE_BLOCKS=1 \
  "$tests" --gtest_filter='TitleBlockDataTest.*'
