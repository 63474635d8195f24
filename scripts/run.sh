#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lumaform. Arguments go to the
# program (a layout file to open); without any it opens the sample layout.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/build.sh"

build="${LUMAFORM_BUILD_DIR:-$here/build}"
if [ $# -eq 0 ]; then set -- "$here/data/samples/sample.lyt"; fi
exec "$build/lumaform" "$@"
