#!/usr/bin/env bash
# Damaged and foreign files opened from the command line give one message
# each, which says what is wrong, and an empty layout:
#   1-header.png   a binary layout whose part count is far beyond the file:
#                  "The layout is damaged: This file's header data is corrupt"
#   2-empty.png    a zero-byte ".kvq": "not a layout file of any known format"
#   3-noise.png    a ".kvq" of random bytes: the same
#   4-after.png    the first one's message answered: no second message
# Exits non-zero when a file gives no message or a second one.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

cp "$here/data/samples/sample.lyt" "$work/damaged.lyt"
printf '\xff\xff\xff\x7f' | dd of="$work/damaged.lyt" bs=1 seek=2 conv=notrunc status=none
: >"$work/empty.kvq"
head -c 4000 /dev/urandom | tr '\000-\010' 'x' >"$work/noise.kvq"
printf 'NOISE' | dd of="$work/noise.kvq" bs=1 seek=0 conv=notrunc status=none

one_message() {
  local name="$1" shot_name="$2"
  start_until=(window_came)
  start "$work/$name"
  shot "$shot_name"
  local boxes
  boxes="$(xdotool search --onlyvisible --name "Lumaform" | grep -vx "$window" | wc -l)"
  [ "$boxes" -eq 1 ] || fail "$name gave $boxes messages at once"
  local box
  box="$(await_window)"
  echo "message window $box: $(xdotool getwindowname "$box" 2>&1)"
  press_in "$box" Return
  wait_idle 30
  [ -z "$(other_window)" ] || fail "$name gave a second message"
}

one_message damaged.lyt 1-header.png
shot 4-after.png
menu f x
wait_end
one_message empty.kvq 2-empty.png
[ ! -s "$work/empty.kvq" ] || fail "opening the empty file wrote into it"
menu f x
wait_end
one_message noise.kvq 3-noise.png
menu f x
wait_end
echo "screenshots in $out"
