#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest under
# the offscreen Qt platform. Extra arguments go to ctest (e.g. -R Trace).
# CTest runs each test suite in a process of its own (cmake/TestSuites.cmake),
# named "<area>.<suite>"; one test alone is run by its program, e.g.
# build/tests/test_core --gtest_filter=TraceTest.*
# With LUMAFORM_SANITIZE=1 the tests are built with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (no benchmarks) and run there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${LUMAFORM_SANITIZE:-0}" = "1" ]; then
  export LUMAFORM_BUILD_DIR="${LUMAFORM_BUILD_DIR:-$here/build-asan}"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp}"
  # The OpenGL driver's shader cache writes from a thread of its own, which
  # the leak checker's stop of every thread at exit can trip over.
  export MESA_SHADER_CACHE_DISABLE="${MESA_SHADER_CACHE_DISABLE:-true}"
  "$here/scripts/build.sh" -DLUMAFORM_SANITIZE=ON -DLUMAFORM_BENCH=OFF
else
  "$here/scripts/build.sh"
fi

build="${LUMAFORM_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# Many suites spend most of their time waiting (timers, slow test servers,
# dialogs), so twice as many run at once as there are jobs, up to 16.
jobs="${LUMAFORM_JOBS:-$(nproc)}"
test_jobs=$((jobs * 2))
[ "$test_jobs" -le 16 ] || test_jobs=16
[ "$test_jobs" -ge "$jobs" ] || test_jobs="$jobs"
ctest --output-on-failure -j "${LUMAFORM_TEST_JOBS:-$test_jobs}" "$@"
