#!/usr/bin/env bash
# Checks that scripts/screenshot.sh runs a scenario again only when its wait
# ran out: the scenario whose picture check fails once fails the stage, the
# one whose wait ran out once passes and is named under "flaky:". Runs them
# in a folder of its own (not the build's screenshots), without a build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
run() {
  LUMAFORM_SKIP_BUILD=1 LUMAFORM_BUILD_DIR="$tmp" LUMAFORM_SCENARIO_JOBS=1 \
    bash "$here/scripts/screenshot.sh" "$@" >"$tmp/out.log" 2>&1
}
broken() {
  echo "check-runner.sh: $*" >&2
  sed 's/^/   /' "$tmp/out.log" >&2
  exit 1
}
# The lines under "flaky:" at the end of the runner's output.
flaky_names() {
  sed -n '/^flaky:$/,$p' "$tmp/out.log" | sed -n 's/^  \([^ ]*\)$/\1/p'
}

if run selftest-wrong-picture-once; then
  broken "a scenario whose picture check failed passed on a second run"
fi
grep -q "selftest-wrong-picture-once run 2" "$tmp/out.log" &&
  broken "a scenario whose picture check failed was run again"
echo "a picture check that failed failed the stage at once"

run selftest-wait-once || broken "a scenario whose wait ran out once failed the stage"
[ "$(flaky_names)" = selftest-wait-once ] ||
  broken "the scenario that passed on its second run is not the one named under \"flaky:\""
[ "$(cat "$tmp/screenshots/flaky.txt")" = selftest-wait-once ] ||
  broken "screenshots/flaky.txt does not name the flaky scenario"
echo "a wait that ran out once was run again and named under \"flaky:\""

# The scenario that took longest last time is started first, and each
# passed scenario's time is kept.
grep -q '^[0-9]* selftest-wait-once$' "$tmp/screenshots/durations.txt" ||
  broken "screenshots/durations.txt does not keep the passed scenario's time"
printf '5 selftest-wait-once\n50 selftest-wrong-picture-once\n' >"$tmp/screenshots/durations.txt"
run selftest-wait-once selftest-wrong-picture-once || true
[ "$(sed -n 's/^== scenario \([^ ]*\)$/\1/p' "$tmp/out.log" | head -1)" = selftest-wrong-picture-once ] ||
  broken "the scenario that took longest last time was not started first"
echo "the scenario that took longest last time was started first"
