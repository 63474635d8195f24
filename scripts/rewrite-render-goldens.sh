#!/usr/bin/env bash
# Rewrites the golden images of the GDI drawing (tests/fixtures/render/*.png)
# from what the drawing draws now: run it after a deliberate change of the
# drawing, look at the new pictures, and commit them with the change.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/build.sh"

build="${LUMAFORM_BUILD_DIR:-$here/build}"
mkdir -p "$here/tests/fixtures/render"
QT_QPA_PLATFORM=offscreen LUMAFORM_REWRITE_GOLDENS=1 \
  "$build/tests/test_render" --gtest_filter='*GoldenTest.*'
git -C "$here" status --short -- tests/fixtures/render
