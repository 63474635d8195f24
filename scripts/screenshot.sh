#!/usr/bin/env bash
# Runs the screenshot scenarios of scripts/scenarios/ (every "*.sh" in its
# area folders, or the ones named: `scripts/screenshot.sh basic save-formats`;
# a scenario is named without its folder, and the shared steps of
# scripts/scenarios/lib.sh are no scenario).
# Each starts Lumaform (scripts/run.sh) under a virtual X server of its own
# at 1600 x 1000 with a fresh data folder and home, drives it as a user would
# with real mouse and key events (xdotool) and writes its screenshots into
# the build folder's "screenshots/<scenario>". A scenario exits non-zero when
# a step or a comparison fails; a failed scenario is run up to twice more,
# and when every run failed this script names it and exits 1 once every
# scenario has run. Needs xvfb, xdotool and imagemagick
# (scripts/install-deps.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAFORM_BUILD_DIR:-$here/build}"
"$here/scripts/build.sh"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$here"/scripts/scenarios/*/*.sh; do
    names+=("$(basename "$f" .sh)")
  done
fi

failed=()
for n in "${names[@]}"; do
  script="$(ls "$here"/scripts/scenarios/*/"$n.sh" 2>/dev/null | head -1)"
  [ -n "$script" ] || { echo "screenshot.sh: no scenario $n" >&2; failed+=("$n"); continue; }
  mkdir -p "$build/screenshots/$n"
  echo "== scenario $n"
  # A busy machine may handle an event later than a step waits for it: a
  # scenario that fails is run again, up to three runs in all, and fails
  # only when every run fails. The runs before a pass are named, so that a
  # scenario that needs them shows in the log.
  passed=""
  for run in 1 2 3; do
    start_s=$SECONDS
    rm -f "$build/screenshots/$n/failed.png"
    if LUMAFORM_SCENARIO_OUT="$build/screenshots/$n" \
      xvfb-run -a -s "-screen 0 1600x1000x24" bash "$script"; then
      passed=1
      if [ "$run" -eq 1 ]; then
        echo "== scenario $n passed in $((SECONDS - start_s)) s"
      else
        echo "== scenario $n passed in $((SECONDS - start_s)) s on run $run"
      fi
      break
    fi
    echo "== scenario $n run $run FAILED in $((SECONDS - start_s)) s (screenshots in $build/screenshots/$n)"
  done
  [ -n "$passed" ] || {
    echo "== scenario $n FAILED"
    failed+=("$n")
  }
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "screenshot.sh: failed scenarios: ${failed[*]}" >&2
  exit 1
fi
echo "screenshots in $build/screenshots"
