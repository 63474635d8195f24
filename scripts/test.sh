#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest under
# the offscreen Qt platform. Extra arguments go to ctest (e.g. -R Trace).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/build.sh"

build="${LUMAFORM_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "${LUMAFORM_JOBS:-$(nproc)}" "$@"
