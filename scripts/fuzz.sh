#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and the
# fuzzer's coverage into build-fuzz/ (a build of its own beside build/), then
# runs the targets on their seed corpus, the test fixtures, sharing one budget
# of seconds (default 600) equally, each target at least 20 seconds
# (LUMAFORM_FUZZ_MIN_SECONDS), as many at once as there are jobs. New inputs
# the fuzzer keeps go to build-fuzz/corpus/<target>. Fails when a target finds a crash, a hang or a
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
# The precompiled headers are cached only when ccache may ignore their
# macros and time stamps.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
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
# System libraries that keep their caches until the process ends (fontconfig)
# are not the readers' leaks; the tests suppress them the same way.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp}"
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

# One target on its corpus; its output goes to build-fuzz/logs/<target>.log.
fuzz_one() {
  local target="$1" name corpus
  name="$(basename "$target")"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  # The XML layout reader also starts from the layouts the program ships.
  if [ "$name" = fuzz_LayoutXmlFuzz ]; then cp -n "$here"/data/layouts/*.lm "$corpus"/ 2>/dev/null || true; fi
  # The spec sheet reader also starts from the default spec sheet.
  if [ "$name" = fuzz_LEDSpecListFuzz ]; then cp -n "$here"/data/LED/Library/ledspecs.xml "$corpus"/ 2>/dev/null || true; fi
  # The weld target welds each input two to four times (in one piece, then
  # as the whole-list weld does), and inputs whose crossings multiply (a
  # hundred lines split into twenty thousand) take seconds per weld under
  # the sanitizers: not a hang.
  local timeout=10
  if [ "$name" = fuzz_WeldFuzz ]; then timeout=40; fi
  "$target" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$corpus" "$here/tests/fixtures" >"$build/logs/$name.log" 2>&1
}

# As many targets at once as there are jobs; each reports when it ends.
mkdir -p "$build/artifacts" "$build/logs"
echo "== ${#targets[@]} targets, ${seconds}s each, $jobs at a time"
declare -A running=()
status=0
finish() {
  local pid="$1" name="${running[$1]}"
  unset "running[$pid]"
  if wait "$pid"; then
    echo "== $name: ${seconds}s, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$') runs"
  else
    tail -n 40 "$build/logs/$name.log" >&2
    echo "!! $name failed; the input is in $build/artifacts/" >&2
    status=1
  fi
}
for target in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$jobs" ]; do
    for pid in "${!running[@]}"; do
      kill -0 "$pid" 2>/dev/null || finish "$pid"
    done
    [ ${#running[@]} -ge "$jobs" ] && sleep 1
  done
  fuzz_one "$target" &
  running[$!]="$(basename "$target")"
done
for pid in "${!running[@]}"; do finish "$pid"; done
exit $status
