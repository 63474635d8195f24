#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy on the C++ files that a
# change touches: every source and header changed since BASE (default: where
# the branch left main, or HEAD when on main), committed or not. A changed
# header is checked through the source file of the same name beside it.
# Uses build/compile_commands.json (LUMAFORM_BUILD_DIR names another build).
# Exits non-zero when clang-tidy reports anything.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
build="${LUMAFORM_BUILD_DIR:-$here/build}"
[ -f "$build/compile_commands.json" ] || "$here/scripts/build.sh"

base="${1:-}"
if [ -z "$base" ]; then
  base="$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)"
  [ "$base" = "$(git rev-parse HEAD)" ] && base=HEAD
fi

mapfile -t changed < <({ git diff --name-only "$base" --; git ls-files --others --exclude-standard; } |
  grep -E '\.(cpp|h)$' | grep -v '^third_party/' | sort -u)
sources=()
for f in "${changed[@]}"; do
  [ -f "$f" ] || continue
  case "$f" in
    *.h) [ -f "${f%.h}.cpp" ] && sources+=("${f%.h}.cpp") ;;
    *) sources+=("$f") ;;
  esac
done
if [ ${#sources[@]} -eq 0 ]; then
  echo "lint: no C++ file changed since $base"
  exit 0
fi
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u)
echo "lint: ${#sources[@]} file(s) since $base"
# clang-tidy cannot read the compiler's precompiled headers: it is given the
# build's commands without them, so each file is checked with the includes it
# names itself.
db="$(mktemp -d)"
trap 'rm -rf "$db"' EXIT
sed -e 's# -include [^ "]*/cmake_pch\.hxx##g' -e 's# -Winvalid-pch##g' \
  "$build/compile_commands.json" >"$db/compile_commands.json"
# A source compiled in a batch (cmake/Unity.cmake) has no command of its own:
# it gets its batch's, naming the source instead of the batch file.
python3 - "$build" "$db/compile_commands.json" <<'PY'
import glob, json, os, sys
build, database = sys.argv[1:]
with open(database) as f:
    commands = json.load(f)
by_file = {os.path.normpath(c["file"]): c for c in commands}
for listing in glob.glob(os.path.join(build, "unity", "*", "batches.txt")):
    with open(listing) as f:
        for line in f:
            source, batch = line.rstrip("\n").split("\t")
            command = by_file.get(os.path.normpath(batch))
            if command is None or os.path.normpath(source) in by_file:
                continue
            entry = dict(command, file=source)
            entry["command"] = command["command"].replace(batch, source)
            commands.append(entry)
            by_file[os.path.normpath(source)] = entry
with open(database, "w") as f:
    json.dump(commands, f)
PY
clang-tidy -p "$db" --quiet --warnings-as-errors='*' "${sources[@]}"
