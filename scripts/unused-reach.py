#!/usr/bin/env python3
"""Two readings of the link check's dropped functions (scripts/unused.sh).

forms DROPPED STRONG OUT FORMS
    Leaves out of DROPPED ("<object>:<symbol>" lines) the compiler-made forms
    of a function whose other form the program keeps: the deleting
    destructor of an abstract base, whose complete and base-object forms its
    derived classes call, and the thunks of a kept destructor through a second
    base. Writes the rest to OUT and the forms left out to FORMS.

callees DROPPED ALLOWED OUT
    Writes to OUT ("<source>\t<function>") the dropped functions that only
    dropped code calls and that a function of ALLOWED (kept on purpose,
    "<source>\t<function>") reaches, call by call: the helpers of kept code,
    which are kept with it and for its reason. The calls are read from the
    relocations of each dropped function's own section.
"""
import collections
import re
import subprocess
import sys


def demangle(symbols):
    if not symbols:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(symbols) + "\n",
                         capture_output=True, text=True, check=True).stdout
    return out.splitlines()


def read_keys(path):
    keys = []
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line:
                obj, sym = line.split(":", 1)
                keys.append((obj, sym))
    return keys


def source_of(obj):
    return re.sub(r"\.o$", "", re.sub(r"^CMakeFiles/[^/]*\.dir/", "", obj))


THUNK = re.compile(r"^(virtual|non-virtual) thunk to ")


def forms(dropped_path, strong_path, out_path, forms_path):
    dropped = read_keys(dropped_path)
    dropped_set = set(dropped)
    kept = [k for k in read_keys(strong_path) if k not in dropped_set]
    kept_names = collections.defaultdict(dict)
    for (obj, sym), name in zip(kept, demangle([s for _, s in kept])):
        kept_names[obj].setdefault(name, []).append(sym)
    with open(out_path, "w") as out, open(forms_path, "w") as left:
        for (obj, sym), name in zip(dropped, demangle([s for _, s in dropped])):
            plain = THUNK.sub("", name)
            # A kept form counts only in a section of its own: a form the
            # compiler made an alias of the dropped one went with it.
            if any(own_section(obj, other) for other in kept_names[obj].get(plain, ())):
                left.write(f"{source_of(obj)}\t{name}\n")
            else:
                out.write(f"{obj}:{sym}\n")


def own_section(obj, sym, cache={}):
    """Whether the object holds the symbol's code in a section of its own."""
    if obj not in cache:
        text = subprocess.run(["readelf", "-SW", obj], capture_output=True,
                              text=True).stdout
        cache[obj] = set(re.findall(r"\.text\.(\S+)", text))
    return sym in cache[obj]


def relocations(obj, cache={}):
    """The symbols each function section of the object refers to."""
    if obj in cache:
        return cache[obj]
    refs = collections.defaultdict(set)
    text = subprocess.run(["readelf", "-rW", obj], capture_output=True,
                          text=True).stdout
    section = None
    for line in text.splitlines():
        m = re.match(r"Relocation section '\.rela\.text\.([^']*)'", line)
        if m:
            section = m.group(1)
            continue
        if line.startswith("Relocation section"):
            section = None
            continue
        if section is None:
            continue
        fields = line.split()
        if len(fields) >= 5 and re.fullmatch(r"[0-9a-f]+", fields[0]):
            sym = fields[4]
            if sym.startswith(".text."):
                sym = sym[len(".text."):]
            refs[section].add(sym)
    cache[obj] = refs
    return refs


def callees(dropped_path, allowed_path, out_path):
    dropped = read_keys(dropped_path)
    names = demangle([s for _, s in dropped])
    by_symbol = collections.defaultdict(list)
    for key in dropped:
        by_symbol[key[1]].append(key)
    allowed = set()
    with open(allowed_path) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 2:
                allowed.add((parts[0], parts[1]))
    label = {key: (source_of(key[0]), name) for key, name in zip(dropped, names)}
    seeds = [key for key in dropped if label[key] in allowed]
    reached = set(seeds)
    walked = set(seeds)
    queue = collections.deque(seeds)
    while queue:
        obj, sym = queue.popleft()
        refs = relocations(obj)
        for ref in refs.get(sym, ()):
            targets = by_symbol.get(ref, [])
            # A symbol of the same object first (a local function), else
            # the one definition another object gives.
            same = [t for t in targets if t[0] == obj]
            for target in same or targets:
                if target not in walked:
                    walked.add(target)
                    reached.add(target)
                    queue.append(target)
            # An inline function or template instance the object holds is
            # walked through on the way: what it calls, the caller calls.
            if not targets and ref in refs and (obj, ref) not in walked:
                walked.add((obj, ref))
                queue.append((obj, ref))
    with open(out_path, "w") as out:
        for key in sorted(reached - set(seeds)):
            if label[key] not in allowed:
                out.write("%s\t%s\n" % label[key])


if __name__ == "__main__":
    if len(sys.argv) == 6 and sys.argv[1] == "forms":
        forms(*sys.argv[2:])
    elif len(sys.argv) == 5 and sys.argv[1] == "callees":
        callees(*sys.argv[2:])
    else:
        sys.exit(__doc__)
