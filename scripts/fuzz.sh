#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and the
# fuzzer's coverage into build-fuzz/ (a build of its own beside build/), then
# runs the targets on their seed corpus, the test fixtures, sharing one budget
# of seconds (default 600) equally, each target at least 20 seconds
# (LUMAFORM_FUZZ_MIN_SECONDS), as many at once as there are jobs. Only the
# fuzz targets and the libraries they link are built, the targets of the
# smallest link first (fuzz/targets.txt of the build), in a background job;
# each target is fuzzed as soon as it is linked, while the rest build. New
# inputs the fuzzer keeps go to build-fuzz/corpus/<target>. Fails when a
# target does not build, or finds a crash, a hang or a sanitizer report.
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
# ccache keeps a header's hash by the file's identity and times once it has
# read it, so that the other compiles that include it are looked up without
# hashing it again: a compile served from the cache takes a quarter of the
# time.
export CCACHE_INODECACHE="${CCACHE_INODECACHE:-true}"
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
# A build configured before a fuzz source was added or removed regenerates
# itself first, so that the list of targets is the current one.
cmake --build "$build" --target build.ninja >/dev/null
mapfile -t libraries < <(awk '{ print $1 }' "$build/fuzz/targets.txt")
mapfile -t targets < <(awk '{ print $2 }' "$build/fuzz/targets.txt")
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets are defined" >&2
  exit 1
fi

# The builder links the targets in that order, as many at a time as there
# are jobs and never a target of a larger library with one of a smaller, and
# appends each linked target's name to $ready; it stops at the first batch
# that fails to build. The build runs the string-table compiler, which is
# instrumented too; its one-shot allocations are not leaks worth failing the
# build for.
mkdir -p "$build/artifacts" "$build/logs"
ready="$build/logs/ready.txt"
: >"$ready"
build_targets() {
  local i=0 batch
  while [ "$i" -lt ${#targets[@]} ]; do
    batch=("${targets[i]}")
    while [ ${#batch[@]} -lt "$jobs" ] && [ $((i + ${#batch[@]})) -lt ${#targets[@]} ] &&
          [ "${libraries[i + ${#batch[@]}]}" = "${libraries[i]}" ]; do
      batch+=("${targets[i + ${#batch[@]}]}")
    done
    ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" -j "$jobs" --target "${batch[@]}" \
      >>"$build/logs/build.log" 2>&1 || return 1
    printf '%s\n' "${batch[@]}" >>"$ready"
    i=$((i + ${#batch[@]}))
  done
}
echo "== building ${#targets[@]} fuzz targets (log: $build/logs/build.log)"
: >"$build/logs/build.log"
build_targets &
builder=$!

export QT_QPA_PLATFORM=offscreen
# System libraries that keep their caches until the process ends (fontconfig)
# are not the readers' leaks; the tests suppress them the same way.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp}"
seconds=$(( budget / ${#targets[@]} ))
[ "$seconds" -ge "$least" ] || seconds="$least"

# The targets write their inputs to scratch files and folders of the
# temporary folder, which a run that ends at its time limit leaves behind:
# each target gets a temporary folder of its own under one that is removed
# when the script ends.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/lumaform-fuzzrun-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# One target on its corpus; its output goes to build-fuzz/logs/<target>.log.
fuzz_one() {
  local target="$1" name corpus
  name="$(basename "$target")"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$scratch/$name"
  # The XML layout reader also starts from the layouts the program ships.
  if [ "$name" = fuzz_LayoutXmlFuzz ]; then cp -n "$here"/data/layouts/*.lm "$corpus"/ 2>/dev/null || true; fi
  # The spec sheet reader also starts from the default spec sheet.
  if [ "$name" = fuzz_LEDSpecListFuzz ]; then cp -n "$here"/data/LED/Library/ledspecs.xml "$corpus"/ 2>/dev/null || true; fi
  # The effects library reader also starts from the default library.
  if [ "$name" = fuzz_EffectsLibraryFuzz ]; then cp -n "$here"/data/NEFFECTS.DAT "$corpus"/ 2>/dev/null || true; fi
  # The weld target welds each input two to four times (in one piece, then
  # as the whole-list weld does), and inputs whose crossings multiply (a
  # hundred lines split into twenty thousand) take seconds per weld under
  # the sanitizers: not a hang.
  local timeout=10
  if [ "$name" = fuzz_WeldFuzz ]; then timeout=40; fi
  # libFuzzer stops once its whole seconds exceed -max_total_time, so one
  # less than the share fuzzes the share and not a second more.
  TMPDIR="$scratch/$name" "$target" -max_total_time="$((seconds - 1))" -timeout="$timeout" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$corpus" "$here/tests/fixtures" >"$build/logs/$name.log" 2>&1
}

# As many targets at once as there are jobs, each as soon as it is linked;
# each reports when it ends, with its runs and its wall time from start to
# exit (start-up and the leak check at exit included), so that a target
# that takes far longer than its share shows.
echo "== ${#targets[@]} targets, ${seconds}s each, $jobs at a time"
declare -A running=() began=()
status=0
finish() {
  local pid="$1" name="${running[$1]}" took
  unset "running[$pid]"
  if wait "$pid"; then
    took=$((SECONDS - ${began[$pid]}))
    echo "== $name: ${seconds}s, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$') runs, ${took} s wall"
  else
    tail -n 40 "$build/logs/$name.log" >&2
    echo "!! $name failed; the input is in $build/artifacts/" >&2
    status=1
  fi
}
reap() {
  local pid
  for pid in "${!running[@]}"; do
    kill -0 "$pid" 2>/dev/null || finish "$pid"
  done
}
started=0
built=0
while :; do
  reap
  # Whether the builder has ended is asked before the list is read, so that
  # the last targets it appended are seen.
  kill -0 "$builder" 2>/dev/null || built=1
  mapfile -t linked <"$ready"
  while [ ${#running[@]} -lt "$jobs" ] && [ "$started" -lt ${#linked[@]} ]; do
    fuzz_one "$build/fuzz/${linked[$started]}" &
    running[$!]="${linked[$started]}"
    began[$!]=$SECONDS
    started=$((started + 1))
  done
  if [ "$built" = 1 ] && [ "$started" -ge ${#linked[@]} ]; then break; fi
  sleep 0.2
done
while [ ${#running[@]} -gt 0 ]; do
  reap
  [ ${#running[@]} -eq 0 ] || sleep 0.2
done
if ! wait "$builder"; then
  tail -n 40 "$build/logs/build.log" >&2
  echo "!! the fuzz targets did not all build; $((${#targets[@]} - started)) were not run (log: $build/logs/build.log)" >&2
  status=1
fi
exit $status
