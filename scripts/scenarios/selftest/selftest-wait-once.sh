#!/usr/bin/env bash
# A self-test of scripts/screenshot.sh: a wait for a window that runs out
# on the first run, and a window that comes on the second. The runner runs
# it again: the scenario passes, named as flaky.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The runs so far, counted in the screenshot folder, which the runs share.
runs=$(($(cat "$out/runs" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$out/runs"
# The first run waits for a window that never comes; the second for the
# one it opens itself.
if [ "$runs" -ge 2 ]; then
  xmessage -name "Lumaform self-test" -title "Lumaform self-test" "a window" &
  message=$!
  trap 'kill "$message" 2>/dev/null || true; cleanup' EXIT
fi
found="$(await_window "Lumaform self-test")"
shot 0-screen.png
[ -n "$found" ] || fail "no window \"Lumaform self-test\""
