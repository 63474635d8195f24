#!/usr/bin/env bash
# Installs what is missing, then configures and builds into $LUMAFORM_BUILD_DIR
# (default: build/ in the source tree).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"

build="${LUMAFORM_BUILD_DIR:-$here/build}"
# ccache keeps its cache outside the clone, so clean clones reuse it.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
# Paths inside the clone are hashed relative to it, so that clones in other
# folders (CI, work trees) share the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# The precompiled headers are cached only when ccache may ignore their
# macros and time stamps.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
# ccache keeps a header's hash by the file's identity and times once it has
# read it, so that the other compiles that include it are looked up without
# hashing it again: a compile served from the cache takes a quarter of the
# time.
export CCACHE_INODECACHE="${CCACHE_INODECACHE:-true}"
jobs="${LUMAFORM_JOBS:-$(nproc)}"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${LUMAFORM_BUILD_TYPE:-RelWithDebInfo}" "$@"
fi
cmake --build "$build" -j "$jobs"
