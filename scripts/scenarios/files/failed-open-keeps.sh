#!/usr/bin/env bash
# Damaged layouts opened with File > Open while the shipped sample is open:
# one message each, and the sample stays open as it was:
#   1-sample.png      the sample ("Sample.lm", a copy in the work folder)
#   2-cut-message.png File > Open of a copy of it cut short: the message
#                     that names the file and says it could not be read
#   3-cut-after.png   the message answered: the sample as it was, its name
#                     in the title
#   4-zip-message.png File > Open of a copy whose start was overwritten
#                     (it reads as a zip file): "not a layout file"
#   5-zip-after.png   the message answered: the sample as it was
# Exits non-zero when no message comes, a second one follows, or the sample
# is not shown after it.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

cp "$here/data/layouts/Sample.lm" "$work/Sample.lm"
size="$(stat -c %s "$work/Sample.lm")"
head -c $((size / 8)) "$work/Sample.lm" >"$work/cut.lm"
cp "$work/Sample.lm" "$work/zip.lm"
printf 'PK\003\004' | dd of="$work/zip.lm" bs=1 seek=0 conv=notrunc status=none

start "$work/Sample.lm"
# The pointer out of the view, so that the rulers mark no place in it.
xdotool mousemove 1590 990
shot 1-sample.png
read -r w h x y < <(box_of "$out/1-sample.png" "rgb(255,0,0)")
[ "$w" -gt 10 ] && [ "$h" -gt 10 ] || fail "no red letter on the screen"

# File > Open of the file named, the message answered with Return, and the
# sample checked: its letters' pixels and the window's title.
open_damaged() {
  local file="$1" message_shot="$2" after_shot="$3" box changed title
  file_dialog Open "$work/$file" f o
  box="$(await_window)"
  [ -n "$box" ] || fail "opening $file gave no message"
  echo "message window $box: $(xdotool getwindowname "$box" 2>&1)"
  xdotool mousemove 1590 990
  shot "$message_shot"
  press_in "$box" Return
  wait_idle
  [ -z "$(other_window)" ] || fail "the message of $file was followed by another window"
  xdotool mousemove 1590 990
  shot "$after_shot"
  changed="$(differing "$out/1-sample.png" "$out/$after_shot" "$w" "$h" "$x" "$y")"
  echo "$after_shot: $changed pixels of the letters' area differ from the sample"
  [ "${changed%%.*}" -lt $((w * h / 50)) ] || fail "the sample is not shown after opening $file"
  title="$(xdotool getwindowname "$window")"
  echo "title: $title"
  case "$title" in
    *Sample.lm*) ;;
    *) fail "after opening $file the window no longer names Sample.lm: $title" ;;
  esac
}

open_damaged cut.lm 2-cut-message.png 3-cut-after.png
open_damaged zip.lm 4-zip-message.png 5-zip-after.png
menu f x
wait_end
echo "screenshots in $out"
