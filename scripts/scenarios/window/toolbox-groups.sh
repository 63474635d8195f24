#!/usr/bin/env bash
# The toolbox's group menu and a group detached into a toolbar of its own:
#   1-start.png     the program started: the toolbox along the left edge
#   2-menu.png      a right click on the second toolbox button (a tool of a
#                   group): the group menu with the group's tools, Collapse,
#                   Detach, Expand All and Collapse All
#   2-detached.png  "Detach" chosen: the group floats as a high-colour
#                   toolbar over the page
#   3-restart.png   the program ended and started again: the toolbar is back
#                   (raised by its title: Xvfb keeps no window above another)
# Fails when no toolbar appears or when it does not come back.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start
shot 1-start.png

# The second button of the toolbox's first column.
xdotool mousemove 21 155 click 3
sleep 1
shot 2-menu.png
# "Detach", the fourth item of the menu below the click.
xdotool mousemove 60 223 click 1
sleep 1
shot 2-detached.png
# The floating toolbar changed the page where it floats (from 120, 140).
changed="$(differing "$out/1-start.png" "$out/2-detached.png" 400 200 100 120 | cut -d' ' -f1)"
[ "$changed" -gt 100 ] || fail "no toolbar floats after Detach"

exit_without_saving
start
# Xvfb runs no window manager to keep the floating bar above the main
# window that was raised after it: it is raised by its title.
# The group's name as the shipped toolbox configuration gives it back (its
# group texts are read to 20 characters).
bar="$(xdotool search --onlyvisible --name "^Vector/Node Edit too" | head -1 || true)"
[ -n "$bar" ] || fail "no floating toolbar after the restart"
xdotool windowraise "$bar"
shot 3-restart.png
changed="$(differing "$out/1-start.png" "$out/3-restart.png" 700 500 100 100 | cut -d' ' -f1)"
[ "$changed" -gt 100 ] || fail "the detached toolbar did not come back after a restart"
