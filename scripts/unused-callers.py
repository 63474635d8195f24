#!/usr/bin/env python3
"""Sorts the functions of scripts/unused.known by who is to call them.

    scripts/unused-callers.py DESIGN_DIR ISSUES_DIR [--write] [--report FILE]

DESIGN_DIR holds the design text (Markdown files whose sections start with
a heading "# <word> <n>.<m>: <title>"), ISSUES_DIR the issues as "issue-<n>.md",
each as the tracker shows it now: an issue whose first line says it ended
("# issue <n>: ... · ended: resolved") is not open and marks nothing. Copies
saved while an issue was open go stale when it ends: refresh them first.
For each function of the list, the sections that name it are found; the
function belongs to an open issue when that issue names the function or one
of those sections, and otherwise is to be wired here when what the section
says calls it (another function named beside it, or a command id an entry
of ours sends) exists in our sources and is itself called. The rest name a
caller that neither exists nor is being built.

Without --write the verdicts are printed, "<verdict>\t<source>\t<function>";
with --write the third column of scripts/unused.known becomes the issue
numbers (comma-separated) or "wire", and is emptied elsewhere. --report
writes, for each function, the sections and the callers found, to check the
verdicts by hand.
"""
import os
import re
import subprocess
import sys

here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
known_path = os.path.join(here, "scripts", "unused.known")

args = [a for a in sys.argv[1:] if not a.startswith("--")]
write = "--write" in sys.argv
report_path = None
if "--report" in sys.argv:
    report_path = sys.argv[sys.argv.index("--report") + 1]
    args = [a for a in args if a != report_path]
if len(args) != 2:
    sys.exit(__doc__)
design_dir, issues_dir = args

section_re = re.compile(r"^# [A-Z][a-z]+ (\d+\.\d+):", re.M)
tick_re = re.compile(r"`([^`\n]+)`")
ident_re = re.compile(r"^[A-Za-z_~][\w:~]*$")
command_re = re.compile(r"\b(?:command|commands|id|ids|menu command)\s+((?:\d{4,5}(?:,\s*| and | or )?)+)")
number_re = re.compile(r"\b\d{4,5}\b")
call_re = re.compile(r"\b(calls?|runs?|uses?|through|sends?|opens?|starts?|asks?|with)\b")
called_re = re.compile(r"\b(called|used|run|started|opened|sent) (by|from)\b|\bcallers?\b")


def qualified(signature):
    """The qualified name of a demangled signature, without its arguments."""
    s = signature.replace("(anonymous namespace)::", "")
    s = re.sub(r"\[abi:[^\]]*\]", "", s)
    depth = 0
    for i, c in enumerate(s):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0 and not s.startswith("operator", i - 8 if i >= 8 else 0):
            s = s[:i]
            break
    s = re.sub(r"<[^<>]*>", "", s)
    s = s.split(" ")[-1]  # a return type of a template instance
    return s


# The design text as sections: (file, number, text).
sections = []
for name in sorted(os.listdir(design_dir)):
    if not name.endswith(".md"):
        continue
    text = open(os.path.join(design_dir, name), encoding="utf-8").read()
    starts = [(m.start(), m.group(1)) for m in section_re.finditer(text)]
    for i, (start, number) in enumerate(starts):
        end = starts[i + 1][0] if i + 1 < len(starts) else len(text)
        body = text[start:end]
        # The qualified names, the words and the backticked words it holds.
        sections.append((name, number, body,
                         set(re.findall(r"\w+(?:::~?\w+)+", body)),
                         set(re.findall(r"\w+", body)),
                         set(re.findall(r"`~?(\w+)`", body))))

# Open issues: number -> text, and the sections each names. An issue's
# text starts with its state ("# issue <n>: ... · open", or "· ended: ..."):
# an ended one builds nothing more, so it owns no function and its number
# leaves the list's third column.
issues = {}
state_re = re.compile(r"\A\s*# issue \d+:[^\n]*·\s*(\w+)")
for name in os.listdir(issues_dir):
    m = re.match(r"issue-(\d+)\.md$", name)
    if m:
        text = open(os.path.join(issues_dir, name), encoding="utf-8").read()
        state = state_re.match(text)
        if state and state.group(1) != "open":
            continue
        issues[m.group(1)] = text
# A section is (file, number): the numbers 0.<m> start again in every file,
# so an issue's 0.<m> stands for those of the files it names.
section_keys = {(f, number) for f, number, *_ in sections}
issue_sections = {}
for n, t in issues.items():
    files = set(re.findall(r"\b([\w-]+\.md)\b", t))
    numbers = set(re.findall(r"\b[A-Z][a-z]+ (\d+\.\d+)\b", t))
    issue_sections[n] = {(f, number) for f, number in section_keys
                         if number in numbers and (not number.startswith("0.") or f in files)}

# Our sources, for the callers' definitions and calls, and the ids the
# entries send (menus, accelerators, toolbars).
source_dirs = [d for d in os.listdir(here)
               if os.path.isdir(os.path.join(here, d))
               and d not in ("build", "build-unused", "build-bench", "tests", "fuzz", "bench",
                             "scripts", "docs", "data", "Testing", ".git")]
sources_text = []
for d in source_dirs:
    for root, _, files in os.walk(os.path.join(here, d)):
        for f in files:
            if f.endswith((".cpp", ".h", ".menu", ".acc", ".toolbar", ".rc", ".txt", ".tbl")):
                try:
                    sources_text.append(open(os.path.join(root, f), encoding="utf-8",
                                             errors="replace").read())
                except OSError:
                    pass
source_words = set(re.findall(r"[A-Za-z_]\w*", "\n".join(sources_text)))
resources_text = []
for root, _, files in os.walk(os.path.join(here, "resources")):
    for f in files:
        resources_text.append(open(os.path.join(root, f), encoding="utf-8", errors="replace").read())
sent_ids = set(number_re.findall("\n".join(resources_text)))


def defined(name):
    """Whether our sources define or use the unqualified name."""
    return name in source_words


# The list itself.
lines = open(known_path, encoding="utf-8").read().split("\n")
entries = []
for i, line in enumerate(lines):
    if not line or line.lstrip().startswith("#"):
        continue
    cols = line.split("\t")
    entries.append((i, cols[0], cols[1]))
unwired_short = set()
for _, _, sig in entries:
    unwired_short.add(qualified(sig).split("::")[-1])


def sentences(text, needle):
    """The sentences and list items of a section that hold the needle, each
    with the heading line of its list when it is a list item or a table row
    (a heading such as "Send a snapshot (43682, `...`):" names the command
    that runs the steps below it)."""
    out = []
    lines = text.split("\n")
    lead = ""
    for line in lines:
        stripped = line.strip()
        if stripped.endswith(":") and not stripped.startswith(("-", "|")):
            lead = stripped
        elif not stripped:
            pass
        elif not stripped.startswith(("-", "|")) and not re.match(r"\d+\.", stripped):
            lead = ""
        if needle not in line:
            continue
        for sentence in re.split(r"(?<=[.;])\s+(?=[A-Z(])", line):
            if needle in sentence:
                out.append(lead + "\n" + sentence)
    return out


verdicts = []
report = []
for i, source, sig in entries:
    q = qualified(sig)
    parts = q.split("::")
    short = parts[-1]
    cls = parts[-2] if len(parts) > 1 else ""
    needles = [q] if cls else []
    if cls:
        needles.append(cls + "::" + short)
    hits = []  # ((file, section number), sentences)
    # A helper of one source file only (an unnamed namespace's) is that
    # file's own: the design names the operations that use it, not it.
    local = sig.startswith("(anonymous namespace)::")
    for fname, number, text, quals, words, ticks in ([] if local else sections):
        found = [n for n in needles if n in quals]
        # The bare name, backticked in a section on its class (not for a
        # constructor, whose bare name is its class's).
        if not found and (not cls or cls in words) and len(short) > 3 and short != cls:
            if short.lstrip("~") in ticks:
                found = ["`" + short + "`"]
        if found:
            hits.append(((fname, number), found[0].strip("`"),
                         sentences(text, found[0].strip("`"))))
    verdict = ""
    callers = []
    if hits:
        numbers = {n for n, *_ in hits}
        owners = sorted((n for n, t in issues.items()
                         if n != "236" and (numbers & issue_sections[n]
                                            or re.search(r"`[^`\n]*\b" + re.escape(q) + r"\b[^`\n]*`", t)
                                            or (len(short) > 8 and short != cls
                                                and "`" + short + "`" in t))),
                        key=int)
        if owners:
            verdict = ",".join(owners)
        else:
            for _, needle, paras in hits:
                for p in paras:
                    lead, _, sentence = p.partition("\n")
                    at = sentence.find(needle)
                    for m in tick_re.finditer(lead + "\n" + sentence):
                        name = re.sub(r"\(.*", "", m.group(1)).strip()
                        if not ident_re.match(name):
                            continue
                        n_short = name.split("::")[-1]
                        # Itself, its class, fields and macros.
                        if n_short in (short, cls) or name == q or len(n_short) < 4:
                            continue
                        if n_short.startswith("m_") or n_short.isupper() or "_" in n_short[:4]:
                            continue
                        if not defined(n_short) or n_short in unwired_short:
                            continue
                        # A caller: named in the heading of the steps, or
                        # before the function with a verb of calling
                        # between, or after it as what calls it.
                        where = m.start() - len(lead) - 1
                        if where < 0:
                            callers.append(name)
                        elif where < at and call_re.search(sentence[where:at]):
                            callers.append(name)
                        elif where > at and called_re.search(sentence[at:where]):
                            callers.append(name)
                    for m in command_re.finditer(p):
                        for cid in number_re.findall(m.group(1)):
                            if cid in sent_ids:
                                callers.append("command " + cid)
            callers = sorted(set(callers))
            verdict = "wire" if callers else "none"
    else:
        verdict = "unnamed"
    verdicts.append((i, source, sig, verdict))
    report.append("%s\t%s\t%s\n    sections: %s\n    callers: %s\n" % (
        verdict, source, sig, " ".join(sorted({f[:-3] + ":" + n for (f, n), *_ in hits})) or "-",
        ", ".join(callers[:12]) or "-"))

if report_path:
    with open(report_path, "w", encoding="utf-8") as f:
        f.writelines(report)

if write:
    for i, source, sig, verdict in verdicts:
        third = verdict if verdict not in ("none", "unnamed") else ""
        # Open issues named by hand before stay named.
        cols = lines[i].split("\t")
        kept = [n for n in re.findall(r"\d+", cols[2]) if n in issues] if len(cols) > 2 else []
        if kept:
            third = ",".join(sorted(set(kept) | (set(third.split(",")) if third[:1].isdigit() else set()), key=int))
        lines[i] = source + "\t" + sig + ("\t" + third if third else "")
    with open(known_path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
else:
    for _, source, sig, verdict in verdicts:
        print("%s\t%s\t%s" % (verdict, source, sig))

counts = {}
for *_, v in verdicts:
    key = v if v in ("wire", "none", "unnamed") else "issue"
    counts[key] = counts.get(key, 0) + 1
print("named, caller exists (wire): %d; named, an open issue builds the caller: %d; "
      "named, caller neither exists nor is built: %d; named nowhere: %d"
      % (counts.get("wire", 0), counts.get("issue", 0), counts.get("none", 0),
         counts.get("unnamed", 0)), file=sys.stderr)
