#!/usr/bin/env bash
# File > Mail as AI on the letter "O" of "tests/fixtures/editor/letter-o.lm"
# (a copy, so the layout has a name), with a stand-in for the desktop's
# mail hand-over: an "xdg-email" first on the path that writes its
# arguments into "$mailed/arguments.txt" and keeps a copy of each attached
# file in "$mailed".
#   1-menu.png   the File menu, "Mail as AI" fourth from its end
#   2-mailed.png the window after the hand-over, no message left open
#   letter-o.ai  the file the mail program was given
# Fails when the mail program is not started, is given no "letter-o.ai",
# or when that file is not an Illustrator file of the letter's outline.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/letter-o.lm"
cp "$here/tests/fixtures/editor/letter-o.lm" "$layout"
mailed="$work/mailed"
mkdir -p "$mailed" "$work/bin"
cat >"$work/bin/xdg-email" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >"$mailed/arguments.txt"
while [ \$# -gt 0 ]; do
  if [ "\$1" = --attach ]; then cp "\$2" "$mailed/"; shift; fi
  shift
done
EOF
chmod +x "$work/bin/xdg-email"
export PATH="$work/bin:$PATH"

start "$layout"
shot 0-start.png
# Mail as AI: Exit, New Window and Print, then it.
open_menu f || fail "the File menu did not open"
xdotool key Up Up Up Up
shot 1-menu.png
xdotool key Return
await_file "$mailed/arguments.txt" "Mail as AI started no mail program"
wait_idle
shot 2-mailed.png
echo "the mail program's arguments:"
cat "$mailed/arguments.txt"
attached="$(grep -A1 -x -- --attach "$mailed/arguments.txt" | tail -1)"
[ "$(basename "$attached")" = letter-o.ai ] || fail "the mail attaches \"$attached\", not letter-o.ai"
ai="$mailed/letter-o.ai"
[ -s "$ai" ] || fail "the attached file was not there when the mail program started"
cp "$ai" "$out/"
head -c 400 "$ai"
echo
head -1 "$ai" | grep -q '^%!PS-Adobe' || fail "the attached file is no PostScript-based Illustrator file"
grep -aq "Adobe Illustrator (TM) 6.0" "$ai" || fail "the attached file names no Illustrator 6 creator"
# The letter's outline: the moves and curves of its two loops.
paths="$(tr -d '\r' <"$ai" | grep -acE '^[-0-9. ]+ [mlcLC]$' || true)"
echo "path operators in the file: $paths"
[ "$paths" -ge 18 ] || fail "the attached file holds no outline of the letter"
[ -z "$(other_window)" ] || fail "the hand-over left a message open"

exit_without_saving
echo "screenshots in $out"
