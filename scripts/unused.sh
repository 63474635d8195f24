#!/usr/bin/env bash
# Lists the functions of the program's own code that nothing calls: the
# program (not the tests) is compiled with every function and datum in a
# section of its own and linked from all of its objects with the linker's
# garbage collection, which names each section it drops. The functions
# dropped from our objects (not the inline and template copies, which every
# user emits) are printed demangled, by area, with the count per area; a
# dropped function that neither scripts/unused.allow (kept on purpose) nor
# scripts/unused.known (dropped when the check came, still to be wired)
# names fails the run. Two kinds are not counted as functions nothing calls
# (scripts/unused-reach.py): the compiler-made forms of a kept function (the
# deleting destructor of an abstract base, a destructor's thunks), and the
# helpers that only a kept-on-purpose function reaches, call by call, which
# are allowed with it.
#
# Its own build folder ($LUMAFORM_UNUSED_DIR, default build-unused/),
# each source compiled apart (not in batches, so that every object is one
# source), unoptimised and without debug information so that a cold build is as
# short as it can be; ccache makes a warm run a link and a listing.
# --counts prints only the counts per area.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAFORM_UNUSED_DIR:-$here/build-unused}"
allow="$here/scripts/unused.allow"
known="$here/scripts/unused.known"
counts_only=0
[ "${1:-}" = "--counts" ] && counts_only=1

export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
# ccache keeps a header's hash by the file's identity and times once it has
# read it, so that the other compiles that include it are looked up without
# hashing it again: a compile served from the cache takes a quarter of the
# time.
export CCACHE_INODECACHE="${CCACHE_INODECACHE:-true}"
jobs="${LUMAFORM_JOBS:-$(nproc)}"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="-O0 -ffunction-sections -fdata-sections" \
    -DCMAKE_C_FLAGS="-O0 -ffunction-sections -fdata-sections" \
    -DLUMAFORM_TESTS=OFF -DLUMAFORM_BENCH=OFF -DLUMAFORM_UNITY=OFF >/dev/null
fi
cmake --build "$build" -j "$jobs" --target lumaform >"$build/unused-build.log" 2>&1 || {
  tail -n 40 "$build/unused-build.log" >&2
  exit 1
}

cd "$build"
# The program's link line, with the two archives replaced by all of their
# objects: an archive gives the linker only the members something needs,
# and its members' names lose their folders.
link="$(ninja -t commands lumaform | tail -n 1)"
objects=(CMakeFiles/lumaform_base_objects.dir CMakeFiles/lumaform_ui_objects.dir
         CMakeFiles/lumaform_platform.dir)
# Objects with a main of their own belong to the helper programs. An object
# whose source is gone (a file renamed or removed since the folder was
# built) is left out: it would define its functions a second time.
find "${objects[@]}" -name '*.o' | sort | while read -r o; do
  source="${o#CMakeFiles/*.dir/}"
  if [ -f "$here/${source%.o}" ] || [ -f "${source%.o}" ]; then echo "$o"; fi
done >unused-all-objects.txt
xargs nm -A --defined-only <unused-all-objects.txt 2>/dev/null >unused-nm.txt
awk '$NF == "main" { sub(/:.*/, "", $1); print $1 }' unused-nm.txt | sort -u >unused-mains.txt
comm -23 unused-all-objects.txt unused-mains.txt >unused-objects.rsp
link="${link/liblumaform_program.a/@unused-objects.rsp}"
link="${link/liblumaform_platform.a/}"
link="${link/-o lumaform /-Wl,--gc-sections,--print-gc-sections -o unused-lumaform }"
bash -c "$link" 2>unused-gc.txt || {
  grep -v "removing unused section" unused-gc.txt >&2
  exit 1
}
rm -f unused-lumaform

# The strong definitions of our objects (T global, t local): weak ones are
# inline functions and template instances, which exist wherever they are used.
awk '$(NF-1) == "T" || $(NF-1) == "t" { sub(/:[0-9a-f]*$/, "", $1); print $1 " " $NF }' \
  unused-nm.txt | sort -u >unused-strong.txt

# "removing unused section '.text.<symbol>' in file '<object>'" as
# "<object>:<symbol>", kept where the symbol is a strong one of that object.
sed -n "s/.*removing unused section '\.text\.\([^']*\)' in file '\([^']*\)'.*/\2:\1/p" unused-gc.txt |
  sort -u >unused-dropped-raw.txt
awk '{ print $1 ":" $2 }' unused-strong.txt | sort -u >unused-strong-keys.txt
comm -12 unused-dropped-raw.txt unused-strong-keys.txt >unused-dropped-all.txt
# The compiler-made forms of a function the program keeps (the deleting
# destructor of an abstract base, the thunks of a kept destructor) are not
# functions nothing calls: left out (scripts/unused-reach.py).
python3 "$here/scripts/unused-reach.py" forms unused-dropped-all.txt unused-strong-keys.txt \
  unused-dropped-keys.txt unused-compiler-forms.txt

# "<area>\t<source>\t<demangled name>", the area being the first folder.
# Instances of the standard library's templates made for our own local
# types, and the lambdas inside a dropped function, are the function's
# parts rather than functions of their own: left out.
cut -d: -f2- unused-dropped-keys.txt | c++filt >unused-names.txt
cut -d: -f1 unused-dropped-keys.txt |
  sed -E 's#^CMakeFiles/[^/]*\.dir/##; s#\.o$##' >unused-sources.txt
paste -d '\t' unused-sources.txt unused-names.txt |
  grep -Ev $'\t([^ (\t]+ )?(std::|__gnu_cxx::|__gthread|__cxx)|\\{lambda\\(' |
  awk -F '\t' '{ area = $1; sub(/\/.*/, "", area); print area "\t" $1 "\t" $2 }' |
  sort -u >unused.txt

# Both lists hold "<source>\t<function>" lines, # starting a comment: the
# allow-list with a third column, the reason the function is kept though
# nothing calls it; the known list the functions that were dropped when
# the check came, whose callers are still to be wired.
entries() { { grep -v '^[[:space:]]*\(#\|$\)' "$1" || true; } | awk -F '\t' '{ print $1 "\t" $2 }' | sort -u; }
# An allow-list line whose function is written "~ <pattern>" names every
# function of its source that the pattern matches, "*" standing for any
# text: one line may name a class's whole set of never-called members with
# one reason.
entries "$allow" >unused-allowed-lines.txt
grep -v $'\t~ ' unused-allowed-lines.txt >unused-allowed.txt || true
{ grep $'\t~ ' unused-allowed-lines.txt || true; } | sed $'s/\t~ /\t/' >unused-allowed-patterns.txt
entries "$known" >unused-known.txt
sort -u unused-allowed.txt unused-known.txt >unused-listed.txt
awk -F '\t' '{ print $2 "\t" $3 }' unused.txt | sort -u >unused-found.txt
# The found functions that a pattern names, kept as allowed ones.
awk -F '\t' 'function glob(s) { gsub(/[][\\.^$+?(){}|]/, "\\\\&", s); gsub(/\*/, ".*", s); return "^" s "$" }
  NR == FNR { src[++n] = glob($1); fn[n] = glob($2); next }
  { for (i = 1; i <= n; i++) if ($1 ~ src[i] && $2 ~ fn[i]) { print; next } }' \
  unused-allowed-patterns.txt unused-found.txt >unused-patterned.txt
sort -u unused-allowed.txt unused-patterned.txt -o unused-allowed.txt
# The dropped functions that only kept-on-purpose code reaches, call by
# call, are that code's helpers: allowed with it, for its reason.
python3 "$here/scripts/unused-reach.py" callees unused-dropped-keys.txt unused-allowed.txt \
  unused-reached.txt
sort -u unused-reached.txt | comm -12 - unused-found.txt >unused-allowed-callees.txt
sort -u unused-allowed.txt unused-allowed-callees.txt -o unused-allowed.txt
sort -u unused-listed.txt unused-patterned.txt unused-allowed-callees.txt -o unused-listed.txt
comm -23 unused-found.txt unused-listed.txt >unused-new.txt

if [ "$counts_only" = 0 ]; then
  awk -F '\t' '{ if ($1 != area) { area = $1; print "== " area } print "  " $2 ": " $3 }' unused.txt
fi
# The counts by area: in the known list when the check came
# (scripts/unused.before), in the known list now, dropped now, and of those
# allowed.
area_counts() { awk -F '\t' '{ a = $1; sub(/\/.*/, "", a); n[a]++ } END { for (a in n) print a, n[a] }' "$1"; }
grep -v '^#' "$here/scripts/unused.before" | sort >unused-count-before.txt
area_counts unused-known.txt | sort >unused-count-known.txt
area_counts unused-found.txt | sort >unused-count-now.txt
area_counts unused-allowed.txt | sort >unused-count-allowed.txt
echo "== dropped functions per area: waiting when the check came, waiting now, dropped now, allowed"
join -a 1 -a 2 -e 0 -o 0,1.2,2.2 unused-count-before.txt unused-count-known.txt |
  join -a 1 -a 2 -e 0 -o 0,1.2,1.3,2.2 - unused-count-now.txt |
  join -a 1 -e 0 -o 0,1.2,1.3,1.4,2.2 - unused-count-allowed.txt |
  awk '{ printf "  %-12s %5d %5d %5d %5d\n", $1, $2, $3, $4, $5; b += $2; k += $3; n += $4; a += $5 }
       END { printf "  %-12s %5d %5d %5d %5d\n", "total", b, k, n, a }'
if [ "$counts_only" = 0 ] && [ -s unused-allowed-callees.txt ]; then
  echo "== allowed with the kept function that calls them:"
  sed 's/^/  /' unused-allowed-callees.txt
fi
both="$(comm -12 unused-known.txt <(sort -u unused-allowed-callees.txt))"
if [ -n "$both" ]; then
  echo "== on the known list and allowed with their caller (take them out of scripts/unused.known):"
  echo "$both" | sed 's/^/  /'
fi
gone="$(comm -13 unused-found.txt unused-listed.txt)"
if [ -n "$gone" ]; then
  echo "== listed but called now (take them out of scripts/unused.known or scripts/unused.allow):"
  echo "$gone" | sed 's/^/  /'
fi
if [ -s unused-new.txt ]; then
  echo "== dropped functions that nothing calls and neither list names:" >&2
  sed 's/^/  /' unused-new.txt >&2
  exit 1
fi
