#!/usr/bin/env bash
# Runs the screenshot scenarios of scripts/scenarios/ (every "*.sh" in its
# area folders, or the ones named: `scripts/screenshot.sh basic save-formats`;
# a scenario is named without its folder, and the shared steps of
# scripts/scenarios/lib.sh are no scenario).
# Each starts Lumaform (scripts/run.sh) under a virtual X server of its own
# at 1600 x 1000 with a fresh data folder and home, drives it as a user would
# with real mouse and key events (xdotool) and writes its screenshots into
# the build folder's "screenshots/<scenario>". A scenario exits non-zero when
# a step or a comparison fails. A scenario whose wait ran out (it exits
# with 75, see scripts/scenarios/lib.sh) is run up to twice more, as a busy
# machine may answer late; any other failure, a wrong picture or file, fails
# it at once. The output of a failed run is shown; when a scenario failed
# this script names it and exits 1 once every scenario has run. The
# scenarios that passed only on a second or third run are named under
# "flaky:" at the end and written, one a line, into
# "screenshots/flaky.txt" of the build folder. Scenarios run in several
# streams at once, as many as the memory holds (LUMAFORM_SCENARIO_JOBS sets
# the number).
# LUMAFORM_SKIP_BUILD=1 leaves out the build (the program is built
# already). The self-tests of this runner (scripts/scenarios/selftest/)
# run only when named. Needs xvfb, xdotool and imagemagick
# (scripts/install-deps.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAFORM_BUILD_DIR:-$here/build}"
[ "${LUMAFORM_SKIP_BUILD:-0}" = 1 ] || "$here/scripts/build.sh"
# The exit code of a scenario whose wait ran out.
wait_ran_out_code=75

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$here"/scripts/scenarios/*/*.sh; do
    case "$f" in */scenarios/selftest/*) continue ;; esac
    names+=("$(basename "$f" .sh)")
  done
fi

# Runs one scenario, up to three times while its wait runs out, on X
# servers numbered from the number given; appends its name to the file of
# failures when it failed, to the file of flaky scenarios when it passed on
# a later run.
run_scenario() {
  local n="$1" servers="$2" failures="$3" flaky="$4" script passed="" run start_s rc
  script="$(ls "$here"/scripts/scenarios/*/"$n.sh" 2>/dev/null | head -1 || true)"
  if [ -z "$script" ]; then
    echo "screenshot.sh: no scenario $n" >&2
    echo "$n" >>"$failures"
    return 0
  fi
  mkdir -p "$build/screenshots/$n"
  echo "== scenario $n"
  # A busy machine may handle an event later than a step waits for it: a
  # scenario whose wait ran out is run again, up to three runs in all. A
  # pass after such a run is named as flaky, so that the scenario gets
  # mended to wait for what it needs.
  for run in 1 2 3; do
    start_s=$SECONDS
    rm -f "$build/screenshots/$n/failed.png"
    rc=0
    LUMAFORM_SCENARIO_OUT="$build/screenshots/$n" \
      xvfb-run -a -n "$servers" -s "-screen 0 1600x1000x24" bash "$script" \
      >"$build/screenshots/$n/run.log" 2>&1 || rc=$?
    if [ "$rc" -eq 0 ]; then
      passed=1
      flock "$durations.lock" bash -c 'echo "$1 $2" >>"$3"' _ "$((SECONDS - start_s))" "$n" "$durations"
      if [ "$run" -eq 1 ]; then
        echo "== scenario $n passed in $((SECONDS - start_s)) s"
      else
        echo "== scenario $n passed in $((SECONDS - start_s)) s on run $run"
        echo "$n" >>"$flaky"
      fi
      # A start that waited out its ten seconds costs them on every run.
      grep -h '^start: waited' "$build/screenshots/$n/run.log" | sed "s/^/   $n: /" || true
      break
    fi
    if [ "$rc" -eq "$wait_ran_out_code" ]; then
      echo "== scenario $n run $run FAILED in $((SECONDS - start_s)) s, a wait ran out (screenshots in $build/screenshots/$n)"
    else
      echo "== scenario $n run $run FAILED in $((SECONDS - start_s)) s (screenshots in $build/screenshots/$n)"
    fi
    sed 's/^/   /' "$build/screenshots/$n/run.log" | tail -n 60
    [ "$rc" -eq "$wait_ran_out_code" ] || break
  done
  if [ -z "$passed" ]; then
    echo "== scenario $n FAILED"
    echo "$n" >>"$failures"
  fi
}

# Scenarios run side by side in streams, each on X servers of its own (and
# each scenario with a fresh data folder). A scenario mostly waits for the
# program, so the number of streams follows the memory, not the cores: as
# many as fit in half the memory available (the rest is the build's and the
# machine's), at LUMAFORM_SCENARIO_STREAM_MB each (one stream through the
# channel-letter journey peaks at some 330 MB: its X server, the program
# and the image tools of its steps), at most LUMAFORM_SCENARIO_MAX_STREAMS, and no more than
# there are scenarios. LUMAFORM_SCENARIO_JOBS sets the number. The streams
# take the scenarios from one queue, so that none idles while another has
# a long tail.
stream_mb="${LUMAFORM_SCENARIO_STREAM_MB:-500}"
if [ -n "${LUMAFORM_SCENARIO_JOBS:-}" ]; then
  streams="$LUMAFORM_SCENARIO_JOBS"
else
  available_mb="$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)"
  streams=$((available_mb / 2 / stream_mb))
  max_streams="${LUMAFORM_SCENARIO_MAX_STREAMS:-8}"
  [ "$streams" -le "$max_streams" ] || streams="$max_streams"
fi
[ "$streams" -le ${#names[@]} ] || streams=${#names[@]}
[ "$streams" -ge 1 ] || streams=1
failures="$(mktemp)"
queue="$(mktemp)"
trap 'rm -f "$failures" "$queue" "$queue.lock" "$durations.lock"' EXIT
# The longest scenarios go first, so that the last to start are short and
# no stream runs alone at the end. A scenario's time is its last pass on
# this build (build/screenshots/durations.txt), else the one kept in
# scripts/scenarios/durations.txt; one with neither goes first, as it may
# be long.
mkdir -p "$build/screenshots"
durations="$build/screenshots/durations.txt"
touch "$durations"
kept_durations="$here/scripts/scenarios/durations.txt"
[ -f "$kept_durations" ] || kept_durations=/dev/null
printf '%s\n' "${names[@]}" |
  awk 'FILENAME == ARGV[1] || FILENAME == ARGV[2] { t[$2] = $1; next }
       { print ($0 in t ? t[$0] : 100000), NR, $0 }' "$kept_durations" "$durations" - |
  sort -k1,1nr -k2,2n | awk '{ print $3 }' >"$queue"
# The next scenario of the queue, taken off it under a lock so that each
# runs once; empty when none is left.
next_scenario() {
  flock "$queue.lock" bash -c 'head -n 1 "$1"; sed -i 1d "$1"' _ "$queue"
}
flaky="$build/screenshots/flaky.txt"
: >"$flaky"
echo "== ${#names[@]} scenarios in $streams streams"
for ((s = 0; s < streams; s++)); do
  (
    while n="$(next_scenario)" && [ -n "$n" ]; do
      run_scenario "$n" $((100 + 50 * s)) "$failures" "$flaky"
    done
  ) &
done
wait
# Each scenario's latest time only.
awk '{ t[$2] = $1 } END { for (n in t) print t[n], n }' "$durations" | sort -k2,2 >"$durations.new"
mv "$durations.new" "$durations"
sort -o "$flaky" "$flaky"
echo "flaky:"
sed 's/^/  /' "$flaky"
if [ -s "$failures" ]; then
  echo "screenshot.sh: failed scenarios: $(sort "$failures" | tr '\n' ' ')" >&2
  exit 1
fi
echo "screenshots in $build/screenshots"
