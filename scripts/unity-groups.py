#!/usr/bin/env python3
"""Groups a target's C++ sources into batches compiled as one (unity build).

Each batch is consecutive sources of the target, at most <size> of them. A
source joins the batch before it only when no file-local code can meet
another source's: no name that an earlier source of the batch keeps to
itself (a function, variable or type in an unnamed namespace, declared
static or const at namespace scope, a macro, a file-scope alias) is a word
of the source or of the project headers it includes, however deep, and no
name the source keeps to itself is a word of the earlier sources or their
headers. Such a word could be a name defined again (a redefinition or an
ambiguity), or a call, where another source's overload of another type
could silently win. A source that defines a macro
or brings a namespace into the file scope (using namespace) is compiled
alone: it would change what every later source of its batch reads. So is a
program's main, which must not come into a library's member with other
code, and, with --apart=<folder>,..., a source that includes a header of one
of those folders, however deep: a library's member that holds it is needed
by programs that do not link those folders whenever they need one of the
other sources of its batch.

    unity-groups.py [--apart=<folder>,...] <source root> <size> <folder> <sources...>

writes each batch of two or more sources as <folder>/b<n>.cpp, which includes
them by their path under the source root (relative, so that the compiler
cache finds the same batch in another clone), rewriting a file only when its
text changes, and <folder>/batches.txt with "<source>\\t<batch file>" a line
for every batched source. Sources outside the source root are left out.
Needs Universal Ctags; without it no source is batched and the script says
so.
"""
import json
import os
import re
import shutil
import subprocess
import sys

WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*)", re.M)
MAIN = re.compile(r"^[ \t]*int[ \t]+main[ \t]*\(", re.M)
# A word no source holds: marks a source that reaches a header of a folder
# named by --apart.
APART = "\0apart"
USING_NAMESPACE = re.compile(r"^[ \t]*using[ \t]+namespace[ \t]+([A-Za-z_:][A-Za-z0-9_:]*)[ \t]*;", re.M)


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def main():
    args = sys.argv[1:]
    apart_folders = set()
    while args and args[0].startswith("--"):
        option, _, value = args.pop(0).partition("=")
        if option == "--apart":
            apart_folders = set(value.split(","))
    root, size, folder = os.path.abspath(args[0]), int(args[1]), args[2]
    sources = [s for s in args[3:] if s.endswith((".cpp", ".cc", ".cxx"))
               and os.path.abspath(s).startswith(root + os.sep)]
    os.makedirs(folder, exist_ok=True)
    ctags = shutil.which("ctags")
    batching = bool(ctags) and size >= 2
    if not ctags:
        print("unity-groups: no ctags (Universal Ctags); every source compiled apart", file=sys.stderr)

    # The names each source keeps to itself, from Universal Ctags: what an
    # unnamed namespace holds and what is marked file-local ("file": static),
    # not class members (their class is itself such a name); file-scope
    # aliases and typedefs leak into later sources too.
    local = {s: set() for s in sources}
    if sources and batching:
        listing = subprocess.run(
            [ctags, "--output-format=json", "--kinds-C++=+fvcsngtdpuUNAe", "--fields=+s+S",
             "--extras=-q", "-L", "-", "-o", "-"],
            input="\n".join(sources), capture_output=True, text=True, check=True).stdout
        for line in listing.splitlines():
            try:
                tag = json.loads(line)
            except ValueError:
                continue
            path = tag.get("path")
            if path not in local:
                continue
            scope_kind = tag.get("scopeKind")
            if scope_kind not in (None, "namespace"):
                continue
            kind = tag.get("kind")
            # A "function" without a return type is a macro's use (TEST_F).
            if kind == "function" and "typeref" not in tag:
                continue
            in_unnamed = scope_kind == "namespace" and "__anon" in tag.get("scope", "")
            # Namespace-scope constants are file-local too.
            constant = kind == "variable" and re.search(r"\b(const|constexpr)\b", tag.get("pattern", ""))
            if (tag.get("file") or in_unnamed or constant
                    or (scope_kind is None and kind in ("typedef", "alias", "macro"))):
                local[path].add(tag["name"])

    # The words of a project header and of every project header it includes.
    header_words = {}
    header_includes = {}

    def includes_of(path, text):
        found = []
        for name in INCLUDE.findall(text):
            for candidate in (os.path.join(os.path.dirname(path), name), os.path.join(root, name)):
                candidate = os.path.normpath(candidate)
                if os.path.isfile(candidate):
                    found.append(candidate)
                    break
        return found

    def words_of_headers(path, text):
        words = set()
        seen = set()
        pending = includes_of(path, text)
        while pending:
            header = pending.pop()
            if header in seen:
                continue
            seen.add(header)
            if header not in header_words:
                header_text = read(header)
                header_words[header] = set(WORD.findall(header_text))
                header_includes[header] = includes_of(header, header_text)
                if os.path.relpath(header, root).split(os.sep)[0] in apart_folders:
                    header_words[header].add(APART)
            words |= header_words[header]
            pending += header_includes[header]
        return words

    groups = []
    batch, batch_local, batch_words = [], set(), set()
    for source in sources if batching else []:
        text = read(source)
        words = set(WORD.findall(text)) | words_of_headers(source, text)
        alone = (bool(DEFINE.search(text)) or bool(MAIN.search(text)) or APART in words or any(
            n != "std" and not n.startswith("std::") for n in USING_NAMESPACE.findall(text)))
        joins = (batch and not alone and len(batch) < size and not words & batch_local
                 and not local[source] & batch_words)
        if not joins and batch:
            groups.append(batch)
            batch, batch_local, batch_words = [], set(), set()
        if alone:
            groups.append([source])
            continue
        batch.append(source)
        batch_local |= local[source]
        batch_words |= words
    if batch:
        groups.append(batch)

    rows = []
    number = 0
    for group in groups:
        if len(group) < 2:
            continue
        batch_file = os.path.join(folder, f"b{number}.cpp")
        number += 1
        text = "".join(f'#include "{os.path.relpath(s, root)}"\n' for s in group)
        if read(batch_file) != text:
            with open(batch_file, "w") as f:
                f.write(text)
        rows += [f"{s}\t{batch_file}\n" for s in group]
    listing = os.path.join(folder, "batches.txt")
    if not os.path.exists(listing) or read(listing) != "".join(rows):
        with open(listing, "w") as f:
            f.writelines(rows)


if __name__ == "__main__":
    main()
