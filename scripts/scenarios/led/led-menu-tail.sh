#!/usr/bin/env bash
# The LED menu's rows after "Update LED Database", with real mouse and keys,
# on a copy of the shipped sample with its L selected:
#   1-recreate.png  LED > Recreate as Beziers > Recreate as Beziers - Tight:
#                   the report "Cleaning complete." with the counts of
#                   vectors before and after
#   2-presets.png   LED > Mounting Hole Presets...: the "Mounting Holes"
#                   dialog
#   3-notes.png     LED > Update LED Notes: the layout as it was, no
#                   message
# Fails when the report or the dialog does not come, when the report does
# not read as the cleaning's, or when Update LED Notes shows a message.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
layout="$work/Sample.lm"
cp "$here/data/layouts/Sample.lm" "$layout"
start "$layout"
shot 0-opened.png
find_l "$out/0-opened.png"
xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
wait_idle

# Recreate as Beziers, the pop-up fourth from the menu's end (before
# "LED Setup", "Single-Tube Neon" and "Automatic Neon"), its first row.
menu l Up Up Up Up Right Return
read_message 1-recreate.png "Recreate as Beziers - Tight reported nothing"
report="$message"
echo "the report: $said"
grep -q "Cleaning complete" <<<"$said" || fail "the report does not read \"Cleaning complete.\""
grep -q "original vectors" <<<"$said" || fail "the report gives no count of the original vectors"
press_in "$report" Return
await_closed "Lumaform" "the report did not close"

# Mounting Hole Presets..., the row above the pop-up.
menu l Up Up Up Up Up Return
dialog="$(await_window "^Mounting Holes$")"
[ -n "$dialog" ] || fail "LED > Mounting Hole Presets... opened no dialog"
sleep 0.5
shot 2-presets.png
press_in "$dialog" Escape
await_closed "^Mounting Holes$" "the Mounting Holes dialog did not close"

# Update LED Notes, the row above it: the notes of the layout brought up
# to date without a word.
menu l Up Up Up Up Up Up Return
sleep 1
park_shot 3-notes.png
[ -z "$(other_window)" ] || fail "Update LED Notes showed a message"
exit_without_saving
echo "screenshots in $out"
