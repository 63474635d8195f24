#!/usr/bin/env bash
# A pseudo-terminal stands in for a Summagraphics tablet (a Python helper
# holds its master side and writes the tablet's binary reports), with real
# mouse and keys:
#   1-tools.png     the Tools menu, its Digitize row
#   1-tools-pop.png the Digitize pop-up with the six tablet drivers
#   3-setup.png     Summagraphics chosen: its set-up dialog, the port set to
#                   the pseudo-terminal
#   4-corners.png   Tools > Digitize > Digitize; the corners (0.5, 0.5) and
#                   (16, 16) and the loop's start (1, 1) clicked on the tablet
#   5-traced.png    Z (line mode), the points (15, 2) and (8, 15), C (close):
#                   the traced triangle, the tool's status line in the info bar
# Fails when the pop-up, the dialog or the triangle does not come.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

python3 - "$work" <<'PY' &
import os, pty, sys, time
work = sys.argv[1]
master, slave = pty.openpty()
with open(os.path.join(work, "pty-name.tmp"), "w") as f:
    f.write(os.ttyname(slave))
os.rename(os.path.join(work, "pty-name.tmp"), os.path.join(work, "pty-name"))
os.set_blocking(master, False)

def report(x, y, button):
    # A binary report: status byte, then x and y in thousandths, 7 bits a byte.
    ux, uy = int(round(x * 1000)), int(round(y * 1000))
    return bytes([0x80 | button, ux & 0x7F, (ux >> 7) & 0x7F, uy & 0x7F, (uy >> 7) & 0x7F])

batches = [[(0.5, 0.5, 1), (16, 16, 1), (1, 1, 1)], [(15, 2, 1), (8, 15, 1)]]
deadline = time.time() + 240
for i, batch in enumerate(batches):
    while not os.path.exists(os.path.join(work, "go-%d" % i)):
        if time.time() > deadline:
            sys.exit(1)
        try:
            os.read(master, 1024)  # what the program sends the tablet
        except (BlockingIOError, OSError):
            pass
        time.sleep(0.1)
    for x, y, b in batch:
        os.write(master, report(x, y, b))
        time.sleep(0.8)
    open(os.path.join(work, "done-%d" % i), "w").close()
time.sleep(240)
PY
helper=$!
trap 'kill "$helper" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 1 50); do [ -f "$work/pty-name" ] && break; sleep 0.1; done
tty="$(cat "$work/pty-name")"
echo "tablet on $tty"

await_file_made() {
  for _ in $(seq 1 100); do [ -f "$1" ] && return 0; sleep 0.1; done
  fail "the tablet helper did not write its reports ($1)"
}

start
# The Tools menu's row of the Digitize pop-up, the third from the menu's
# end ("Digitize", "Options...", "Switches..."): the menu stands in two
# columns, and the row is in the second.
digitize_row() {
  local rows count
  row=""
  menu_rows t "$1" >/dev/null
  read -r pw ph px py < <(popup_box "$work/before-menu.png" "$out/$1")
  rows="$(text_rows "$out/$1" $((pw / 2 - 40)) $((ph - 20)) $((px + pw / 2 + 20)) $((py + 10)))"
  count="$(echo "$rows" | wc -l)"
  row="$(echo "$rows" | sed -n "$((count - 2))p")"
}
# Opens Tools > Digitize (the Tools menu shot as NAME, the pop-up as
# NAME-pop.png) and sets its box: mw mh mx my.
open_digitize() {
  digitize_row "$1"
  [ -n "$row" ] || fail "no Digitize row in the Tools menu"
  read -r top bottom left _ <<<"$row"
  # The pop-up opens right of the menu after the hover delay: shot until
  # it shows there.
  right=$((px + pw))
  xdotool mousemove $((left + 10)) $(((top + bottom) / 2))
  convert "$out/$1" -crop "$((1600 - right))x1000+${right}+0" +repage "$work/menu-right.png"
  for _ in 1 2 3 4 5 6; do
    sleep 0.5
    shot "${1%.png}-pop.png" >/dev/null
    convert "$out/${1%.png}-pop.png" -crop "$((1600 - right))x1000+${right}+0" +repage \
      "$work/sub-right.png"
    read -r mw mh mx my < <(changed_box "$work/menu-right.png" "$work/sub-right.png")
    [ "${mh:-0}" -le 60 ] || break
  done
  mx=$((mx + right))
  [ "${mh:-0}" -gt 60 ] || fail "the Digitize pop-up did not open"
}
open_digitize 1-tools.png
sub="$(text_rows "$out/1-tools-pop.png" $((mw - 30)) $((mh - 4)) $((mx + 20)) $((my + 2)))"
# Its rows: Digitize, Tablet Setup..., then the drivers, Summagraphics first.
echo "$sub"
summa="$(echo "$sub" | sed -n 3p)"
[ -n "$summa" ] || fail "no Summagraphics row in the Digitize pop-up"
read -r top bottom left _ <<<"$summa"
xdotool mousemove $((mx + 30)) $(((top + bottom) / 2))
sleep 0.5
xdotool mousemove $((left + 10)) $(((top + bottom) / 2)) click 1
dialog="$(await_window "Summagraphics")"
[ -n "$dialog" ] || fail "the Summagraphics set-up did not open"
# The port box: the pseudo-terminal's path typed over its text.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 200)) $((Y + 90)) click 1
xdotool key ctrl+a
xdotool type --delay 30 "$tty"
shot 3-setup.png
xdotool key Return
await_closed "Summagraphics" "the set-up dialog did not close"
wait_idle

# Tools > Digitize > Digitize (the pop-up's first row).
open_digitize 4-menu.png
first="$(text_rows "$out/4-menu-pop.png" $((mw - 30)) $((mh - 4)) $((mx + 20)) $((my + 2)) | sed -n 1p)"
read -r top bottom left _ <<<"$first"
xdotool mousemove $((mx + 30)) $(((top + bottom) / 2))
sleep 0.5
xdotool mousemove $((left + 10)) $(((top + bottom) / 2)) click 1
wait_idle
xdotool mousemove 800 500
touch "$work/go-0"
await_file_made "$work/done-0"
wait_idle
shot 4-corners.png
xdotool key z
wait_idle
touch "$work/go-1"
await_file_made "$work/done-1"
wait_idle
xdotool key c
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 5-traced.png
traced="$(differing "$out/4-corners.png" "$out/5-traced.png" 1400 800 100 100)"
echo "view pixels changed by the traced triangle: $traced"
[ "$traced" -gt 100 ] || fail "no triangle was traced"
exit_without_saving
echo "screenshots in $out"
