#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and the
# fuzzer's coverage into build-fuzz/ (a build of its own beside build/), then
# runs each target for the given number of seconds (default 60) on its seed
# corpus, the test fixtures. New inputs the fuzzer keeps go to
# build-fuzz/corpus/<target>. Fails when a target finds a crash, a hang or a
# sanitizer report.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
"$here/scripts/install-deps.sh"

build="${LUMAFORM_FUZZ_BUILD_DIR:-$here/build-fuzz}"
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
# Paths inside the clone are hashed relative to it, so that clones in other
# folders (CI, work trees) share the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
jobs="${LUMAFORM_JOBS:-$(nproc)}"
flags="-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DLUMAFORM_TESTS=OFF -DLUMAFORM_BENCH=OFF -DLUMAFORM_FUZZ=ON
fi
# The build runs the string-table compiler, which is instrumented too; its
# one-shot allocations are not leaks worth failing the build for.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" -j "$jobs" --target lumaform_fuzz

export QT_QPA_PLATFORM=offscreen
status=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$build/artifacts"
  echo "== $name: ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
      "$corpus" "$here/tests/fixtures"; then
    echo "!! $name failed; the input is in $build/artifacts/" >&2
    status=1
  fi
done
exit $status
