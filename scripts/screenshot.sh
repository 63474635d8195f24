#!/usr/bin/env bash
# Runs the screenshot scenarios of scripts/scenarios/ (every "*.sh" in its
# area folders, or the ones named: `scripts/screenshot.sh basic save-formats`;
# a scenario is named without its folder, and the shared steps of
# scripts/scenarios/lib.sh are no scenario).
# Each starts Lumaform (scripts/run.sh) under a virtual X server of its own
# at 1600 x 1000 with a fresh data folder and home, drives it as a user would
# with real mouse and key events (xdotool) and writes its screenshots into
# the build folder's "screenshots/<scenario>". A scenario exits non-zero when
# a step or a comparison fails; a failed scenario is run up to twice more
# (the output of a failed run is shown), and when every run failed this
# script names it and exits 1 once every scenario has run. Scenarios run in
# several streams at once on a machine of many cores
# (LUMAFORM_SCENARIO_JOBS). Needs xvfb, xdotool and imagemagick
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

# Runs one scenario, up to three times, on X servers numbered from the
# number given; appends its name to the file of failures when every run
# failed.
run_scenario() {
  local n="$1" servers="$2" failures="$3" script passed="" run start_s
  script="$(ls "$here"/scripts/scenarios/*/"$n.sh" 2>/dev/null | head -1 || true)"
  if [ -z "$script" ]; then
    echo "screenshot.sh: no scenario $n" >&2
    echo "$n" >>"$failures"
    return 0
  fi
  mkdir -p "$build/screenshots/$n"
  echo "== scenario $n"
  # A busy machine may handle an event later than a step waits for it: a
  # scenario that fails is run again, up to three runs in all, and fails
  # only when every run fails. The runs before a pass are named, so that a
  # scenario that needs them shows in the log.
  for run in 1 2 3; do
    start_s=$SECONDS
    rm -f "$build/screenshots/$n/failed.png"
    if LUMAFORM_SCENARIO_OUT="$build/screenshots/$n" \
      xvfb-run -a -n "$servers" -s "-screen 0 1600x1000x24" bash "$script" \
      >"$build/screenshots/$n/run.log" 2>&1; then
      passed=1
      if [ "$run" -eq 1 ]; then
        echo "== scenario $n passed in $((SECONDS - start_s)) s"
      else
        echo "== scenario $n passed in $((SECONDS - start_s)) s on run $run"
      fi
      break
    fi
    echo "== scenario $n run $run FAILED in $((SECONDS - start_s)) s (screenshots in $build/screenshots/$n)"
    sed 's/^/   /' "$build/screenshots/$n/run.log" | tail -n 60
  done
  if [ -z "$passed" ]; then
    echo "== scenario $n FAILED"
    echo "$n" >>"$failures"
  fi
}

# Scenarios run side by side in as many streams as LUMAFORM_SCENARIO_JOBS
# says (by default one for every five cores, at most three: each scenario
# is an X server and the program, and a loaded machine only makes them wait
# longer), each stream on X servers of its own.
streams="${LUMAFORM_SCENARIO_JOBS:-$(( $(nproc) / 5 ))}"
[ "$streams" -ge 1 ] || streams=1
[ "$streams" -le 3 ] || [ -n "${LUMAFORM_SCENARIO_JOBS:-}" ] || streams=3
failures="$(mktemp)"
trap 'rm -f "$failures"' EXIT
for ((s = 0; s < streams; s++)); do
  (
    for ((i = s; i < ${#names[@]}; i += streams)); do
      run_scenario "${names[$i]}" $((100 + 50 * s)) "$failures"
    done
  ) &
done
wait
if [ -s "$failures" ]; then
  echo "screenshot.sh: failed scenarios: $(sort "$failures" | tr '\n' ' ')" >&2
  exit 1
fi
echo "screenshots in $build/screenshots"
