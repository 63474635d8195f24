# Shared steps of the screenshot scenarios, sourced by each scenario under
# the virtual X server that scripts/screenshot.sh starts. Sets up a fresh
# data folder and home in a temporary folder "$work" (removed at exit, the
# program killed if it still runs) and offers the steps below. "$out" is the
# scenario's screenshot folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${LUMAFORM_BUILD_DIR:-$here/build}"
out="${LUMAFORM_SCENARIO_OUT:-$build/screenshots/$(basename "$0" .sh)}"
mkdir -p "$out"

work="$(mktemp -d)"
pid=""
xserver=""
window=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export LUMAFORM_DATA="$work/data"
export HOME="$work/home"
mkdir -p "$LUMAFORM_DATA" "$HOME"

# A scenario fails in one of two ways, told apart by its exit code: a wait
# that ran out (a window, a menu, a picture or the program's rest that did
# not come in time, which a busy machine explains) ends it with
# $wait_ran_out_code, and scripts/screenshot.sh runs it again; any other
# failure, a check of what the user sees made once the picture settled,
# ends it with 1 and is not run again.
wait_ran_out_code=75
# Notes that a wait of a kind (the first argument: idle, window, menu,
# picture, box, clipboard, file, end) ran out, and what did not come: a failure
# before a wait of that kind ends in time counts as the wait's.
wait_ran_out() {
  local kind="$1"
  shift
  echo "$*" >"$work/wait-ran-out.$kind"
}
# Notes that a wait of the kind given ended in time.
wait_ended() {
  rm -f "$work/wait-ran-out.$1"
}
# Ends the scenario with a message and a screenshot of the screen; with
# the exit code of a wait that ran out when the last wait did.
fail() {
  echo "$(basename "$0"): $*" >&2
  import -window root "$out/failed.png" 2>/dev/null || true
  echo "the screen at the failure: $out/failed.png" >&2
  if [ -f "$work/run.log" ]; then
    echo "the program's output:" >&2
    tail -n 40 "$work/run.log" >&2
  fi
  if compgen -G "$work/wait-ran-out.*" >/dev/null; then
    echo "(after a wait that ran out: $(cat "$work"/wait-ran-out.* | tr '\n' ' '))" >&2
    exit "$wait_ran_out_code"
  fi
  exit 1
}
# Ends the scenario as a wait of the kind given first that ran out, with
# the message after it.
fail_wait() {
  wait_ran_out "$@"
  shift
  fail "$@"
}
# A step waits for what its event brings (the program's rest, a window, a
# pop-up, a picture, a file), never for a fixed time: a slow machine then
# waits longer only where it must. The short sleeps that stay (a tenth to
# half a second) are a gesture's own timing, as a hand makes it: between a
# press, the moves of a drag and the release, a pause on a menu row whose
# pop-up opens after the menu's hover delay, a move that a tool must see
# before the click that follows, or between the polls of a wait.
# The CPU time (clock ticks) a process has used so far, or "gone".
cpu_ticks() {
  awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo gone
}
# Waits until the program and the X server have both used no CPU time for
# three samples in a row, a tenth of a second apart, up to the bound given
# (seconds, default 15): an event sent before is handled and drawn by then.
# On a busy machine a program may take seconds to handle a key or a click,
# and a screenshot or the next event sent earlier would come too soon.
wait_idle() {
  local bound="${1:-15}" last="" now quiet=0 end
  end=$((SECONDS + bound))
  if [ -z "$pid" ]; then
    sleep 1
    return 0
  fi
  while [ "$SECONDS" -lt "$end" ]; do
    now="$(cpu_ticks "$pid") $(cpu_ticks "${xserver:-0}")"
    if [ "$now" = "$last" ]; then
      quiet=$((quiet + 1))
      if [ "$quiet" -ge 3 ]; then
        wait_ended idle
        return 0
      fi
    else
      quiet=0
    fi
    last="$now"
    sleep 0.1
  done
  echo "(the program was still busy after $bound s)" >&2
  wait_ran_out idle "the program's rest ($bound s)"
}
# A screenshot of the whole screen into "$out/NAME", once the program has
# come to rest (at least half a second after the event before it).
shot() {
  wait_idle
  import -window root "$out/$1"
  echo "$out/$1"
}
# Takes the shot, and again up to four times while the check (the command
# after the name) fails: a busy machine may redraw late. The caller tests
# the check's result again after; a check still false counts as a wait
# that ran out.
shot_until() {
  local name="$1"
  shift
  for _ in 1 2 3 4 5; do
    shot "$name"
    if "$@"; then
      wait_ended picture
      return 0
    fi
  done
  wait_ran_out picture "a picture that passes $* ($name)"
  return 0
}
# Takes the shot, and again while the check (the command after the name)
# fails, up to the bound given first (seconds): for what a timer of the
# program draws after a delay of its own, while the program rests. The
# caller tests the check's result again after; a check still false counts
# as a wait that ran out.
shot_within() {
  local bound="$1" name="$2" end
  shift 2
  end=$((SECONDS + bound))
  while :; do
    shot "$name" >/dev/null
    if "$@"; then
      wait_ended picture
      return 0
    fi
    [ "$SECONDS" -lt "$end" ] || break
    sleep 0.2
  done
  wait_ran_out picture "a picture that passes $* ($name, $bound s)"
  return 0
}
# The command that the program is started under (words of an array; empty
# starts it directly): it ends by running the program in its own process
# (exec), so that $pid is the program's.
launcher=()
# A check (words of an array) that start waits for instead of the file's
# name in the title, for a file the program opens without naming it there
# (a crash backup opens untitled): start then polls it up to the same ten
# seconds. Set before start; start clears it.
start_until=()
# Starts the program (on the layout given, else with none named) and waits
# for its main window, placed at 0,0 and sized to the screen.
# Each start but one that sets keep_active_store=1 first finds no layout
# that an earlier run of the scenario left in the active store (a run
# ended with kill -9 leaves one), so it asks no recovery question.
keep_active_store=0
start() {
  [ "$keep_active_store" = 1 ] || rm -rf "$LUMAFORM_DATA/ActiveStore"
  keep_active_store=0
  if [ $# -gt 0 ]; then
    "${launcher[@]}" "$build/lumaform" "$@" >"$work/run.log" 2>&1 &
  else
    "${launcher[@]}" "$build/lumaform" >"$work/run.log" 2>&1 &
  fi
  pid=$!
  # The virtual X server of this scenario, whose work wait_idle also waits
  # for (xvfb-run starts it as "Xvfb :N ...").
  xserver="$(pgrep -f "^Xvfb ${DISPLAY}( |\$)" | head -1 || true)"
  # A window that goes away while the search walks the window tree (the
  # program's first windows come and go as it starts) fails the search:
  # it is tried again.
  window=""
  for _ in 1 2 3 4 5; do
    window="$(timeout 120 xdotool search --sync --onlyvisible --name "Lumaform" 2>/dev/null |
      head -1)" || window=""
    [ -n "$window" ] && xdotool getwindowname "$window" >/dev/null 2>&1 && break
    window=""
    sleep 0.5
  done
  [ -n "$window" ] || fail_wait window "no main window (see the program's output above)"
  xdotool windowmove "$window" 0 0 windowsize "$window" 1600 1000
  # The layout is opened after the window shows, once the program's
  # start-up timer has run (the program rests meanwhile, so its rest alone
  # does not tell), and its name then comes into the title ("Sample.lm -
  # Lumaform 7.1"; without a layout "(Untitled) - Lumaform 7.1"). A file
  # that does not open as a document (a message instead, or a window of
  # its own) leaves the title as it was: after ten seconds the scenario
  # goes on and sees what came.
  local named="" title="" came=0
  [ $# -eq 0 ] || named="$(basename "$1")"
  for _ in $(seq 1 50); do
    if [ ${#start_until[@]} -gt 0 ]; then
      "${start_until[@]}" && { came=1; break; }
      sleep 0.2
      continue
    fi
    title="$(xdotool getwindowname "$window" 2>/dev/null || true)"
    if [ -n "$named" ]; then
      case "$title" in "$named - "*) came=1; break ;; esac
    else
      case "$title" in *" - "*) came=1; break ;; esac
    fi
    sleep 0.2
  done
  # A start that waited the whole ten seconds says so: such a scenario
  # names what it waits for instead (start_until).
  [ "$came" = 1 ] || echo "start: waited 10 s and the title never read \"${named:-<name> - }\" (it reads \"$title\")" >&2
  start_until=()
  wait_idle 60
  xdotool windowfocus --sync "$window" || true
}
# A stand-in for the desktop's browser: an "xdg-open" first on the path
# that writes each address it is asked to open into "$opened", one a line.
fake_browser() {
  opened="$work/opened.txt"
  : >"$opened"
  mkdir -p "$work/bin"
  cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
echo "\$1" >>"$opened"
EOF
  chmod +x "$work/bin/xdg-open"
  export PATH="$work/bin:$PATH"
}
# Waits for the program to end after it was asked to.
wait_end() {
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || {
      pid=""
      return 0
    }
    sleep 0.2
  done
  fail_wait end "the program did not end"
}
# Presses the "+" of the "PS" pane at "X Y" and answers Yes to the
# question about the TrueType statistics mode that a layout with the mode
# off asks: the new supply then follows the mouse until a click drops it.
add_supply_from_pane() {
  xdotool mousemove "$1" "$2" click 1
  wait_idle
  local question
  question="$(other_window)"
  if [ -n "$question" ]; then
    xdotool key --window "$question" alt+y
    wait_idle
  fi
}
# The first visible window named "Lumaform" other than the main window (a
# dialog or a message box), or nothing.
other_window() {
  xdotool search --onlyvisible --name "${1:-Lumaform}" | grep -vx "$window" | head -1 || true
}
# Succeeds once a window other than the main one shows (of the given name,
# "Lumaform" without one): what start waits for when the file it is handed
# opens a message or a dialog instead of a document (start_until).
window_came() {
  [ -n "$(other_window "$@")" ]
}
# The bounding box "W H X Y" of the screen pixels of one colour.
box_of() {
  convert "$1" -fuzz 8% -fill black +opaque "$2" -fill white -opaque "$2" -format "%@\n" info: |
    sed 's/[x+]/ /g'
}
# The bounding box "W H X Y" (screen pixels) of the pixels of one colour
# inside the view (1300 x 790 from 70, 130: below the bars, whose pictures
# hold colours of their own) of a screenshot. A third argument moves the
# view's top from y 130 (its foot stays at y 920).
view_box_of() {
  local w h x y top="${3:-130}"
  convert "$1" -crop "1300x$((920 - top))+70+$top" +repage "$work/view.png"
  read -r w h x y < <(box_of "$work/view.png" "$2")
  echo "$w $h $((x + 70)) $((y + top))"
}
# Pixels that differ between two screenshots inside a box "W H X Y".
differing() {
  local crop="$3x$4+$5+$6"
  convert "$1" -crop "$crop" +repage "$work/a.png"
  convert "$2" -crop "$crop" +repage "$work/b.png"
  compare -metric AE -fuzz 4% "$work/a.png" "$work/b.png" null: 2>&1 || true
}
# The pixels dark (below the threshold $4, a percentage, in every channel)
# on the screenshot $2 that were light on the screenshot $1, inside the
# crop $3 ("WxH+X+Y"), white on black into $5.
new_dark_pixels() {
  local shot
  for shot in before after; do
    convert "$([ "$shot" = before ] && echo "$1" || echo "$2")" -crop "$3" +repage -separate \
      -evaluate-sequence max -threshold "$4%" -negate "$work/dark-$shot.png"
  done
  convert "$work/dark-after.png" \( "$work/dark-before.png" -negate \) -compose Multiply -composite \
    "$5"
}
# The number of visible windows (a menu that opens adds one).
visible_windows() {
  xdotool search --onlyvisible --name '' 2>/dev/null | wc -l
}
# Waits up to five seconds for more visible windows than the number given
# (a pop-up menu or a dialog that opens), then for the program's rest;
# false when none came.
await_more_windows() {
  for _ in $(seq 1 50); do
    if [ "$(visible_windows)" -gt "$1" ]; then
      wait_ended window
      wait_idle
      return 0
    fi
    sleep 0.1
  done
  wait_ran_out window "a pop-up or a window more than $1"
  return 1
}
# Waits up to five seconds until no more windows are visible than the
# number given (a tooltip or a pop-up that goes on a timer of its own),
# then for the program's rest; false when they stay.
await_fewer_windows() {
  for _ in $(seq 1 50); do
    if [ "$(visible_windows)" -le "$1" ]; then
      wait_ended window
      wait_idle
      return 0
    fi
    sleep 0.1
  done
  wait_ran_out window "no more than $1 windows"
  return 1
}
# Opens a menu by its mnemonic and chooses an item by the keys after it
# (its own mnemonic, or arrows and Return). The keys wait until the pop-up
# shows (up to five seconds): a key sent before it is lost on a busy
# machine.
menu() {
  local open
  open_menu "$1" || true
  shift
  sleep 0.3
  open="$(visible_windows)"
  # The open pop-up holds the keyboard, so the keys go to whatever has it.
  # Keys sent to the main window by name would follow the focus: a key that
  # opens a dialog would be pressed in the main window and released by a
  # synthetic event, so the X server would see it held and repeat it into
  # the dialog.
  xdotool key "$@"
  # The chosen item closes the pop-up, then its command runs: waited for
  # up to a second (a dialog that opens in the pop-up's place may keep the
  # count of windows), then for the program's rest.
  for _ in $(seq 1 10); do
    [ "$(visible_windows)" -ge "$open" ] || break
    sleep 0.1
  done
  wait_idle
}
# Opens a top-level menu by its mnemonic and waits up to five seconds for
# its pop-up. A key that a menu bar left active took, or that a busy
# machine lost, is sent again after two Escapes (the pop-up, then the
# bar), up to three times; false when no pop-up came. With a second
# argument "keyboard" Alt and the letter are pressed as a user presses them,
# into whatever has the keyboard, rather than sent to the main window, and
# Alt is let go once the pop-up shows, so that the pop-up sees its release.
open_menu() {
  local before
  before="$(visible_windows)"
  for _ in 1 2 3; do
    if [ "${2:-}" = keyboard ]; then
      xdotool keydown alt key "$1"
    else
      xdotool key --window "$window" "alt+$1"
    fi
    for _ in $(seq 1 50); do
      if [ "$(visible_windows)" -gt "$before" ]; then
        [ "${2:-}" != keyboard ] || xdotool keyup alt
        wait_ended menu
        return 0
      fi
      sleep 0.1
    done
    [ "${2:-}" != keyboard ] || xdotool keyup alt
    xdotool key --window "$window" Escape
    sleep 0.5
    xdotool key --window "$window" Escape
    sleep 1
  done
  wait_ran_out menu "the pop-up of the menu $1"
  return 1
}
# Another window of the program by its title (as other_window), waited for
# up to ten seconds; empty when none came.
await_window() {
  local found=""
  for _ in $(seq 1 20); do
    found="$(other_window "$@")"
    [ -n "$found" ] && break
    sleep 0.5
  done
  if [ -n "$found" ]; then wait_ended window; else wait_ran_out window "a window \"$*\""; fi
  echo "$found"
}
# Another window of the program by its title, watched for from before the
# step that opens it, for a window that may show for less than a poll of
# await_window (a short job's progress dialog): run in the background, it
# looks every 20 ms for ten seconds and, once it shows, writes a picture of
# the screen to the second argument and the window to the third.
catch_window() {
  local found=""
  for _ in $(seq 1 500); do
    found="$(other_window "$1")"
    if [ -n "$found" ]; then
      import -window root "$2"
      echo "$found" >"$3"
      return 0
    fi
    sleep 0.02
  done
  return 1
}
# Waits up to ten seconds for the program's window of that title to go;
# fails with the message given when it stays.
await_closed() {
  for _ in $(seq 1 20); do
    if [ -z "$(other_window "$1")" ]; then
      wait_ended window
      return 0
    fi
    sleep 0.5
  done
  fail_wait window "$2"
}
# A click at "X Y" inside a window whose top-left corner is at the first
# two arguments, then the program idle.
click_in_window() {
  xdotool mousemove $(($1 + $3)) $(($2 + $4)) click 1
  wait_idle
}
# View > Toolbox Icons > the high-colour icon editor (the submenu opens
# with its first item highlighted: the editor is two steps down): sets
# editor to its window; fails when it does not open.
open_icon_editor() {
  open_menu v || fail "the View menu did not open"
  local open
  open="$(visible_windows)"
  xdotool key i
  await_more_windows "$open" || fail "the Toolbox Icons submenu did not open"
  # (a key each, as a user presses them: the submenu moves its highlight
  # on each before the next comes)
  xdotool key Down
  sleep 0.2
  xdotool key Down
  sleep 0.2
  xdotool key Return
  wait_idle
  editor="$(await_window "^High Color Toolbox Editor$")"
  [ -n "$editor" ] || fail "the icon editor did not open"
}
# Tools > Options: waits for the sheet "Options", sets sheet to its window
# and sx, sy, sw and sh to its place and size; fails when it does not come.
open_options_sheet() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  menu t o
  sheet="$(await_window "Options")"
  [ -n "$sheet" ] || fail "no sheet \"Options\""
  eval "$(xdotool getwindowgeometry --shell "$sheet")"
  sx=$X
  sy=$Y
  sw=$WIDTH
  sh=$HEIGHT
}
# Types lines into Tools | Enter Text, closes the dialog (Return adds each
# line, Return on the empty box closes it) and puts the text, which follows
# the mouse, down with a click 20 pixels right of and below "X Y" of the
# main window: "enter_text_lines X Y LINE...". "enter_text_line LINE X Y
# [NAME]" does it for one line, the dialog shot under NAME with the line
# typed when a name is given.
place_text_lines() {
  local name="$1" x="$2" y="$3" dialog line
  shift 3
  menu t t
  dialog="$(await_window "Enter Text")"
  [ -n "$dialog" ] || fail "Tools | Enter Text opened no dialog"
  wait_idle
  for line in "$@"; do
    xdotool type --delay 80 "$line"
    wait_idle
    [ -z "$name" ] || shot "$name"
    press_in "$dialog" Return
    wait_idle
  done
  press_in "$dialog" Return
  await_closed "Enter Text" "the Enter Text dialog did not close"
  # The text follows the mouse from its first move: a move, a pause while
  # it comes under the pointer, then the click.
  xdotool mousemove --window "$window" "$x" "$y"
  wait_idle
  xdotool mousemove --window "$window" $((x + 20)) $((y + 20)) click 1
  wait_idle
}
enter_text_line() { place_text_lines "${4:-}" "$2" "$3" "$1"; }
enter_text_lines() {
  local x="$1" y="$2"
  shift 2
  place_text_lines "" "$x" "$y" "$@"
}
# A file dialog opened by the menu keys given after its title and the
# path: the path typed into its name box, Return pressed, the dialog gone.
# Fails when no dialog of that title comes, or when it stays open.
file_dialog() {
  local title="$1" path="$2" dialog
  shift 2
  menu "$@"
  dialog="$(await_window "$title")"
  [ -n "$dialog" ] || fail "the menu keys $* opened no dialog \"$title\""
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$path"
  xdotool key Return
  await_closed "$title" "the $title dialog stayed open"
}
# Puts the file on the X clipboard as another program's enhanced metafile
# ("image/x-emf"), served by xclip until the scenario ends.
metafile_on_clipboard() {
  xclip -quiet -selection clipboard -t image/x-emf -i "$1" >/dev/null 2>&1 &
  clip=$!
  trap 'kill "$clip" 2>/dev/null || true; cleanup' EXIT
  for _ in $(seq 1 50); do
    case " $(timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null | tr "\n" " ") " in
      *" image/x-emf "*) return 0 ;;
    esac
    sleep 0.1
  done
}
# Asks for the clipboard's targets until they offer the type given, up to
# ten seconds (a busy program may take the clipboard late); the targets
# seen end up in $targets.
await_clipboard_type() {
  targets=""
  for _ in $(seq 1 20); do
    sleep 0.5
    targets="$(timeout 10 xclip -selection clipboard -t TARGETS -o 2>&1 | tr "\n" " " || true)"
    case " $targets " in *" $1 "*)
      wait_ended clipboard
      break
      ;;
    esac
  done
  case " $targets " in *" $1 "*) ;; *) wait_ran_out clipboard "the clipboard type $1" ;; esac
  echo "clipboard targets: $targets"
}
# The box "W H X Y" of the red (of the sample's letters) in a picture.
red_box() {
  convert "$1" -fx "(r>0.7&&g<0.35&&b<0.35)?1:0" -format "%@\n" info: | sed 's/[x+]/ /g'
}
# Compares the red letters of a picture (the file given) with those of the
# view ("$work/view.png", their box in $vw $vh $vx $vy): the picture's
# letters are brought to the view's size, both side by side go to
# "$out/NAME" (the third argument), and the scenario fails, with the
# second argument naming the picture, unless they keep their proportions
# and their red masks differ by a normalised RMSE below 0.15.
red_letters_match_view() {
  local picture="$1" what="$2" ew eh ex ey ratio_view ratio_picture error
  read -r ew eh ex ey <<<"$(red_box "$picture")"
  [ "${ew:-0}" -gt 20 ] || fail "$what shows no red letters"
  convert "$picture" -crop "${ew}x${eh}+${ex}+${ey}" +repage -resize "${vw}x${vh}!" \
    "$work/picture-letters.png"
  convert "$work/view.png" -crop "${vw}x${vh}+${vx}+${vy}" +repage "$work/view-letters.png"
  convert "$work/view-letters.png" "$work/picture-letters.png" +append "$out/$3"
  ratio_view="$(echo "scale=3; $vw / $vh" | bc)"
  ratio_picture="$(echo "scale=3; $ew / $eh" | bc)"
  echo "letters' proportions: view $ratio_view, $what $ratio_picture"
  [ "$(echo "d = $ratio_view - $ratio_picture; d < 0.05 && d > -0.05" | bc)" -eq 1 ] ||
    fail "the letters of $what have other proportions than the view's"
  # The letters' shapes: their red as a mask in each (the view draws the
  # layers' other graphics behind them).
  for f in view-letters picture-letters; do
    convert "$work/$f.png" -fx "(r>0.7&&g<0.35&&b<0.35)?1:0" "$work/$f-mask.png"
  done
  error="$({ compare -metric RMSE "$work/view-letters-mask.png" \
    "$work/picture-letters-mask.png" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/')"
  echo "normalised RMSE between the view's letters and those of $what: $error"
  [ "$(echo "$error < 0.15" | bc)" -eq 1 ] || fail "$what does not match the view"
}
# Ctrl+V, then the mouse to "X Y" by way of a point 10 pixels left of and
# 20 above it (what is being placed follows moves), and a shot under the
# name given.
paste_then_move() {
  xdotool key --window "$window" ctrl+v
  wait_idle
  xdotool mousemove $(($1 - 10)) $(($2 - 20))
  sleep 0.5
  xdotool mousemove "$1" "$2"
  shot "$3"
}
# Gives the window (a dialog or a message box) the keyboard focus and
# presses the keys in it.
press_in() {
  local target="$1"
  shift
  xdotool windowfocus --sync "$target" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
}
# The bounding box "W H X Y" of the pixels that differ between two
# screenshots (a small fuzz allowed); "0 0 0 0" when none differ.
changed_box() {
  compare -fuzz 4% "$1" "$2" -compose src -highlight-color white -lowlight-color black \
    "$work/changed.png" 2>/dev/null || true
  local box
  box="$(convert "$work/changed.png" -format "%@\n" info: | sed 's/[x+]/ /g')"
  if [ "$(convert "$work/changed.png" -format "%[fx:maxima]" info:)" = "0" ]; then
    echo "0 0 0 0"
  else
    echo "$box"
  fi
}
# The pixels of a box "W H X Y" of a screenshot that differ (a small fuzz
# allowed) from a kept picture of that box. With LUMAFORM_KEEP_PICTURES=1
# a picture that is not kept yet is kept from this box.
differs_from_kept() {
  local shot="$1" kept="$2" crop="$3x$4+$5+$6"
  convert "$shot" -crop "$crop" +repage "$work/box.png"
  if [ "${LUMAFORM_KEEP_PICTURES:-0}" = 1 ] && [ ! -f "$kept" ]; then
    cp "$work/box.png" "$kept"
  fi
  [ -f "$kept" ] || fail "no kept picture $kept"
  compare -metric AE -fuzz 4% "$work/box.png" "$kept" null: 2>&1 | cut -d' ' -f1 || true
}
# Fails unless the whole of the shot differs from the kept picture (of the
# same size) in at most the pixels given, once the fuzz of
# differs_from_kept is allowed.
expect_like_kept() {
  local shot="$1" kept="$2" most="$3" w h pixels
  read -r w h < <(identify -format "%w %h\n" "$shot")
  pixels="$(differs_from_kept "$shot" "$kept" "$w" "$h" 0 0)"
  echo "pixels of $(basename "$shot") that differ from the kept picture: $pixels"
  [ "$pixels" -le "$most" ] 2>/dev/null ||
    fail "$(basename "$shot") differs from the kept picture $kept ($pixels pixels)"
}
# A drag with the left button: presses at "X Y", moves the pointer through
# the points after it (x y pairs) and releases at the last one.
drag_path() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  shift 2
  while [ $# -gt 1 ]; do
    xdotool mousemove "$1" "$2"
    sleep 0.15
    shift 2
  done
  sleep 0.3
  xdotool mouseup 1
  wait_idle
}
# The number of screen pixels of one colour inside a box "W H X Y" (all of
# the screenshot when no box is given).
count_of() {
  local crop=""
  [ $# -gt 2 ] && crop="-crop $3x$4+$5+$6 +repage"
  # shellcheck disable=SC2086
  convert "$1" $crop -fuzz 8% -fill black +opaque "$2" -fill white -opaque "$2" \
    -format "%[fx:round(mean*w*h)]" info:
}
# The LED marks of the placed modules' drawings (the squares in the module
# colour, RGB 0 80 255) inside a box "W H X Y" of a screenshot: "N L R",
# how many separate marks there are and the left edges of the leftmost and
# the rightmost ("0 0 0" for none).
led_marks() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -fuzz 10% -fill black +opaque "rgb(0,80,255)" \
    -fill white -opaque "rgb(0,80,255)" -define connected-components:verbose=true \
    -connected-components 8 null: |
    awk '/srgb\(255,255,255\)|gray\(255\)/ {
        split($2, b, "[x+]"); x = b[3] + 0
        if (!n || x < l) l = x
        if (!n || x > r) r = x
        n++
      }
      END { print n + 0, l + 0, r + 0 }'
}
# Pixels inside a box "W H X Y" where one screenshot shows an LED mark
# (as led_marks finds them) and the other does not: 0 when both show the
# same marks at the same places.
led_marks_differing() {
  local crop="$3x$4+$5+$6" f
  for f in 1 2; do
    convert "${!f}" -crop "$crop" +repage -fuzz 10% -fill black +opaque "rgb(0,80,255)" \
      -fill white -opaque "rgb(0,80,255)" "$work/marks-$f.png"
  done
  compare -metric AE "$work/marks-1.png" "$work/marks-2.png" null: 2>&1 | cut -d' ' -f1 || true
}
# The box "W H X Y" of the selection marks that one screenshot shows and the
# other does not, inside the view: the changed pixels without the thin lines
# (the origin mark's cross hairs), that is the handles' squares. "0 0 0 0"
# when there are none. A third argument moves the view's top edge down from
# y 70 (a property bar shown above the view moves it, and the info bar with
# it, to about y 130).
marks_box() {
  local top="${3:-70}"
  compare -fuzz 4% "$1" "$2" -compose src -highlight-color white -lowlight-color black \
    "$work/changed.png" 2>/dev/null || true
  convert "$work/changed.png" -crop "1300x$((920 - top))+70+${top}" +repage \
    -morphology Erode Square:1 "$work/marks.png"
  if [ "$(convert "$work/marks.png" -format "%[fx:maxima]" info:)" = "0" ]; then
    echo "0 0 0 0"
  else
    local w h x y
    read -r w h x y < <(convert "$work/marks.png" -format "%@\n" info: | sed 's/[x+]/ /g')
    echo "$w $h $((x + 70)) $((y + top))"
  fi
}
# The L's stem of the shipped sample, half-way up: the first red pixel of
# the letters' middle row in the view of the screenshot given. Sets w, h, x
# and y (the red letters' box) and row (view pixels), and hit (the stem's
# column from x); the stem is at screen (70 + x + hit, 70 + row).
find_l() {
  convert "$1" -crop 1300x850+70+70 +repage "$work/view.png"
  read -r w h x y < <(box_of "$work/view.png" "rgb(255,0,0)")
  [ "$w" -gt 10 ] || fail "no red letter on the screen"
  row=$((y + h / 2))
  hit="$(convert "$work/view.png" -crop "${w}x1+${x}+${row}" txt:- |
    awk -F'[,: ]+' '!found && /#F[C-F]0[0-3]0[0-3]/ {print $1; found = 1}')"
  [ -n "$hit" ] || fail "no red pixel on the letters' middle row"
}
# A copy of the shipped "Sample.lm" opened (0-opened.png), its L clicked
# and moved right with the arrow key: sets before, the L's x before the
# move (find_l's variables are those of the opened layout).
open_sample_and_nudge_l() {
  layout="$work/Sample.lm"
  cp "$here/data/layouts/Sample.lm" "$layout"
  start "$layout"
  shot 0-opened.png
  find_l "$out/0-opened.png"
  before=$x
  xdotool mousemove $((70 + x + hit + 8)) $((70 + row)) click 1
  wait_idle
  for _ in 1 2 3 4 5 6 7 8; do
    xdotool key Right
    sleep 0.2
  done
}
# Starts the program again in the same data folder, keeping the active
# store the run before left, waits for "Recover unsaved layout data?",
# takes the screenshot $2 of it when one is named, answers Yes and waits
# until the question has gone; fails with $1 when no question comes.
restart_and_recover() {
  keep_active_store=1
  start
  local question
  question="$(await_window)"
  [ -n "$question" ] || fail_wait box "$1"
  [ -z "${2:-}" ] || shot "$2"
  xdotool key --window "$question" alt+y
  await_closed "" "the recovery question stays after Yes"
}
# The letters of 2-restored.png compared with those of 1-moved.png and
# 0-opened.png, each within the letters' own box (the box of the palette's
# red in the view's band below the red swatch), scaled to one size: a start
# after a crash lays out its bars as the run before left them, so the view
# has another size and zoom. Fails when the restored letters are not those
# moved before the kill.
expect_restored_letters() {
  local name unmoved changed
  for name in 0-opened:opened 1-moved:moved 2-restored:restored; do
    local w h x y
    convert "$out/${name%%:*}.png" -crop 1300x600+70+300 +repage "$work/band.png"
    read -r w h x y < <(box_of "$work/band.png" "rgb(255,0,0)")
    convert "$work/band.png" -crop "${w}x${h}+${x}+${y}" +repage -resize '400x160!' "$work/${name#*:}.png"
  done
  unmoved="$(compare -metric AE -fuzz 15% "$work/opened.png" "$work/moved.png" null: 2>&1 || true)"
  changed="$(compare -metric AE -fuzz 15% "$work/moved.png" "$work/restored.png" null: 2>&1 || true)"
  echo "letters differing from the picture before the kill: $changed (the unmoved L: $unmoved)"
  [ "${changed%.*}" -lt 1500 ] && [ "${unmoved%.*}" -gt $((3 * ${changed%.*})) ] ||
    fail "the restored letters differ from those before the kill ($changed pixels, the unmoved L $unmoved)"
}
# A fingerprint of the view now (a hash of its pixels as a raw dump; the
# box "W H X Y" given, else the view of the main window as marks_box crops
# it): the bars around it, the info bar's figures among them, do not count.
screen_hash() {
  local w="${1:-1300}" h="${2:-850}" x="${3:-70}" y="${4:-70}"
  import -window root -crop "${w}x${h}+${x}+${y}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
# Waits until the box "W H X Y" of the screen no longer shows the
# fingerprint given (screen_hash of that box taken before the event that
# changes it: a box's focus frame, a figure typed or computed), up to the
# bound (seconds, default 20); fails with the message given after it.
await_box_change() {
  local old="$1" what="$2" w="$3" h="$4" x="$5" y="$6" bound="${7:-20}" end
  end=$((SECONDS + bound))
  while [ "$(screen_hash "$w" "$h" "$x" "$y")" = "$old" ]; do
    [ "$SECONDS" -lt "$end" ] || fail_wait box "$what"
    sleep 0.2
  done
  wait_ended box
}
# Waits until the box "W H X Y" of the screen no longer shows the
# fingerprint given (as await_box_change), then until it holds still (the
# same fingerprint on two looks a fifth of a second apart) and the program
# rests: for what a timer of the program draws while the program otherwise
# rests (a pop-up that slides out after a hover delay, a list that follows
# the typing after a pause, a contour rebuilt after a delay), which its
# rest alone does not show. Fails with the message given after the bound
# (seconds, default 20) for each of the two waits.
await_box_settled() {
  local old="$1" what="$2" w="$3" h="$4" x="$5" y="$6" bound="${7:-20}" end last now
  await_box_change "$old" "$what" "$w" "$h" "$x" "$y" "$bound"
  end=$((SECONDS + bound))
  last="$(screen_hash "$w" "$h" "$x" "$y")"
  while :; do
    sleep 0.2
    now="$(screen_hash "$w" "$h" "$x" "$y")"
    [ "$now" != "$last" ] || break
    [ "$SECONDS" -lt "$end" ] || fail_wait box "$what (still changing after $bound s)"
    last="$now"
  done
  wait_idle
}
# Waits until the view stops changing after an event sent at the time given
# (milliseconds since the epoch, `date +%s%3N`) and shows something other
# than the fingerprint given: the same picture on three screenshots in a
# row. Prints the milliseconds from the event to the first screenshot of
# that picture (so the figure includes up to one screenshot's own time), or
# fails when the view still changes, or still shows the old picture, after
# the bound (seconds, default 20).
settle_ms() {
  local sent="$1" old="$2" bound="${3:-20}" last="" now hash seen=0 same=0
  while :; do
    now="$(date +%s%3N)"
    hash="$(screen_hash)"
    if [ "$hash" = "$last" ]; then
      same=$((same + 1))
    else
      same=0
      seen="$now"
    fi
    last="$hash"
    if [ "$same" -ge 2 ] && [ "$hash" != "$old" ]; then
      echo $((seen - sent))
      return 0
    fi
    [ $((now - sent)) -lt $((bound * 1000)) ] ||
      fail_wait picture "the view did not settle on a new picture within $bound s"
  done
}

# The node-editing tool on the shipped sample (a copy) with the L's
# upper-left node picked, in the shots 0-start.png (the sample as it
# opens), 1-tool.png (the toolbox's node-editing button clicked),
# 2-letter.png (a click on the L's left edge: its node markers) and
# 3-node.png (a click on the node). Leaves stem and mid (the click on the
# edge), top (the view's top below the tool's Vector bar) and nodex and
# nodey (the node).
pick_upper_left_node_of_l() {
  local layout="$work/Sample.lm"
  cp "$here/data/layouts/Sample.lm" "$layout"
  start "$layout"
  shot 0-start.png
  find_l "$out/0-start.png"
  stem=$((70 + x + hit))
  mid=$((70 + row))
  echo "the L's left edge at $stem,$mid"

  # The node-editing button: the toolbox's second, under the layout tool.
  xdotool mousemove 21 155 click 1
  shot 1-tool.png

  # The tool's Vector bar shows above the view in the place of the LED
  # Tools bar: the view's top stays at about y 130.
  top=130
  xdotool mousemove "$stem" "$mid" click 1
  shot 2-letter.png
  local lw lh lx ly
  read -r lw lh lx ly < <(marks_box "$out/1-tool.png" "$out/2-letter.png" "$top")
  echo "the L's node markers: ${lw}x${lh} at $lx,$ly"
  [ "$lw" -gt 20 ] && [ "$lh" -gt 20 ] || fail "the click on the L showed no node markers"
  [ "$lx" -le "$stem" ] && [ $((lx + lw)) -gt "$stem" ] ||
    fail "the node markers are not round the L's left edge"

  # The L's upper-left node: the top marker of its left edge, found in the
  # changed pixels of a narrow column round the edge.
  marks_box "$out/1-tool.png" "$out/2-letter.png" "$top" >/dev/null
  convert "$work/marks.png" -crop "13x850+$((stem - 6 - 70))+0" +repage "$work/column.png"
  local nw nh nx ny
  read -r nw nh nx ny < <(convert "$work/column.png" -format "%@\n" info: | sed 's/[x+]/ /g')
  [ "$nw" -gt 0 ] || fail "no node markers on the L's left edge"
  # The column's top rows are the marker's (eroded, about two pixels high);
  # the halo of the picked edge may run on below it.
  nodex="$stem"
  nodey=$((top + ny + 1))
  echo "the upper-left node at $nodex,$nodey"
  xdotool mousemove "$nodex" "$nodey" click 1
  shot 3-node.png
  local d
  d="$(differing "$out/2-letter.png" "$out/3-node.png" 160 160 $((nodex - 80)) $((nodey - 80)))"
  echo "the pick changed $d pixels round the node"
  [ "$d" -gt 0 ] || fail "the click on the node changed nothing round it"
}

# Waits up to 30 seconds for a print job into the PDF file given to end:
# the file written and the progress dialog "Printing" gone; fails when the
# file does not come or the job ends with a message.
await_printed_file() {
  for _ in $(seq 1 60); do
    [ -s "$1" ] && [ -z "$(other_window Printing)" ] && break
    sleep 0.5
  done
  [ -s "$1" ] || fail "the job wrote no PDF file"
  wait_idle
  [ -z "$(other_window)" ] || fail "the job ended with a message"
}

# Waits up to ten seconds for the file to be written (not empty); fails
# with the message given when it is not.
await_file() {
  for _ in $(seq 1 20); do
    if [ -s "$1" ]; then
      wait_ended file
      return 0
    fi
    sleep 0.5
  done
  fail_wait file "$2"
}
# Fails unless the file is a database layout: an SQLite file whose tables
# (sqlite3 .tables) include the layout's.
expect_layout_tables() {
  local tables t
  [ "$(head -c 15 "$1" 2>/dev/null)" = "SQLite format 3" ] || fail "$1 is not a database"
  tables="$(sqlite3 "$1" .tables)"
  echo "$(basename "$1") tables: $tables"
  for t in Layouts Layers Graphics Vectors; do
    grep -qw "$t" <<<"$tables" || fail "$1 has no $t table"
  done
}
# File > Export to the path given, its type taken from the extension: the
# path typed into the Export dialog (a shot under the second argument's
# name, when given, before Return); fails when the file does not come
# within 20 seconds, the dialog stays or the export ends with a message.
export_file() {
  local dialog
  menu f e
  dialog="$(await_window Export)"
  [ -n "$dialog" ] || fail "File | Export opened no dialog"
  wait_idle
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$1"
  [ -z "${2:-}" ] || shot "$2"
  xdotool key Return
  for _ in $(seq 1 40); do
    [ -s "$1" ] && [ -z "$(other_window Export)" ] && break
    sleep 0.5
  done
  [ -s "$1" ] || fail "File | Export wrote no file $1"
  wait_idle
  [ -z "$(other_window)" ] || fail "the export showed a message"
}

# File > Exit without saving: No to the save question when one comes, then
# the program's end.
exit_without_saving() {
  menu f x
  local question asked=0
  # The questions (about saving, about the clipboard's data) may come late
  # on a busy machine: each is answered No until the program ends.
  for _ in $(seq 1 20); do
    kill -0 "$pid" 2>/dev/null || break
    question="$(other_window)"
    if [ -n "$question" ]; then
      xdotool key --window "$question" alt+n
      asked=$((asked + 1))
      [ "$asked" -ge 2 ] && break
      sleep 1
      continue
    fi
    sleep 0.5
  done
  wait_end
}

# A second import, begun by the given command, taken back with Escape
# while it follows the mouse: 4-escaped.png shows the page as 3-placed.png
# did.
escape_second_import() {
  "$@"
  xdotool mousemove 400 300 sleep 0.3 mousemove 500 350
  sleep 0.5
  xdotool key Escape
  wait_idle
  xdotool mousemove 1500 950
  shot 4-escaped.png
  local changed
  changed="$(differing "$out/3-placed.png" "$out/4-escaped.png" 1200 800 170 140)"
  echo "pixels changed by the cancelled import: $changed"
  [ "$changed" -lt 50 ] || fail "the cancelled import left something on the page"
}

# Installs the profile "Swapped Primaries" (tests/fixtures/colour: red and
# green primaries exchanged) in the user's colour folder and writes
# "tests/fixtures/bitmaps/logo.png" (a red disc and a blue bar) tagged with
# it, 2 pixels an inch, to the path given.
swapped_primaries_photo() {
  export XDG_DATA_HOME="$HOME/.local/share"
  mkdir -p "$XDG_DATA_HOME/color/icc"
  cp "$here/tests/fixtures/colour/swapped-primaries.icc" "$XDG_DATA_HOME/color/icc/"
  convert "$here/tests/fixtures/bitmaps/logo.png" -units PixelsPerInch -density 2 \
    -profile "$here/tests/fixtures/colour/swapped-primaries.icc" "PNG32:$1"
}

# The letter colour's box inside the view of the screenshot given, for the
# letter "O" of open_letter_o_selected: sets w, h and its corner lx, ly
# (screen pixels).
find_o() {
  read -r w h lx ly < <(view_box_of "$1" "$fill")
  echo "the letter colour: ${w}x${h} at $lx,$ly"
  [ "$w" -gt 40 ] && [ "$h" -gt 40 ] || fail "the letter is not drawn"
}
# Selects the letter by its ring at middle height, a little in from its
# left edge, and waits for the view to settle (the Object bar moves it).
select_ring() {
  xdotool mousemove $((lx + w / 12 + 2)) $((ly + h / 2)) click 1
  wait_idle
}
# The box of the neon glass (RGB 0 192 0) inside the view below the Neon
# Tools bar of the screenshot, in screen pixels: sets gw, gh, gx and gy.
neon_glass() {
  convert "$1" -crop 1300x775+70+150 +repage "$work/view.png"
  read -r gw gh gx gy < <(box_of "$work/view.png" "rgb(0,192,0)")
  gx=$((gx + 70)) gy=$((gy + 150))
  echo "glass ${gw}x${gh} at $gx,$gy"
}
# The number of runs of screen columns of the view in the shot named that
# hold neon glass (RGB 0 192 0), gaps of fewer than 10 columns bridged:
# one a letter for a word's tubes.
glass_groups() {
  convert "$out/$1" -crop 1300x850+70+70 +repage -fuzz 8% -fill black +opaque "rgb(0,192,0)" \
    -fill white -opaque "rgb(0,192,0)" -scale 1300x1! -threshold 0 txt:- |
    awk -F'[,:]' 'NR > 1 { lit = ($0 ~ /#FFFFFF|white/) }
      NR > 1 && lit { if (!on && $1 - last > 10) groups++; on = 1; last = $1 }
      NR > 1 && !lit { on = 0 }
      END { print groups + 0 }'
}
# True when the shot named holds no neon glass.
no_glass() { [ "$(glass_groups "$1")" -eq 0 ]; }
# Ctrl+Z, then the shot named once its view holds no glass: fails when
# glass stays or the page holds no word.
undo_to_bare_word() {
  local uw
  xdotool key ctrl+z
  wait_idle
  xdotool mousemove 1500 950
  shot_until "$1" no_glass "$1"
  no_glass "$1" || fail "Undo left glass on the page"
  read -r uw _ _ _ < <(page_letters "$out/$1")
  [ "$uw" -gt 40 ] || fail "Undo did not bring the word back"
}
# The Neon Tools bar in the shot named: the fields' word labels are black
# on the bar's face left of the size box, where 1-start.png showed the
# bar of the layout.
neon_bar_shown() {
  convert "$out/$1" -crop 600x40+0+40 +repage "$work/bar.png"
  [ "$(count_of "$work/bar.png" "rgb(0,0,0)")" -gt 100 ] &&
    [ "$(differing "$out/1-start.png" "$out/$1" 600 40 0 40)" -gt 200 ]
}
# The node-editing button, then a click on the U's left stroke (the glass
# box of neon_glass): the vector edit tool takes the U in neon mode and the
# Neon Tools bar shows, in the shot named.
node_edit_neon_u() {
  xdotool mousemove 21 155 click 1
  wait_idle
  xdotool mousemove $((gx + gw * 53 / 1000)) $((gy + gh / 2)) click 1
  shot_until "$1" neon_bar_shown "$1"
  neon_bar_shown "$1" || fail "the Neon Tools bar did not show"
}
# Tools | Dynamic Contour on the selected O (2-tool.png), its left edge
# dragged 30 pixels out, Done and a click on the empty page: the contour
# round the letter in 2-contour.png, its box (what changed from the shot
# named) in kw, kh, kx and ky; fails when it does not reach round the O.
contour_round_o() {
  menu t n
  shot 2-tool.png
  find_o "$out/2-tool.png"
  drag_o_edge_out 30
  click_bar_done "$out/2-tool.png"
  xdotool mousemove 1200 900 click 1
  shot 2-contour.png
  find_o "$out/2-contour.png"
  read -r kw kh kx ky < <(view_changed "$out/$1" "$out/2-contour.png")
  echo "the contour: ${kw}x${kh} at $kx,$ky; the letter ${w}x${h} at $lx,$ly"
  [ "$kx" -lt $((lx - 10)) ] && [ $((kx + kw)) -gt $((lx + w + 10)) ] ||
    fail "no contour round the letter"
}
# A press on the O's left edge at middle height (find_o's box), a drag
# outward in steps of ten pixels to the distance given, and the release.
drag_o_edge_out() {
  local px=$((lx + 1)) py=$((ly + h / 2)) step
  xdotool mousemove "$px" "$py" mousedown 1
  for step in $(seq 10 10 "$1"); do
    xdotool mousemove $((px - step)) "$py"
    sleep 0.2
  done
  xdotool mouseup 1
  wait_idle
}
# The Done button of the one bar shown under the toolbar: the rightmost
# dark pixel of its text row (y 57) in the screenshot given, clicked.
click_bar_done() {
  local done_x
  done_x="$(convert "$1" -crop "1600x1+0+57" +repage txt:- |
    awk -F'[,: ]+' '/#[0-4][0-9A-F][0-4][0-9A-F][0-4][0-9A-F] / {if ($1 > x) x = $1} END {print x}')"
  [ -n "$done_x" ] || fail "no buttons on the bar"
  xdotool mousemove $((done_x - 8)) 57 click 1
  wait_idle
}
# The letter "O" ("tests/fixtures/editor/letter-o.lm", or the fixture
# named second; a copy in layout) opened and selected, in the shots
# 0-start.png, 0-bar.png and the one named first. The first selection shows the Object bar above the view, which
# moves the view down: a click on the page beside the letter takes the
# selection off again (0-bar.png), and the letter is looked for anew and
# selected. Leaves fill (the letter's colour) and its box from find_o.
# File | Import of the picture, placed with a click at x y (its lower-left
# corner goes there), then selected by a click beside it and one on it, a
# little right of and above that corner (the pointer parked at the corner).
import_picture_selected() {
  local picture="$1" px="$2" py="$3"
  file_dialog Import "$picture" f i
  xdotool mousemove 600 400 sleep 0.3 mousemove "$px" "$py"
  sleep 0.5
  xdotool click 1
  wait_idle 30
  xdotool mousemove 1500 950
  wait_idle 30
  xdotool mousemove 1000 800 click 1
  wait_idle
  xdotool mousemove "$((px + 20))" "$((py - 15))" click 1
  wait_idle
  xdotool mousemove 1500 950
  wait_idle 30
}

# The fixture logo (a red disc and a blue bar) ten times larger at 150 dpi
# as "$photo", to be placed with its corner at click_x click_y; red and
# cyan are the disc's colour and its inverse on the screen.
logo_photo() {
  photo="$work/photo.png"
  convert "$here/tests/fixtures/bitmaps/logo.png" -scale 1000% -units PixelsPerInch -density 150 \
    "PNG32:$photo"
  click_x=700
  click_y=560
  red="rgb(220,40,30)"
  cyan="rgb(35,215,225)"
}
# The pixels of a colour (the second argument) around the placed logo photo.
photo_pixels() {
  convert "$1" -crop 200x140+640+480 +repage "$work/photo-area.png"
  count_of "$work/photo-area.png" "$2"
}

# What changed between two screenshots inside the layout view only (the
# bars above it change with a tool, the palette strip and the bar under the
# view are left out): "W H X Y" in screen pixels, "0 0 0 0" for nothing.
view_changed() {
  convert "$1" -crop 1290x790+75+135 +repage "$work/view-a.png"
  convert "$2" -crop 1290x790+75+135 +repage "$work/view-b.png"
  local bw bh bx by
  read -r bw bh bx by < <(changed_box "$work/view-a.png" "$work/view-b.png")
  if [ "$bw" = 0 ]; then echo "0 0 0 0"; else echo "$bw $bh $((bx + 75)) $((by + 135))"; fi
}

# The freehand LED tool started on the selected letter (F2), with the
# smallest module of the brand (the last of the module combo), so that
# modules fit the O's strokes.
freehand_with_smallest_module() {
  xdotool key --window "$window" F2
  wait_idle 30
  local open
  open="$(visible_windows)"
  xdotool mousemove 180 57 click 1
  await_more_windows "$open" || fail "the module combo of the freehand bar did not drop down"
  xdotool key End Return
  wait_idle 30
}

# In the freehand LED tool on the O of open_letter_o_selected: gives the
# keyboard to the view (the bar's "Done" button), fills the letter with
# Shift+Q, waits for the fill and takes the screenshot $1. Sets box (the
# letter's box with a margin, as a crop geometry) and ring (the letter's
# pixels that the fill changed against 1-selected.png); fails when the fill
# placed nothing.
fill_letter_o_round() {
  xdotool mousemove 911 80 click 1
  wait_idle
  xdotool mousemove $((lx - 300)) $((ly + h + 60))
  wait_idle
  xdotool key --window "$window" shift+q
  wait_idle 60
  xdotool mousemove $((lx - 300)) $((ly + h + 60))
  shot "$1"
  box="$((w + 40))x$((h + 40))+$((lx - 20))+$((ly - 20))"
  ring="$(differing "$out/1-selected.png" "$out/$1" $((w + 40)) $((h + 40)) $((lx - 20)) $((ly - 20)))"
  echo "pixels of the letter that the population changed: $ring"
  [ "$ring" -gt 200 ] || fail "Shift+Q placed no modules ($ring pixels)"
}

open_letter_o_selected() {
  layout="$work/${2:-letter-o.lm}"
  cp "$here/tests/fixtures/editor/${2:-letter-o.lm}" "$layout"
  fill="rgb(192,64,32)"
  start "$layout"
  shot 0-start.png
  find_o "$out/0-start.png"
  select_ring
  xdotool mousemove $((lx - 300)) $((ly + h / 2)) click 1
  shot 0-bar.png
  find_o "$out/0-bar.png"
  select_ring
  shot "$1"
}
# The rows of text inside a box "W H X Y" of a screenshot, top to bottom:
# one line "TOP BOTTOM LEFT RIGHT DARKEST" each (screen pixels; DARKEST the
# darkest grey of the row, 0 black to 255 white: an enabled menu item's
# text is near 0, a greyed one's far above). A row is a band of at least
# five lines holding dark or grey pixels; a separator's thin line or a
# mnemonic's underline makes none.
text_rows() {
  local img="$1" w="$2" h="$3" x="$4" y="$5" top bottom tw bx
  convert "$img" -crop "${w}x${h}+${x}+${y}" +repage -colorspace gray "$work/rows.png"
  # Each dark pixel widened to nine, so that a short text ("OK") counts as
  # much as a line of a long one.
  convert "$work/rows.png" -threshold 85% -negate -morphology Dilate Rectangle:9x1 \
    -scale '1x!' txt:- |
    awk -F'[,: ()]+' '
      NR > 1 { dark = ($3 + 0 > 4) }
      NR > 1 && dark && !inband { inband = 1; first = $2 }
      NR > 1 && !dark && inband {
        inband = 0
        if ($2 - first >= 5) print first, $2
      }' |
    while read -r top bottom; do
      convert "$work/rows.png" -crop "${w}x$((bottom - top))+0+${top}" +repage \
        "$work/row.png"
      read -r tw bx < <(convert "$work/row.png" -threshold 85% -format "%w %X\n" -trim info: |
        tr -d '+')
      echo "$((y + top)) $((y + bottom)) $((x + bx)) $((x + bx + tw))" \
        "$(convert "$work/row.png" -format "%[fx:round(minima*255)]" info:)"
    done
}
# The box "W H X Y" of the pop-up menu that opened between two screenshots:
# its own left edge and width below the menu bar (the title's highlight may
# begin left of it), and its top at the menu bar's foot, or at the screen's
# top when a pop-up taller than the screen was moved up over the bar (then
# its left border and background show on the bar's row as further down).
popup_box() {
  local pw ph px py top=22 up down
  read -r _ ph _ py < <(changed_box "$1" "$2")
  convert "$1" -crop 1600x960+0+40 +repage "$work/menu-a.png"
  convert "$2" -crop 1600x960+0+40 +repage "$work/menu-b.png"
  read -r pw _ px _ < <(changed_box "$work/menu-a.png" "$work/menu-b.png")
  if [ "${pw:-0}" -gt 100 ]; then
    up="$(convert "$2" -format "%[pixel:p{$px,10}] %[pixel:p{$((px + 4)),10}]" info:)"
    down="$(convert "$2" -format "%[pixel:p{$px,300}] %[pixel:p{$((px + 4)),300}]" info:)"
    [ "$up" = "$down" ] && top=0
  fi
  echo "${pw:-0} $((py + ph - top)) ${px:-0} $top"
}
# Prints the rows of the pop-up menu shot as NAME (in $out) that opened over
# the screenshot BEFORE, as text_rows does (the check-mark column and the
# sub-menu arrows left out).
popup_rows() {
  local pw ph px py width gap
  read -r pw ph px py < <(popup_box "$1" "$out/$2")
  [ "${pw:-0}" -gt 50 ] && [ "${ph:-0}" -gt 100 ] || fail "no pop-up of the menu in $2"
  width=$((pw - 60))
  # A pop-up over the menu bar may go on in a second column: the first
  # column is read up to the first blank strip of 24 pixels after its
  # texts, then the second column's rows follow, in the menu's order.
  gap=""
  if [ "$py" = 0 ]; then
    # (the pop-up's frame, across both columns at its top and foot, left out)
    gap="$(convert "$out/$2" -crop "${width}x$((ph - 20))+$((px + 20))+10" +repage -colorspace gray \
      -threshold 85% -negate -scale "${width}x1!" txt:- |
      awk -F'[,: ()]+' 'NR > 1 && !found {
          if ($3 + 0 > 0) { seen = 1; run = 0 } else if (seen && ++run >= 24) { print $1 - 23; found = 1 }
        }')"
  fi
  if [ -n "$gap" ]; then
    text_rows "$out/$2" "$gap" "$ph" $((px + 20)) "$py"
    text_rows "$out/$2" $((width - gap)) "$ph" $((px + 20 + gap)) "$py"
  else
    text_rows "$out/$2" "$width" "$ph" $((px + 20)) "$py"
  fi
}
# Opens a top-level menu by its mnemonic with the mouse out of the way
# (with a third argument "keyboard" pressed as a user does, see
# open_menu), shoots it as NAME and prints the rows of its pop-up as
# popup_rows does. The pop-up stays open.
menu_rows() {
  local name="$2" before="$work/before-menu.png"
  xdotool mousemove 800 990
  wait_idle
  import -window root "$before"
  open_menu "$1" "${3:-}" || fail "the menu $1 did not open"
  shot "$name" >/dev/null
  popup_rows "$before" "$name"
}
# LED | Test | LT in the developer mode, the last item of its "Test" pop-up
# (fourth from the LED menu's end, before "LED Setup", "Single-Tube Neon"
# and "Automatic Neon"):
# the selected letter gets its tube. Shoots NAME after it and fails when the
# view (1000 x 600 from 300, 200) changed in fewer than 500 pixels against
# the screenshot BEFORE.
lt_tube() {
  local glowed
  menu l Up Up Up Up Right Up Return
  wait_idle 30
  xdotool mousemove 1500 950
  shot "$2"
  glowed="$(differing "$1" "$out/$2" 1000 600 300 200)"
  echo "pixels changed by LT: $glowed"
  [ "$glowed" -gt 500 ] || fail "LT drew no tube"
}
# LED | LED Setup | its row k (1 first) clicked as a user does: the LED
# menu opened by a click on its title (shot as NAME-menu.png), the mouse on
# its "LED Setup" row (NAME-setup.png: the pop-up beside the menu), then
# along the pop-up's rows to row k and a click. Fails when the menu, the
# pop-up or the row does not come.
click_led_setup_item() {
  local k="$1" name="$2" mw mh mx my setup top bottom left right sw sh sx sy row
  xdotool mousemove 800 990
  wait_idle
  import -window root "$work/before-led.png"
  xdotool mousemove 275 8 click 1
  shot "$name-menu.png" >/dev/null
  read -r mw mh mx my < <(changed_box "$work/before-led.png" "$out/$name-menu.png")
  [ "${mh:-0}" -gt 200 ] || fail "the LED menu did not open"
  # "LED Setup" is row 52 of the LED menu (the "Test" pop-up shows only in
  # the developer mode).
  setup="$(popup_rows "$work/before-led.png" "$name-menu.png" | awk 'NR == 53')"
  [ -n "$setup" ] || fail "no LED Setup row in the LED menu"
  read -r top bottom left _ <<<"$setup"
  xdotool mousemove $((left + 10)) $(((top + bottom) / 2))
  # The pop-up opens after the menu's hover delay, while the program
  # rests: shot again until it shows right of the menu.
  right=$((mx + mw))
  convert "$out/$name-menu.png" -crop "$((1600 - right))x1000+${right}+0" +repage "$work/menu-right.png"
  for _ in 1 2 3 4 5; do
    shot "$name-setup.png" >/dev/null
    convert "$out/$name-setup.png" -crop "$((1600 - right))x1000+${right}+0" +repage \
      "$work/setup-right.png"
    read -r sw sh sx sy < <(changed_box "$work/menu-right.png" "$work/setup-right.png")
    [ "${sh:-0}" -le 60 ] || break
  done
  sx=$((sx + right))
  [ "${sh:-0}" -gt 60 ] || fail "the LED Setup pop-up did not open (${sw}x${sh}+${sx}+${sy})"
  row="$(text_rows "$out/$name-setup.png" $((sw - 30)) $((sh - 4)) $((sx + 20)) $((sy + 2)) |
    sed -n "${k}p")"
  [ -n "$row" ] || fail "the LED Setup pop-up has no row $k"
  read -r top bottom left _ <<<"$row"
  # Along the pop-up's rows to the item, not across the menu below it (a
  # move, then a pause, as a hand makes it).
  xdotool mousemove $((sx + 30)) $(((top + bottom) / 2))
  sleep 0.5
  xdotool mousemove $((left + 10)) $(((top + bottom) / 2)) click 1
  wait_idle
}
# Clicks item k (0 first, separators not counted) of the LED menu: the menu
# opened by its title (with a third argument "keyboard" pressed as a user
# does, see open_menu), its item rows found by menu_rows (grey text, a
# disabled item, counts too).
click_led_item() {
  click_menu_row l "$1" "$2" "${3:-}"
}

# The non-white pixels' box "W H X Y" inside the page's border (the crop
# 1000 x 710 from 222, 165 of a new layout) of the screenshot given.
page_letters() {
  convert "$1" -crop 1000x710+222+165 +repage -fuzz 10% -fill black +opaque white \
    -format "%@\n" info: | sed 's/[x+]/ /g'
}
# A line typed into a new layout through Tools > Enter Text, placed with a
# click and selected by a click on the left side of its first letter, the
# second argument (default 4) pixels in: shots 0-placed.png and
# 1-typed.png. Leaves w h x y, the line's box as page_letters gives it.
typed_line_selected() {
  enter_text_line "$1" 300 500
  xdotool mousemove 1100 850 click 1
  shot 0-placed.png
  read -r w h x y < <(page_letters "$out/0-placed.png")
  echo "$1: ${w}x${h} at $x,$y"
  [ "$w" -gt 40 ] || fail "no line on the page"
  xdotool mousemove $((222 + x + ${2:-4})) $((165 + y + h / 2)) click 1
  wait_idle
  xdotool mousemove 1500 950
  shot 1-typed.png
}
# Edit | Select All and LED | LED Channel (or the LED menu's item of the
# key given second), the selection ended by a click below the page (clear
# of the rulers), the result shot as the name given.
led_channel_all() {
  menu e a
  menu l "${2:-h}"
  wait_idle 60
  xdotool mousemove 700 900 click 1
  wait_idle 60
  shot "$1"
}

# LED Channel on the layout $1, the letters' and modules' pixels compared:
# opens it, switches the density labels off (they are drawn like modules),
# shoots 0-open.png, 1-start.png (after Select All and a click away, the
# Group bar above the view) and 2-channel.png (after Select All and LED |
# LED Channel, or the LED menu's item of the mnemonic $2), then writes letters.png (the red and blue letters grown by
# two pixels), modules.png (dark pixels new on 2-channel.png) and
# outside.png (module pixels outside every letter), all cropped to the
# letters' box with 60 pixels around it. Leaves view, box, letters, modules
# and outside set and the helper count defined for the caller's own checks.
led_channel_pixels() {
  start "$1"
  # The density labels above LED letters are drawn like the modules (black on
  # white) and would count as modules outside the letters: they are switched
  # off (LED | "Display density stats for each letter").
  click_led_item 37 0-density-menu.png
  shot 0-open.png
  read -r lw lh lx ly < <(box_of "$out/0-open.png" "rgb(255,0,0)")
  [ "$lw" -gt 10 ] && [ "$lh" -gt 10 ] || fail "no red letter on the screen"
  # Select All shows the selection's Group bar above the view, which moves the
  # view down and stays after the selection ends: the letters are taken with
  # the bar shown. A click below the page ends the selection, whose handles
  # would show in the letters' box.
  menu e a
  # Below the page, right of the rulers (a press on a ruler drags a guide).
  xdotool mousemove 700 900
  wait_idle
  xdotool click 1
  shot 1-start.png
  read -r lw lh lx ly < <(box_of "$out/1-start.png" "rgb(255,0,0)")
  led_channel_all 2-channel.png "${2:-h}"

  # The letters: the sample's red and blue fills on the first screenshot,
  # grown by two pixels for the anti-aliased edge.
  # Only the layout view counts: right of the toolbox, left of the palette,
  # between the toolbars and the status bar.
  view="1300x855+75+70"
  convert "$out/1-start.png" -crop "$view" +repage \
    -fx "(r>0.8&&g<0.25&&b<0.25)||(b>0.8&&r<0.25&&g<0.25)" -morphology Open Disk:2 \
    -morphology Dilate Disk:2 "$out/letters.png"
  # The box searched: the letters' box with 60 pixels around it.
  read -r bw bh bx by < <(convert "$out/letters.png" -format "%@\n" info: | sed 's/[x+]/ /g')
  box="$((bw + 120))x$((bh + 120))+$((bx - 60))+$((by - 60))"
  convert "$out/letters.png" -crop "$box" +repage "$out/letters.png"
  count() { convert "$1" -format "%[fx:round(mean*w*h)]" info:; }
  letters="$(count "$out/letters.png")"
  [ "$letters" -gt 500 ] || fail "no letters on the screen ($letters pixels)"

  # The modules: their black outlines, dark pixels of the second screenshot
  # that were not dark on the first (the page's frame is), in the same box.
  dark() {
    convert "$1" -crop "$view" +repage -crop "$box" +repage -separate -evaluate-sequence max \
      -threshold 31% -negate "$2"
  }
  dark "$out/1-start.png" "$work/dark-before.png"
  dark "$out/2-channel.png" "$work/dark-after.png"
  convert "$work/dark-after.png" \( "$work/dark-before.png" -negate \) -compose Multiply -composite \
    "$out/modules.png"
  modules="$(count "$out/modules.png")"
  [ "$modules" -gt 50 ] || fail "no module pixels after LED Channel ($modules)"

  # A guide line of the view (blue dashes) that runs along a letter's edge is
  # drawn dark where its dashes cross the channel's yellow outline; a pixel
  # that was guide blue before LED Channel is no module.
  convert "$out/1-start.png" -crop "$view" +repage -crop "$box" +repage \
    -fx "b>0.8&&r<0.25&&g<0.25" -negate "$work/not-guide.png"
  convert "$out/modules.png" \( "$out/letters.png" -negate \) -compose Multiply -composite \
    "$work/not-guide.png" -compose Multiply -composite "$out/outside.png"
  outside="$(count "$out/outside.png")"
  echo "letters: $letters pixels, modules: $modules pixels, outside the letters: $outside"
}

# After led_channel_pixels: the wires, the grey of wires without a power
# supply new on the second screenshot (their count in $drawn), and those
# that lie outside every letter, into wires-outside.png (their count in
# $wires).
led_channel_wires_outside() {
  local grey="abs(r-g)<0.04&&abs(g-b)<0.04&&r>0.55&&r<0.8"
  convert "$out/2-channel.png" -crop "$view" +repage -crop "$box" +repage -fx "$grey" \
    "$work/grey-after.png"
  convert "$out/1-start.png" -crop "$view" +repage -crop "$box" +repage -fx "$grey" -negate \
    "$work/grey-before.png"
  convert "$work/grey-after.png" "$work/grey-before.png" -compose Multiply -composite \
    "$work/grey-new.png"
  drawn="$(count "$work/grey-new.png")"
  convert "$work/grey-new.png" \( "$out/letters.png" -negate \) -compose Multiply -composite \
    "$out/wires-outside.png"
  wires="$(count "$out/wires-outside.png")"
  echo "wire pixels: $drawn, outside the letters: $wires"
}
# The Effects toolbar shown from the toolbars' context menu (its fifth
# entry), in the shot named if one is: under the toolbars, its buttons on
# the row at y 124, Offset the first (x 126), each 23 pixels on.
show_effects_toolbar() {
  local open
  open="$(visible_windows)"
  xdotool mousemove 900 31 click 3
  await_more_windows "$open" || fail "the toolbars' context menu did not open"
  xdotool key Down Down Down Down Down Return
  wait_idle
  [ -z "${1:-}" ] || shot "$1"
}

# Clears the selection by a click on the empty page below the layout (at
# 1100, Y; 880 unless given), then moves the pointer off the view.
deselect() {
  xdotool mousemove 1100 "${1:-880}" click 1
  wait_idle
  xdotool mousemove 1500 950
  wait_idle
}

# Opens Text > Paragraph Text with the keyboard and keeps its check column
# as NAME.png in $work (the pop-up shot as NAME-popup.png).
paragraph_text_checks() {
  xdotool mousemove 1500 950
  wait_idle
  open_menu x || fail "the Text menu did not open"
  xdotool key t
  sleep 0.6
  shot "$1-popup.png" >/dev/null
  convert "$out/$1-popup.png" -crop 30x440+428+152 +repage "$work/$1.png"
  xdotool key Escape Escape
  wait_idle
}

# Fails unless the check columns NAME1 and NAME2 (in $work) differ by one
# mark on the row at Y (pixels from the column's top) for the entry named.
expect_check_moved() {
  local cw ch cx cy
  read -r cw ch cx cy < <(changed_box "$work/$1.png" "$work/$2.png")
  echo "$3: the check column changed ${cw}x${ch} at $cx,$cy"
  [ "$cw" -gt 4 ] && [ "$ch" -gt 4 ] && [ "$ch" -lt 30 ] ||
    fail "the check mark of $3 did not change (${cw}x${ch})"
  [ $((cy + ch / 2 - $4)) -lt 10 ] && [ $(($4 - cy - ch / 2)) -lt 10 ] ||
    fail "the check mark that changed is not $3's (row $((cy + ch / 2)), not $4)"
}

# An HTTPS stand-in for the LED database service: a certificate for
# 127.0.0.1, trusted by the program's run alone (the system's bundle with it,
# bound over the system's one in a mount namespace of the program's own, set
# as the launcher of `start`), the stand-in SCRIPT started on a free port as
# "SCRIPT CERT KEY ARG... PORT-FILE REQUESTS-FILE" and stopped at the end,
# and the service's address in the data folder's settings. "$requests" is
# the file that gets one line per request.
start_https_stand_in() {
  local script="$1" flags=-m
  shift
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" \
    -days 2 -subj /CN=127.0.0.1 -addext "subjectAltName=IP:127.0.0.1" 2>/dev/null ||
    fail "no certificate for the stand-in service"
  cat /etc/ssl/certs/ca-certificates.crt "$work/cert.pem" >"$work/bundle.pem"
  requests="$work/requests.txt"
  : >"$requests"
  python3 "$script" "$work/cert.pem" "$work/key.pem" "$@" "$work/port.txt" "$requests" &
  server=$!
  trap 'kill "$server" 2>/dev/null || true; cleanup' EXIT
  await_file "$work/port.txt" "the stand-in service did not start"
  printf "LEDDatabaseServerURL: https://127.0.0.1:%s\n" "$(cat "$work/port.txt")" \
    >"$LUMAFORM_DATA/Options.dat"
  # Root binds in a mount namespace of its own; another user in a user
  # namespace in which it is root.
  [ "$(id -u)" -eq 0 ] || flags=-rm
  unshare "$flags" --propagation private true ||
    fail "no mount namespace of its own for the program (unshare $flags refused)"
  # shellcheck disable=SC2016
  launcher=(unshare "$flags" --propagation private sh -c
    'mount --bind "$0" /etc/ssl/certs/ca-certificates.crt && exec "$@"' "$work/bundle.pem")
}

# The words of the bitmap bar's first row (bitmap_bar_words) and of the
# info bar (info_bar_words) in a screenshot, by OCR.
bitmap_bar_words() {
  convert "$1" -crop 720x24+0+45 +repage -resize 300% -colorspace gray -threshold 60% "$work/bar.png"
  tesseract "$work/bar.png" - --psm 7 2>/dev/null | tr '\n' ' '
}
info_bar_words() {
  convert "$1" -crop 900x22+60+104 +repage -resize 300% -colorspace gray -threshold 60% \
    "$work/info.png"
  tesseract "$work/info.png" - --psm 7 2>/dev/null | tr '\n' ' '
}
# The box "W H X Y" of a colour's area in the view, without thin lines (the
# rulers' blue position marks, the handles' outlines).
area_of() {
  convert "$1" -crop 1290x780+80+135 +repage -fuzz 8% -fill black +opaque "$2" -fill white \
    -opaque "$2" -morphology Erode Square:3 "$work/area.png"
  local w h x y
  read -r w h x y < <(convert "$work/area.png" -format "%@\n" info: 2>/dev/null | sed 's/[x+]/ /g')
  echo "$w $h $((x + 80)) $((y + 135))"
}
# Fails unless the four quarters of the picture in the view lie as named
# (upper left, upper right, lower left, lower right) and are upright
# ("tall") or lying ("wide").
expect_quarters() {
  local shot="$1" shape="$2" what="$3" c i
  local -a xs ys ws hs
  shift 3
  i=0
  for c in "$@"; do
    read -r ws[i] hs[i] xs[i] ys[i] < <(area_of "$shot" "$c")
    [ "${ws[i]}" -gt 10 ] || fail "$what: no $c quarter in the view"
    i=$((i + 1))
  done
  echo "$what: quarters $* at x ${xs[*]}, y ${ys[*]}, ${ws[0]}x${hs[0]}"
  [ "${xs[0]}" -lt "${xs[1]}" ] && [ "${xs[2]}" -lt "${xs[3]}" ] &&
    [ "${ys[0]}" -lt "${ys[2]}" ] && [ "${ys[1]}" -lt "${ys[3]}" ] ||
    fail "$what: the quarters do not lie as $*"
  if [ "$shape" = tall ]; then
    [ "${hs[0]}" -gt "${ws[0]}" ] || fail "$what: the picture is not upright"
  else
    [ "${ws[0]}" -gt "${hs[0]}" ] || fail "$what: the picture is not lying"
  fi
}
# Fails unless the words read (first) hold the text given (second); the
# third names what was read.
expect_words() {
  local words="$1" want="$2" what="$3"
  echo "$what: $words"
  grep -qF "$want" <<<"$words" || fail "$what does not read \"$want\""
}
# View | Zoom Object from the Zoom bar (its second button), the pointer
# then parked outside the view.
zoom_object() {
  xdotool mousemove 654 31 click 1
  wait_idle
  xdotool mousemove 1500 950
}
# A picture of four quarters, red and green above blue and yellow, 400 x
# 250 pixels at 40 dots per inch (254 x 158.7 mm), written to the path
# given in the format its extension names.
quarters_picture() {
  local to="$1"
  case "$to" in *.png) to="PNG24:$to" ;; esac
  convert -size 200x125 xc:red \( -size 200x125 xc:lime \) +append \
    \( -size 200x125 xc:blue -size 200x125 xc:yellow +append \) -append \
    -units PixelsPerInch -density 40 "$to"
}

# Answers the first message box of the program (a window whose title
# holds "Lumaform" and no " - ", once the main window's title names its
# layout) that shows within the seconds given (60 unless told); run in the
# background before a step that brings one and does not close it itself.
# The box is pictured and answered with Return at once, so that the step's
# next picture comes after it; its words, read by tesseract from the
# picture, then go to the file given. False when no box came.
answer_message() {
  local file="$1" bound="${2:-60}" end id name loaded=""
  end=$((SECONDS + bound))
  while [ "$SECONDS" -lt "$end" ]; do
    for id in $(xdotool search --onlyvisible --name "Lumaform" 2>/dev/null); do
      name="$(xdotool getwindowname "$id" 2>/dev/null || true)"
      case "$name" in *" - "*) loaded="$id"; continue ;; esac
      [ -n "$loaded" ] || continue
      sleep 0.15
      import -window "$id" "$work/message-box.png" 2>/dev/null || continue
      press_in "$id" Return
      convert "$work/message-box.png" -resize 200% "$work/message-box.png"
      tesseract "$work/message-box.png" - 2>/dev/null | tr '\n' ' ' >"$file"
      return 0
    done
    sleep 0.05
  done
  return 1
}

# Opens the top-level menu of mnemonic LETTER and clicks its row whose text
# is LABEL (found by tesseract on a picture of the open pop-up, so that no
# row is counted by position: rows greyed in one state are skipped by the
# arrow keys). Fails when no row reads LABEL.
choose_menu_row() {
  local letter="$1" label="$2" before="$work/before-choose.png"
  xdotool mousemove 800 990
  wait_idle
  import -window root "$before"
  open_menu "$letter" || fail "the menu $letter did not open"
  sleep 0.3
  import -window root "$work/choose.png"
  click_popup_row "$before" "$work/choose.png" "$label" "the menu $letter"
}
# After choose_menu_row clicked a row that opens a submenu: clicks the
# submenu's row whose text is LABEL (read as choose_menu_row reads rows).
choose_submenu_row() {
  local label="$1"
  sleep 0.3
  import -window root "$work/choose-sub.png"
  click_popup_row "$work/choose.png" "$work/choose-sub.png" "$label" "the submenu"
}
# The pop-up that AFTER shows and BEFORE does not: clicks its row that
# reads LABEL, or fails naming WHERE.
click_popup_row() {
  local before="$1" after="$2" label="$3" where="$4" at
  read -r pw ph px py < <(popup_box "$before" "$after")
  convert "$after" -crop "${pw}x${ph}+${px}+${py}" +repage -resize 200% "$work/choose-big.png"
  at="$(tesseract "$work/choose-big.png" - --psm 3 tsv 2>/dev/null |
    awk -F'\t' -v want="$label" 'NR > 1 && $12 != "" {
        key = $3 "." $4 "." $5
        if (key in text) text[key] = text[key] " " $12
        else { text[key] = $12; top[key] = $8; left[key] = $7 }
        bot[key] = $8 + $10
      }
      END { for (k in text) if (text[k] == want) { print int((top[k] + bot[k]) / 4), int(left[k] / 2); exit } }')"
  [ -n "$at" ] || { cp "$after" "$out/menu-unread.png"; xdotool key Escape; fail "no row \"$label\" in $where"; }
  read -r ry rx <<<"$at"
  xdotool mousemove $((px + rx + 10)) $((py + ry)) click 1
  wait_idle
}
# Clicks the button of the property bar (the row above the view) whose text
# is WORD, found by tesseract in the screenshot given; fails when none is.
click_bar_word() {
  local at
  convert "$1" -crop 1300x24+0+45 +repage -resize 200% "$work/word-bar.png"
  at="$(tesseract "$work/word-bar.png" - --psm 7 tsv 2>/dev/null |
    awk -F'\t' -v want="$2" '$12 == want {print int(($7 + $9 / 2) / 2); exit}')"
  [ -n "$at" ] || fail "no \"$2\" on the bar"
  xdotool mousemove "$at" 57 click 1
  wait_idle
}

# File | Save As with the file name typed into the dialog and Return: waits
# for the file and for the dialog to close, and fails the scenario
# otherwise. "save_as_from_menu PATH".
save_as_from_menu() {
  menu f a
  local dialog
  dialog="$(await_window "Save As")"
  [ -n "$dialog" ] || fail "File | Save As opened no dialog"
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
  await_file "$1" "Save As wrote no $1"
  await_closed "Save As" "the Save As dialog stayed open"
}

# Ctrl+O and the path typed into "Open File"; waits for its name in the
# main window's title ("$window"). "open_by_keys PATH".
open_by_keys() {
  local dialog title=""
  xdotool mousemove 700 880 click 1
  wait_idle
  xdotool key ctrl+o
  dialog="$(await_window "Open File")"
  [ -n "$dialog" ] || fail "Ctrl+O opened no dialog"
  press_in "$dialog" ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
  for _ in $(seq 1 40); do
    title="$(xdotool getwindowname "$window")"
    case "$title" in "$(basename "$1") - "*) break ;; esac
    sleep 0.25
  done
  case "$title" in "$(basename "$1") - "*) ;; *) fail_wait window "the title reads \"$title\" after opening $1" ;; esac
  wait_idle
}
# The text bar's Height box (the selection a text) set to the figure given:
# a click in the box, Ctrl+A, the figure typed, Return.
set_text_bar_height() {
  xdotool mousemove 244 57 click 1
  wait_idle
  xdotool key ctrl+a
  xdotool type --delay 40 "$1"
  xdotool key Return
  wait_idle
}
# Break Up of the text line at the window point "X Y": a double click on it
# opens its context menu (with "Globals.DCGotoTool" 0), whose sixth row is
# Break Up.
break_up_at() {
  xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1
  wait_idle
  for _ in 1 2 3 4 5 6; do xdotool key Down; done
  xdotool key Return
  wait_idle
}

# Waits for a message box of the program (another window whose title holds
# "Lumaform", or matches the pattern given third), pictures the screen as
# the shot named and reads the box's words with tesseract: the box in
# $message, its words in $said. Fails with the text given when no box comes.
read_message() {
  message="$(await_window "${3:-Lumaform}")"
  [ -n "$message" ] || fail "$2"
  sleep 0.5
  shot "$1" >/dev/null
  said="$(window_words "$message" "$1")"
}

# The LUMAFORM sample opened, every letter selected and converted directly
# to LED, shot as NAME once the blue modules show; blue_before holds their
# pixels, layout the copy's path.
open_lumaform_ledized() {
  layout="$work/lumaform.lm"
  cp "$here/tests/fixtures/led/lumaform.lm" "$layout"
  start "$layout"
  menu e a
  menu l c
  ledized_shot="$out/$1"
  shot_until "$1" lumaform_ledized
  lumaform_ledized || fail "the letters got no modules"
  blue_before="$(count_of "$ledized_shot" "rgb(0,80,255)" 1300 850 70 70)"
}
lumaform_ledized() {
  [ "$(count_of "$ledized_shot" "rgb(0,80,255)" 1300 850 70 70)" -gt 100 ]
}

# A dialog of title TITLE (a pattern for await_window) opened by the last
# step, shot as NAME and closed with KEY (Escape unless given); fails naming
# WHAT when none opens or it stays: expect_dialog TITLE WHAT NAME [KEY].
expect_dialog() {
  local found
  found="$(await_window "$1")"
  [ -n "$found" ] || fail "$2 opened no \"$1\" window"
  sleep 0.5
  shot "$3"
  press_in "$found" "${4:-Escape}"
  await_closed "$1" "the \"$1\" window did not close"
}

# The place and size of the window given into X, Y, WIDTH and HEIGHT (as
# "xdotool getwindowgeometry --shell" gives them), and its top-left corner
# into the two variables named after it (dx and dy unless named):
# window_geometry WIN [XVAR YVAR].
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  printf -v "${2:-dx}" '%s' "$X"
  printf -v "${3:-dy}" '%s' "$Y"
}
# Another window of the program by its title (a pattern, as await_window)
# into the variable named first, and its place as window_geometry gives it;
# fails with WHAT when none comes within ten seconds:
# await_window_at VAR TITLE WHAT [XVAR YVAR].
await_window_at() {
  local came
  came="$(await_window "$2")"
  [ -n "$came" ] || fail "$3"
  printf -v "$1" '%s' "$came"
  window_geometry "$came" "${4:-dx}" "${5:-dy}"
}
# The words of the window given (a dialog or a message box) on the shot
# NAME (in $out), read by tesseract from its part of the picture doubled.
window_words() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  convert "$out/$2" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -resize 200% "$work/words.png"
  tesseract "$work/words.png" - 2>/dev/null | tr '\n' ' '
}

# LED | Change Modules: waits for its dialog (in dialog, its corner in dx
# and dy); fails when none comes.
open_change_modules() {
  menu l d
  await_window_at dialog "Change Modules" "no dialog \"Change Modules\""
}
# True once the Change Modules dialog has gone.
change_modules_gone() {
  [ -z "$(other_window "Change Modules")" ]
}
# The Change Modules dialog that open_change_modules opened, shot as
# N-dialog.png: its brand combo box (88..368, 40..64 in the dialog) dropped
# (N+1-brand.png) and the first brand of its list clicked, then its module
# combo box (72..96) dropped (N+2-module.png) and an entry in the lower part
# of the list clicked (N+3-chosen.png). Fails when a list does not drop
# down or the chosen module's sizes are not shown.
choose_change_modules_entry() {
  local n="$1" bw bh bx by mw mh mx my sizes
  shot "$n-dialog.png"
  click_in_window "$dx" "$dy" 200 52
  shot "$((n + 1))-brand.png"
  read -r bw bh bx by < <(changed_box "$out/$n-dialog.png" "$out/$((n + 1))-brand.png")
  [ "$bh" -gt 30 ] || fail "the brand list did not drop down"
  echo "the brand list: ${bw}x${bh}+${bx}+${by}"
  xdotool mousemove $((bx + 60)) $((by + 10)) click 1
  wait_idle
  click_in_window "$dx" "$dy" 200 84
  shot "$((n + 2))-module.png"
  read -r mw mh mx my < <(changed_box "$out/$((n + 1))-brand.png" "$out/$((n + 2))-module.png")
  echo "the module list: ${mw}x${mh}+${mx}+${my}"
  [ "$mh" -gt 60 ] || fail "the module list did not drop down"
  xdotool mousemove $((mx + 60)) $((my + mh * 3 / 4)) click 1
  shot "$((n + 3))-chosen.png"
  sizes="$(differing "$out/$((n + 2))-module.png" "$out/$((n + 3))-chosen.png" 240 80 \
    $((dx + 88)) $((dy + 104)))"
  echo "pixels of the sizes text that changed with the module: $sizes"
  [ "$sizes" -gt 50 ] || fail "the chosen module's sizes are not shown"
}
# The Change Modules dialog opened again (shot as the first name) and
# Cancel (250, 206 in it) clicked: shot as the second name until the dialog
# has gone; fails when it stays.
cancel_change_modules() {
  open_change_modules
  shot "$1"
  click_in_window "$dx" "$dy" 250 206
  shot_until "$2" change_modules_gone
  change_modules_gone || fail "the dialog stayed after Cancel"
}

# The letter K (0 first) of the LUMAFORM sample's word (red, RGB 200 30 30)
# in the view of the shot given, named WHAT in a failure: sets w, h, x and y
# (the word's box in the view), lw (a letter's width, an eighth of the
# word's), row (the word's middle row), ox (the letter's left, x + K * lw)
# and hit (its first red pixel on that row, from ox): that pixel is at
# screen (70 + ox + hit, 70 + row). "lumaform_letter SHOT K WHAT".
lumaform_letter() {
  convert "$1" -crop 1300x880+70+70 +repage "$work/view.png"
  read -r w h x y < <(box_of "$work/view.png" "rgb(200,30,30)")
  [ "$w" -gt 100 ] || fail "no red letters on the screen"
  lw=$((w / 8))
  row=$((y + h / 2))
  ox=$((x + $2 * lw))
  hit="$(convert "$work/view.png" -crop "${lw}x1+${ox}+${row}" txt:- |
    awk -F'[,: ]+' '!found && /#C[4-C]1[A-F]1[A-F]/ {print $1; found = 1}')"
  [ -n "$hit" ] || fail "no red pixel on $3's middle row"
}
# The O (the sixth letter) of the LUMAFORM word in the shot given selected
# alone (a click away from the letters first, then one on its ring), shot
# as NAME: sets lumaform_letter's variables for it, and cx and cy (its
# centre), r (its outer ring's radius, half its height) and ri (its inner
# ring's: the first red pixel below the centre).
select_lumaform_o() {
  local rw rh rx ry
  lumaform_letter "$1" 5 "the O"
  xdotool mousemove 700 700 sleep 0.3 click 1
  wait_idle
  xdotool mousemove $((70 + ox + hit)) $((70 + row)) click 1
  wait_idle
  xdotool mousemove 1500 950
  shot "$2"
  convert "$out/$2" -crop "${lw}x${h}+$((70 + ox))+$((70 + y))" +repage "$work/o.png"
  read -r rw rh rx ry < <(box_of "$work/o.png" "rgb(200,30,30)")
  [ "$rw" -gt 30 ] || fail "the O is not drawn"
  cx=$((70 + ox + rx + rw / 2))
  cy=$((70 + y + ry + rh / 2))
  r=$((rh / 2))
  ri="$(convert "$out/$2" -crop "1x${r}+${cx}+${cy}" txt:- |
    awk -F'[,: ]+' '!found && /#C[4-C]1[A-F]1[A-F]/ {print $2; found = 1}')"
  [ -n "$ri" ] || fail "no inner ring below the O's centre"
}

# Starts the program on the layout "$layout", shoots 0-start.png and finds
# the L of the shipped sample in it (find_l's variables).
start_find_l() {
  start "$layout"
  shot 0-start.png
  find_l "$out/0-start.png"
}
# A copy of the shipped "Sample.lm" (its path in layout) opened as
# start_find_l opens it.
open_sample_find_l() {
  layout="$work/Sample.lm"
  cp "$here/data/layouts/Sample.lm" "$layout"
  start_find_l
}

# After Automatic Neon on the typed "O" of typed_line_selected, whose
# strokes are too narrow for the tube: the warning that no centre line
# could be made for the O (read by OCR) shot as TOLD, Return, then a click
# on the empty page and the shot KEPT, which shows no glass and the O as
# 0-placed.png did. Fails when no warning comes or it says otherwise, when
# it stays, when glass is drawn or when the O's outline changed.
expect_no_centre_line_for_o() {
  local box said title kept
  box="$(await_window)"
  [ -n "$box" ] || fail "Automatic Neon drew nothing and said nothing"
  shot "$1"
  said="$(window_words "$box" "$1")"
  echo "the box says: $said"
  [[ "$said" == *"No neon centerline path could be created for"*"O"* ]] ||
    fail "the box does not say that no centre line could be made for the O"
  title="$(xdotool getwindowname "$box")"
  press_in "$box" Return
  await_closed "$title" "the warning stayed open"
  xdotool mousemove 1100 850 click 1
  wait_idle
  xdotool mousemove 1500 950
  shot "$2"
  no_glass "$2" || fail "glass was drawn"
  kept="$(differing "$out/0-placed.png" "$out/$2" 1000 710 222 165)"
  echo "page pixels that differ from the typed O: $kept"
  [ "$kept" -le 50 ] || fail "the O's outline changed ($kept pixels)"
}

# Ctrl+Z, then the shot NAME and the check (the command after the count),
# again up to COUNT times until the check passes (a selection may be an
# undo step of its own); false when it never does:
# "undo_until NAME COUNT CHECK...".
undo_until() {
  local name="$1" tries="$2"
  shift 2
  for _ in $(seq 1 "$tries"); do
    xdotool key --window "$window" ctrl+z
    shot "$name"
    if "$@"; then return 0; fi
  done
  return 1
}

# The pointer over the paper beside the letter, then the letter key given
# typed, which the tool's bar takes as the accelerator of its box NAME at
# "W H X Y": waits until the box shows its focus (on a busy machine the
# letter may be handled late, and the keys after it go to the box only
# once it has the focus); fails otherwise. "focus_bar_box KEY NAME W H X Y".
focus_bar_box() {
  local key="$1" name="$2" before
  shift 2
  xdotool mousemove 1200 900
  sleep 0.3
  before="$(screen_hash "$@")"
  xdotool type --delay 100 "$key"
  await_box_change "$before" "the letter $key did not focus the $name box" "$@"
}
# The copies bar's Columns box focused by its letter c (focus_bar_box, the
# box at "W H X Y") and its "1" selected with the box's own keys and
# replaced by 3: waits until the Total box (38 x 24 at 36, 46) follows
# (3 columns of 1 row). "three_columns W H X Y".
three_columns() {
  local total="38 24 36 46" before
  focus_bar_box c Columns "$@"
  # shellcheck disable=SC2086
  before="$(screen_hash $total)"
  xdotool key End shift+Home
  xdotool type --delay 100 "3"
  # shellcheck disable=SC2086
  await_box_change "$before" "the 3 typed into the Columns box did not reach the Total box" $total
}

# Fails unless the two screenshots differ inside the box "W H X Y" by more
# than the number of pixels given, naming WHAT:
# "expect_drawn BEFORE AFTER W H X Y WHAT PIXELS".
expect_drawn() {
  local n
  n="$(differing "$1" "$2" "$3" "$4" "$5" "$6")"
  echo "$7: $n pixels changed"
  [ "${n%%.*}" -gt "$8" ] || fail "$7: nothing was drawn there"
}
# Fails unless the two screenshots agree inside the box but for the number
# of pixels given, naming WHAT (as expect_drawn).
expect_clean() {
  local n
  n="$(differing "$1" "$2" "$3" "$4" "$5" "$6")"
  echo "$7: $n pixels differ"
  [ "${n%%.*}" -le "$8" ] || fail "$7: a trace is left there"
}
# The words of the bars above the view (the property bar, whose rows vary
# with the selection, and the info bar under them) in the screenshot
# given, read by OCR.
bars_text() {
  convert "$1" -crop 1100x110+60+60 +repage -resize 200% "$work/bars.png"
  tesseract "$work/bars.png" - 2>/dev/null | tr '\n' ' '
}
# Closes an open pop-up menu and the menu bar it leaves active.
close_menu() {
  xdotool key --window "$window" Escape
  sleep 0.5
  xdotool key --window "$window" Escape
  sleep 0.5
}
# Clicks row k (0 first, separators not counted) of the menu of that
# mnemonic, the menu shot as NAME and its rows found by menu_rows (a greyed
# row counts too; with a fourth argument "keyboard" the menu is opened as
# a user presses its keys, see open_menu): "click_menu_row LETTER K NAME".
click_menu_row() {
  local at
  at="$(menu_rows "$1" "$3" "${4:-}" | awk -v k="$2" 'NR == k + 1 { print $3 + 10, int(($1 + $2) / 2) }')"
  [ -n "$at" ] || fail "no row $2 in the menu $1"
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
  wait_idle
}

# True when the two whole numbers differ by at most the third.
close_to() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }
# The box "W H X Y" of the letters' red outline inside the page's border (as
# page_letters crops it) of the screenshot given, without the black handles
# round a selected graphic, the caret and the guides.
page_outline() {
  convert "$1" -crop 1000x710+222+165 +repage -fx "(r - g) > 0.2 ? 1 : 0" -format "%@\n" info: |
    sed 's/[x+]/ /g'
}
# The same box of the red outline inside the page's upper 700 rows, in
# screen pixels.
page_outline_box() {
  convert "$1" -crop 1000x700+222+165 +repage -fx "(r - g) > 0.2 ? 1 : 0" -format "%@\n" info: |
    sed 's/[x+]/ /g' | awk '{print $1, $2, $3 + 222, $4 + 165}'
}

# The pointer parked left of and below the letter O of find_o (the
# number given moves it further down: a move of one pixel that the view
# must see), then two seconds' rest.
park_beside_o() {
  xdotool mousemove $((lx - 300)) $((ly + h + 60 + ${1:-0}))
  sleep 2
}
# The letter O of open_letter_o_selected (1-selected.png) in the freehand
# LED tool with the smallest module (freehand_with_smallest_module), the
# keyboard given to the view (the bar's "Done" button) and the letter
# filled with Shift+Q: 2-populated.png, the pointer parked beside it.
populate_o_by_keys() {
  open_letter_o_selected 1-selected.png
  freehand_with_smallest_module
  xdotool mousemove 911 80 click 1
  wait_idle
  park_beside_o
  xdotool key --window "$window" shift+q
  wait_idle 60
  park_beside_o
  shot 2-populated.png
}
# The key given pressed in the main window, the program's rest (up to the
# seconds given), the command after them (the pointer parked, "" for none)
# and the shot NAME: "key_shot KEY SECONDS NAME [COMMAND...]".
key_shot() {
  local key="$1" bound="$2" name="$3"
  shift 3
  xdotool key --window "$window" "$key"
  wait_idle "$bound"
  [ $# -eq 0 ] || "$@"
  shot "$name"
}

# A press at "X Y", a drag 200 pixels to the right in steps (to 10, 40, 80,
# 120, 160 and 200 pixels, a fifth of a second apart) and the release.
drag_right_200() {
  local step
  xdotool mousemove "$1" "$2" mousedown 1
  for step in 10 40 80 120 160 200; do
    xdotool mousemove $(($1 + step)) "$2"
    sleep 0.2
  done
  xdotool mouseup 1
}
# A double click at "X Y" that opens a context menu, waited for up to five
# seconds and shot as NAME; fails with WHAT when no menu came.
double_click_menu() {
  local before
  before="$(visible_windows)"
  xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1
  for _ in $(seq 1 50); do
    [ "$(visible_windows)" -gt "$before" ] && break
    sleep 0.1
  done
  shot "$3"
  [ "$(visible_windows)" -gt "$before" ] || fail "$4"
}

# The program started without a layout (0-start.png) and the toolbox's
# digitizing tool (21, 215) picked: its Vector bar shows above the view in
# the place of the LED Tools bar (the view stays where it is), shot as
# 1-tool.png; fails when it does not show.
start_digitizing() {
  start
  shot 0-start.png
  xdotool mousemove 21 215 click 1
  shot_until 1-tool.png digitize_bar_shown
  digitize_bar_shown || fail "the tool's bar did not show"
}
digitize_bar_shown() {
  local d
  d="$(differing "$out/0-start.png" "$out/1-tool.png" 600 40 200 60)"
  [ "${d%%.*}" -gt 200 ]
}

# Keeps the box given (a crop geometry "WxH+X+Y") of each shot named (in
# $out, without ".png") as zoom-NAME.png: "keep_zooms BOX NAME...".
keep_zooms() {
  local box="$1" s
  shift
  for s in "$@"; do
    convert "$out/$s.png" -crop "$box" +repage "$out/zoom-$s.png"
  done
}
# Escape (the tool left), then File > Exit without saving.
escape_and_exit() {
  xdotool key --window "$window" Escape
  wait_idle
  exit_without_saving
}

# Prints "WHAT: N" (a count of pixels) and fails with "MESSAGE (N pixels)"
# unless N compares with LIMIT as OP (-gt, -ge, -lt or -le) asks:
# "expect_pixels N OP LIMIT WHAT MESSAGE".
expect_pixels() {
  echo "$4: $1"
  [ "$1" "$2" "$3" ] || fail "$5 ($1 pixels)"
}

# The box "W H X Y" (screen pixels) of the sign's red letters (RGB 255 0 0)
# inside the view (1300 x 850 from 70, 70) of a screenshot.
view_red_box() {
  view_box_of "$1" "rgb(255,0,0)" 70
}

# The colour "R,G,B" (0 to 255) of the pixel at "X Y" of a screenshot.
colour_at() {
  convert "$1" -crop "1x1+$2+$3" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" info:
}
# Whether the colour "R,G,B" lies within 3 of each channel of the second.
colour_near() {
  local a b i
  IFS=, read -r -a a <<<"$1"
  IFS=, read -r -a b <<<"$2"
  for i in 0 1 2; do
    [ $((a[i] - b[i])) -le 3 ] && [ $((b[i] - a[i])) -le 3 ] || return 1
  done
}
# The view zoomed out two steps with the wheel near its left edge, at the
# height of the letter O of find_o (the point under the pointer stays, so
# that the letter moves left and what goes right of it fits), shot as NAME
# and the letter found again.
wheel_out_beside_o() {
  xdotool mousemove 150 $((ly + h / 2))
  sleep 0.3
  xdotool click 5
  wait_idle
  xdotool click 5
  wait_idle
  shot "$1"
  find_o "$out/$1"
}

# A closed rectangle graphic of a module drawing: "drawing_rect NAME
# ATTRIBUTES X1 Y1 X2 Y2" (the attributes' elements go before its vectors).
drawing_rect() {
  echo "<graphic name=\"$1\" type=\"1\">$2<vectors>" \
    "<v t=\"1\" x=\"$3\" y=\"$4\"/><v t=\"2\" x=\"$5\" y=\"$4\"/>" \
    "<v t=\"2\" x=\"$5\" y=\"$6\"/><v t=\"2\" x=\"$3\" y=\"$6\"/>" \
    "<v t=\"18\" x=\"$3\" y=\"$4\"/></vectors></graphic>"
}
# Writes a module drawing file (the path given): a body 2.8 x 0.7 inches
# and one red light (1.1, 0.1 to 1.7, 0.6) on it.
module_drawing_file() {
  {
    echo '<?xml version="1.0" encoding="UTF-8"?><drawing><graphics>'
    drawing_rect Body "" 0 0 2.8 0.7
    drawing_rect Light '<fill-color type="1" c1="255" c2="0" c3="0"/>' 1.1 0.1 1.7 0.6
    echo '</graphics></drawing>'
  } >"$1"
}

# File | Browse: the clip-art browser (in dialog, its corner in dx and dy)
# with the folder given typed into its folder box (at its top left) and
# Return; fails when the browser does not open.
browse_clip_art() {
  menu f b
  dialog="$(await_window "Clip-Art Browser")"
  [ -n "$dialog" ] || fail "File | Browse opened no clip-art browser"
  wait_idle
  window_geometry "$dialog"
  click_in_window "$dx" "$dy" 150 22
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
  wait_idle
}

# The pixels of the sample's L's inner outline (a purple line over its red
# face) from its stem over 200 pixels (the U begins further right), in the
# shot given, the L's place as find_l left it.
l_outline_pixels() {
  convert "$1" -crop "200x${h}+$((70 + x + hit - 4))+$((70 + y))" +repage -fx \
    "(r > 0.45 && b > 0.25 && g < 0.2) ? 1 : 0" -format "%[fx:round(mean*w*h)]" info:
}
# Fails unless the L's inner outline shows on 1-letter.png (the L selected),
# is gone from the shot RASTERIZED (a bitmap where the L was) and is back on
# the shot UNDONE (Ctrl+Z): "expect_l_rasterized RASTERIZED UNDONE".
expect_l_rasterized() {
  local before after undone
  find_l "$out/1-letter.png"
  before="$(l_outline_pixels "$out/1-letter.png")"
  after="$(l_outline_pixels "$out/$1")"
  undone="$(l_outline_pixels "$out/$2")"
  echo "outline pixels in the L's box: $before selected, $after rasterized, $undone undone"
  [ "$before" -gt 50 ] || fail "the L shows no inner outline"
  [ "$after" -lt $((before / 20)) ] || fail "the L's outline still shows: it was not rasterized"
  [ "$undone" -gt $((before / 2)) ] || fail "Undo did not bring the vector L back"
}

# The pointer parked at the screen's lower right (off the view and the
# bars), then the shot NAME.
park_shot() {
  xdotool mousemove 1500 950
  shot "$1"
}

# Opens Tools > Node Editing, the node edit tool's pop-up, by keys (Up
# from the Tools menu's first row to its last, Right into the pop-up),
# shooting the Tools menu as 4-tools.png and the pop-up as NAME; sets the
# pop-up's box: sw sh sx sy.
open_node_editing() {
  xdotool mousemove 1500 950
  wait_idle
  open_menu t || fail "the Tools menu did not open"
  xdotool key Up
  sleep 0.5
  shot 4-tools.png >/dev/null
  xdotool key Right
  opened() {
    read -r sw sh sx sy < <(changed_box "$out/4-tools.png" "$out/$1")
    [ "${sh:-0}" -gt 200 ]
  }
  shot_until "$1" opened "$1"
  read -r sw sh sx sy < <(changed_box "$out/4-tools.png" "$out/$1")
  echo "the Node Editing pop-up: ${sw}x${sh} at $sx,$sy"
  [ "${sh:-0}" -gt 200 ] || fail "Tools > Node Editing opened no pop-up"
}
