#!/usr/bin/env bash
# The job-server login from the LED menu, on a fresh data folder:
#   1-start.png     the program as it starts
#   2-menu.png      the LED menu opened by a click on its title
#   3-setup.png     the mouse on "LED Setup": its pop-up beside the menu
#   4-login.png     its "Job Server Login..." clicked: "Krado Login" with a
#                   user name and a password typed
#   5-cancelled.png Cancel clicked: the dialog gone
# Fails when the menu, its "LED Setup" pop-up or the dialog does not come,
# when Cancel leaves the dialog open, or when any file of the data folder
# (its logs left out) differs after Cancel from before the menu was opened.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# Every file of the data folder but the logs, with its contents' hash.
data_hash() {
  (cd "$LUMAFORM_DATA" && find . -type f ! -name '*.log' -print0 | sort -z |
    xargs -0 -r md5sum) | md5sum | cut -d' ' -f1
}

start
xdotool mousemove 800 990
shot 1-start.png
before="$(data_hash)"

# The menu bar's "LED" title.
xdotool mousemove 275 8 click 1
shot 2-menu.png
read -r mw mh mx my < <(changed_box "$out/1-start.png" "$out/2-menu.png")
[ "${mh:-0}" -gt 200 ] || fail "the LED menu did not open"
echo "the LED menu: ${mw}x${mh}+${mx}+${my}"
# "LED Setup" is row 49 of the LED menu (the "Test" pop-up shows only in the
# developer mode), in the menu's second column when it is taller than the
# screen.
setup="$(popup_rows "$out/1-start.png" 2-menu.png | awk 'NR == 53')"
[ -n "$setup" ] || fail "no LED Setup row in the LED menu"
read -r top bottom left _ <<<"$setup"
xdotool mousemove $((left + 10)) $(((top + bottom) / 2))
sleep 1.5
shot 3-setup.png
# The pop-up opens beside the menu: what changed right of it (the menu's
# own row turns highlighted too).
right=$((mx + mw))
convert "$out/2-menu.png" -crop "$((1600 - right))x1000+${right}+0" +repage "$work/menu-right.png"
convert "$out/3-setup.png" -crop "$((1600 - right))x1000+${right}+0" +repage "$work/setup-right.png"
read -r sw sh sx sy < <(changed_box "$work/menu-right.png" "$work/setup-right.png")
sx=$((sx + right))
[ "${sh:-0}" -gt 60 ] || fail "the LED Setup pop-up did not open (${sw}x${sh}+${sx}+${sy})"
echo "the LED Setup pop-up: ${sw}x${sh}+${sx}+${sy}"
# Its rows: "New Stats Setup...", then "Job Server Login...".
login_row="$(text_rows "$out/3-setup.png" $((sw - 30)) $((sh - 4)) $((sx + 20)) $((sy + 2)) |
  sed -n 2p)"
[ -n "$login_row" ] || fail "the LED Setup pop-up has no second row"
read -r top bottom left _ <<<"$login_row"
# Along the pop-up's rows to the item, not across the menu below it.
xdotool mousemove $((sx + 30)) $(((top + bottom) / 2))
sleep 0.5
xdotool mousemove $((left + 10)) $(((top + bottom) / 2)) click 1
wait_idle

await_window_at login "Krado Login" "no window \"Krado Login\""
# The user name (96..306, 14..38) and the password (96..306, 46..70).
click_in_window "$dx" "$dy" 200 26
xdotool type --delay 50 "dana"
click_in_window "$dx" "$dy" 200 58
xdotool type --delay 50 "secret"
shot 4-login.png
# Cancel (226..306, 90..116).
click_in_window "$dx" "$dy" 266 103
await_closed "Krado Login" "Cancel left the login dialog open"
xdotool mousemove 800 990
shot 5-cancelled.png
after="$(data_hash)"
[ "$before" = "$after" ] || fail "the data folder changed though the login was cancelled"
echo "the data folder's hash before and after: $before"
exit_without_saving
echo "screenshots in $out"
