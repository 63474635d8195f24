#!/usr/bin/env bash
# Runs every benchmark program of the build once and checks each case
# against bench/README.md. A case measured against a peer in the same
# program is checked by its ratio: ours / peer, both from the one run,
# against the ratio recorded in the program's section with a line
#   <!-- bench-ratio BM_Case / BM_Peer: 1.9 -->
# (CPU time; "1.9 real" compares real time, for goals set by wall time),
# flagged when the ratio grew by more than 20 %. Ratios stand up to a
# shared machine where times do not. A case that is in no ratio line is
# checked by its time as before, flagged more than 30 % slower than
# recorded. Run it before landing a change to a hot path; it is no test
# and CI does not run it.
#
#   scripts/bench.sh [--core N] [--min-time SECONDS] [--callgrind] [filter]
#
# --core N pins every program to core N (taskset); --min-time is each
# case's least Google Benchmark time (default 0.5 s), run after one warm-up
# iteration; filter picks the programs whose name holds it. --callgrind
# runs each program under valgrind's callgrind instead, one iteration of
# each case, and prints the instructions of the program's whole run of that
# case, set-up included (which the machine's load does not change), beside
# any recorded with a line "<!-- bench-ir BM_Case: 123.4 M -->".
#
# Each figure comes from the program's section of the README (## Program,
# its ### parts included); of several ratio lines for one pair the last
# counts. A case's recorded time is a line "<!-- bench BM_Case: 12.3 ms -->"
# when there is one, otherwise the first time in the table row whose first
# cell names the case in backquotes (`BM_Case`, with or without its
# arguments).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAFORM_BUILD_DIR:-$here/build}"
core=""
min_time="0.5"
callgrind=0
filter=""
while [ $# -gt 0 ]; do
  case "$1" in
    --core) core="$2"; shift 2 ;;
    --min-time) min_time="$2"; shift 2 ;;
    --callgrind) callgrind=1; shift ;;
    -h|--help) sed -n '2,29p' "$0"; exit 0 ;;
    *) filter="$1"; shift ;;
  esac
done

shopt -s nullglob
programs=("$build"/bench/bench_*)
if [ ${#programs[@]} -eq 0 ]; then
  echo "No benchmark programs in $build/bench: build first (scripts/build.sh)." >&2
  exit 1
fi
if [ "$callgrind" = 1 ] && ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed (apt-get install valgrind)." >&2
  exit 1
fi

pin=()
[ -n "$core" ] && pin=(taskset -c "$core")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

worse=0
ran=0
# The filter is matched against the program's name with or without its
# "bench_" prefix.
filter="${filter#bench_}"
for program in "${programs[@]}"; do
  name="$(basename "$program")"
  name="${name#bench_}"
  [ -x "$program" ] || continue
  if [ -n "$filter" ] && [[ "$name" != *"$filter"* ]]; then continue; fi
  ran=$((ran + 1))
  out="$work/$name.json"
  if [ "$callgrind" = 1 ]; then
    # One iteration of each case, the program run for each case on its own.
    : >"$work/$name.ir"
    cases="$("${pin[@]}" "$program" --benchmark_list_tests=true 2>/dev/null || true)"
    for case in $cases; do
      regex="^$(printf '%s' "$case" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
      "${pin[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
        "$program" --benchmark_filter="$regex" \
        --benchmark_min_time=0 >/dev/null 2>"$work/cg.log" || true
      ir="$(sed -n 's/^summary: *//p' "$work/cg.out" 2>/dev/null | awk '{print $1}')"
      echo "$case ${ir:-0}" >>"$work/$name.ir"
      rm -f "$work/cg.out"
    done
    python3 - "$here/bench/README.md" "$name" "$work/$name.ir" <<'EOF' || worse=1
import re, sys
readme, program, results = sys.argv[1:4]
text = open(readme, encoding="utf-8").read()
m = re.search(r"^## %s\s*$(.*?)(?=^## |\Z)" % re.escape(program), text, re.M | re.S)
section = m.group(1) if m else ""
recorded = {}
for case, value, unit in re.findall(r"<!--\s*bench-ir\s+(\S+):\s*([\d.,]+)\s*([MG]?)\s*-->", section):
    recorded[case] = float(value.replace(",", "")) * {"": 1, "M": 1e6, "G": 1e9}[unit]
bad = False
print("## %s (instructions)" % program)
for line in open(results):
    case, ir = line.split()
    ir = float(ir)
    ref = recorded.get(case)
    flag = ""
    if ref:
        change = ir / ref - 1
        flag = "%+.1f %%" % (100 * change) + ("  WORSE" if change > 0.30 else "")
        bad = bad or change > 0.30
    print("  %-48s %12.2f M   recorded %s  %s" % (case, ir / 1e6, "%.2f M" % (ref / 1e6) if ref else "-", flag))
sys.exit(1 if bad else 0)
EOF
    continue
  fi
  # The figures go to a file of their own: some programs print to stdout.
  # A warm-up of the least positive time is one iteration.
  if ! "${pin[@]}" "$program" --benchmark_min_time="$min_time" \
      --benchmark_min_warmup_time=0.000001 --benchmark_out="$out" \
      --benchmark_out_format=json >"$work/$name.log" 2>&1; then
    echo "## $name: the program failed (see its output below)"
    tail -5 "$work/$name.log"
    worse=1
    continue
  fi
  python3 - "$here/bench/README.md" "$name" "$out" <<'EOF' || worse=1
import json, re, sys
readme, program, results = sys.argv[1:4]
text = open(readme, encoding="utf-8").read()
m = re.search(r"^## %s\s*$(.*?)(?=^## |\Z)" % re.escape(program), text, re.M | re.S)
section = m.group(1) if m else ""
scale = {"ns": 1e-6, "us": 1e-3, "µs": 1e-3, "ms": 1.0, "s": 1e3}
time_re = r"([\d][\d,]*(?:\.\d+)?)\s*(ns|us|µs|ms|s)\b"

def recorded(case):
    for c, value, unit in re.findall(r"<!--\s*bench\s+(\S+):\s*" + time_re + r"\s*-->", section):
        if c == case:
            return float(value.replace(",", "")) * scale[unit]
    base = case.split("/")[0]
    for row in section.splitlines():
        if not row.startswith("|"):
            continue
        cells = row.split("|")
        if len(cells) < 3:
            continue
        first = cells[1]
        names = re.findall(r"`([^`]+)`", first)
        if case in names or (base in names and "/" not in "".join(names)):
            t = re.search(time_re, "|".join(cells[2:]))
            if t:
                return float(t.group(1).replace(",", "")) * scale[t.group(2)]
    return None

data = json.load(open(results))
runs = [b for b in data.get("benchmarks", []) if b.get("run_type") != "aggregate"]
measured = {b["name"]: b for b in runs}

def ms(b, key):
    return b[key] * scale.get(b.get("time_unit", "ns"), 1e-6)

# The recorded ratios, the last line of a pair counting.
ratios = {}
for ours, peer, value, clock in re.findall(
        r"<!--\s*bench-ratio\s+(\S+)\s*/\s*(\S+):\s*([\d.]+)\s*(real)?\s*-->", section):
    ratios[(ours, peer)] = (float(value), clock or "cpu")
in_ratio = {case for pair in ratios for case in pair}

bad = False
print("## %s" % program)
for (ours, peer), (ref, clock) in ratios.items():
    a, b = measured.get(ours), measured.get(peer)
    label = "%s / %s" % (ours, peer)
    if not a or not b:
        print("  %-64s not measured  recorded %.2f  MISSING" % (label, ref))
        bad = True
        continue
    key = "real_time" if clock == "real" else "cpu_time"
    ratio = ms(a, key) / ms(b, key)
    change = ratio / ref - 1
    flag = "%+.0f %%" % (100 * change) + ("  GREW" if change > 0.20 else "")
    bad = bad or change > 0.20
    print("  %-64s %8.2f   recorded %.2f%s  %s" %
          (label, ratio, ref, " (real)" if clock == "real" else "", flag))
for b in runs:
    case = b["name"]
    if case in in_ratio:
        continue
    t = ms(b, "cpu_time")
    ref = recorded(case)
    flag = ""
    if ref:
        change = t / ref - 1
        flag = "%+.0f %%" % (100 * change) + ("  WORSE" if change > 0.30 else "")
        bad = bad or change > 0.30
    print("  %-48s %12.3f ms   recorded %s  %s" % (case, t, "%.3f ms" % ref if ref else "-", flag))
sys.exit(1 if bad else 0)
EOF
done
if [ "$ran" = 0 ]; then
  echo "No benchmark program of $build/bench matches \"$filter\"." >&2
  exit 1
fi
if [ "$worse" = 1 ]; then
  echo "Some ratios grew by more than 20 %, or times by more than 30 %, or cases failed."
  exit 1
fi
echo "No ratio grew by more than 20 % and no time by more than 30 %."
