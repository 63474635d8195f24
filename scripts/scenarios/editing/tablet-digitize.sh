#!/usr/bin/env bash
# A pseudo-terminal stands in for a Summagraphics tablet (a Python helper
# holds its master side and writes the tablet's binary reports), with real
# mouse and keys:
#   1-tools.png     the Tools menu, its Digitize row
#   1-tools-pop.png the Digitize pop-up with the six tablet drivers
#   3-setup.png     Summagraphics chosen: its set-up dialog, the port set to
#                   the pseudo-terminal
#   4-corners.png   Tools > Digitize > Digitize; the corners (0.5, 0.5) and
#                   (16, 16) clicked on the tablet: the page becomes the work
#                   area of 15.5 x 15.5 inches; the loop's start (1, 1) with
#                   its mark
#   5-rubber-line.png button 2 at (15, 2) draws a line, button 3 at (12, 10)
#                   marks an arc's middle with a square; the mouse moves: the
#                   inverted rubber from the last point to the pen
#   6-rubber-arc.png the pen moved to (8, 15), the mouse moves: the rubber
#                   arc bends through the middle point to the pen
#   7-backup.png    button 3 ends the arc, button 2 adds a line to (2, 12),
#                   button 4 takes it back: the info bar asks for the next
#                   point again
#   8-traced.png    the line again, button 1 closes the loop (its last point
#                   moves onto the start); S (start), the triangle (13.2, 10),
#                   (15, 10.5), (14.5, 14) and C (close): the traced shapes,
#                   the tool's status line in the info bar
# Fails when the pop-up, the dialog, the rubber or the outlines do not come.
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

batches = [
    [(0.5, 0.5, 1), (16, 16, 1), (1, 1, 1)],
    [(15, 2, 2), (12, 10, 3)],
    [(8, 15, 1)],
    [(7.9, 14.9, 3), (2, 12, 2), (9, 9, 4)],
    [(2.1, 12.1, 2), (1.2, 1.3, 1)],
    [(13.2, 10, 1), (15, 10.5, 1), (14.5, 14, 1)],
]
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
# The Tools menu's row of the Digitize pop-up, the fourth from the menu's
# end ("Digitize", "Options...", "Switches...", "Node Editing"): the menu stands in two
# columns, and the row is in the second.
digitize_row() {
  local rows count
  row=""
  menu_rows t "$1" >/dev/null
  read -r pw ph px py < <(popup_box "$work/before-menu.png" "$out/$1")
  rows="$(text_rows "$out/$1" $((pw / 2 - 40)) $((ph - 20)) $((px + pw / 2 + 20)) $((py + 10)))"
  count="$(echo "$rows" | wc -l)"
  row="$(echo "$rows" | sed -n "$((count - 3))p")"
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
# The tablet sends batch N of its reports.
tablet() {
  touch "$work/go-$1"
  await_file_made "$work/done-$1"
  wait_idle
}
# The mouse moves over the view: the running arc mode draws its rubber to
# where the pen is.
wiggle() {
  xdotool mousemove 820 520
  sleep 0.3
  xdotool mousemove 800 500
  wait_idle
}
view_changed() { differing "$out/$1" "$out/$2" 1000 600 360 160; }

tablet 0
shot 4-corners.png
tablet 1
wiggle
shot 5-rubber-line.png
rubber="$(view_changed 4-corners.png 5-rubber-line.png)"
echo "view pixels changed by the line, the middle square and the rubber: $rubber"
[ "$rubber" -gt 100 ] || fail "no line, square or rubber was drawn"
tablet 2
wiggle
shot 6-rubber-arc.png
bent="$(view_changed 5-rubber-line.png 6-rubber-arc.png)"
echo "view pixels changed by the rubber's move: $bent"
[ "$bent" -gt 100 ] || fail "the rubber did not follow the pen"
tablet 3
shot 7-backup.png
tablet 4
xdotool key s
wait_idle
tablet 5
xdotool key c
wait_idle
xdotool mousemove 1500 950
wait_idle
shot 8-traced.png
traced="$(differing "$out/4-corners.png" "$out/8-traced.png" 1400 800 100 100)"
echo "view pixels changed by the traced outlines: $traced"
[ "$traced" -gt 100 ] || fail "no outline was traced"
exit_without_saving
echo "screenshots in $out"
