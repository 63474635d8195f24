#!/usr/bin/env bash
# Runs every benchmark program of the build once, at a short time, and
# prints each case's figure beside the one recorded in bench/README.md,
# flagging a case more than 30 % slower than recorded. Run it before landing
# a change to a hot path; it is no test and CI does not run it (times depend
# on the machine and its load).
#
#   scripts/bench.sh [--core N] [--min-time SECONDS] [--callgrind] [filter]
#
# --core N pins every program to core N (taskset); --min-time is each
# case's Google Benchmark time (default 0.05 s); filter picks the programs
# whose name holds it. --callgrind runs each program under valgrind's
# callgrind instead, one iteration of each case, and prints the
# instructions of the program's whole run of that case, set-up included
# (which the machine's load does not change), beside any recorded with a
# line "<!-- bench-ir BM_Case: 123.4 M -->".
#
# A case's recorded figure comes from the program's section of the README
# (## ProgramName): a line "<!-- bench BM_Case: 12.3 ms -->" when there is
# one, otherwise the first time in the table row whose first cell names the
# case in backquotes (`BM_Case`, with or without its arguments).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAFORM_BUILD_DIR:-$here/build}"
core=""
min_time="0.05"
callgrind=0
filter=""
while [ $# -gt 0 ]; do
  case "$1" in
    --core) core="$2"; shift 2 ;;
    --min-time) min_time="$2"; shift 2 ;;
    --callgrind) callgrind=1; shift ;;
    -h|--help) sed -n '2,21p' "$0"; exit 0 ;;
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
for program in "${programs[@]}"; do
  name="$(basename "$program")"
  name="${name#bench_}"
  [ -x "$program" ] || continue
  if [ -n "$filter" ] && [[ "$name" != *"$filter"* ]]; then continue; fi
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
  if ! "${pin[@]}" "$program" --benchmark_min_time="$min_time" --benchmark_out="$out" \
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
bad = False
print("## %s" % program)
for b in data.get("benchmarks", []):
    if b.get("run_type") == "aggregate":
        continue
    case = b["name"]
    ms = b["cpu_time"] * scale.get(b.get("time_unit", "ns"), 1e-6)
    ref = recorded(case)
    flag = ""
    if ref:
        change = ms / ref - 1
        flag = "%+.0f %%" % (100 * change) + ("  WORSE" if change > 0.30 else "")
        bad = bad or change > 0.30
    print("  %-48s %12.3f ms   recorded %s  %s" % (case, ms, "%.3f ms" % ref if ref else "-", flag))
sys.exit(1 if bad else 0)
EOF
done
if [ "$worse" = 1 ]; then
  echo "Some cases are more than 30 % worse than recorded (or failed)."
  exit 1
fi
echo "No case more than 30 % worse than recorded."
