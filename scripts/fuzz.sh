#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and the
# fuzzer's coverage into build-fuzz/ (a build of its own beside build/), then
# runs the targets on their seed corpus, the test fixtures, sharing one budget
# of seconds (default 600) equally, each target at least 20 seconds
# (LUMAFORM_FUZZ_MIN_SECONDS). New inputs the fuzzer keeps go to
# build-fuzz/corpus/<target>. Fails when a target finds a crash, a hang or a
# sanitizer report.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
budget="${1:-600}"
least="${LUMAFORM_FUZZ_MIN_SECONDS:-20}"
"$here/scripts/install-deps.sh"

build="${LUMAFORM_FUZZ_BUILD_DIR:-$here/build-fuzz}"
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
# Paths inside the clone are hashed relative to it, so that clones in other
# folders (CI, work trees) share the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
jobs="${LUMAFORM_JOBS:-$(nproc)}"
flags="-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer"
# Optimised as libFuzzer advises, with line tables for the reports.
opt="-O1 -gline-tables-only -DNDEBUG"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$opt" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$opt" \
    -DLUMAFORM_TESTS=OFF -DLUMAFORM_BENCH=OFF -DLUMAFORM_FUZZ=ON
fi
# The build runs the string-table compiler, which is instrumented too; its
# one-shot allocations are not leaks worth failing the build for.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" -j "$jobs" --target lumaform_fuzz

export QT_QPA_PLATFORM=offscreen
targets=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] && targets+=("$target")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets were built" >&2
  exit 1
fi
seconds=$(( budget / ${#targets[@]} ))
[ "$seconds" -ge "$least" ] || seconds="$least"
status=0
for target in "${targets[@]}"; do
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
