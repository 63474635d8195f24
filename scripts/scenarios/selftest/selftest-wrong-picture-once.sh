#!/usr/bin/env bash
# A self-test of scripts/screenshot.sh: a picture check that fails on the
# first run and passes on the second. The runner must not run it again:
# the scenario fails.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The runs so far, counted in the screenshot folder, which the runs share.
runs=$(($(cat "$out/runs" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$out/runs"
shot 0-screen.png
read -r sw _ < <(identify -format "%w %h\n" "$out/0-screen.png")
# The first run expects a width the screen does not have.
expected=1600
[ "$runs" -ge 2 ] || expected=1601
[ "$sw" -eq "$expected" ] || fail "the screen is $sw pixels wide, not $expected"
