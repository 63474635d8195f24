#!/usr/bin/env bash
# The toolbox's group menu and a group detached into a toolbar of its own:
#   1-start.png     the program started: the toolbox along the left edge
#   2-menu.png      a right click on the second toolbox button (a tool of a
#                   group): the group menu with the group's tools, Collapse,
#                   Detach, Expand All and Collapse All
#   2-detached.png  "Detach" chosen: the group floats as a high-colour
#                   toolbar over the middle of the window
#   3-restart.png   the program ended and started again: the toolbar is back
#                   (raised by its title: Xvfb keeps no window above another)
#   3a-attached.png the toolbar's menu (a right click on it), "Attach ... to
#                   Toolbox": the group docks beside the toolbox
#   3b-restart.png  the program ended and started again: the group is
#                   docked there still, not floating
#   3c-floated.png  its menu's "Float": the toolbar floats again
#   4-group-menu.png  View > Group Toolbars: the detached group checked
#   5-hidden.png    its item chosen: the toolbar hidden
#   6-shown.png     chosen again: the toolbar back
#   7-restart.png   hidden again, the program ended and started again: no
#                   toolbar
#   8-restart-menu.png  View > Group Toolbars: the group without its check
# Fails when no toolbar appears, when it does not come back, or not where
# it was left, when the menu does not hide or show it, or when a hidden one
# comes back shown.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
start
shot 1-start.png

# The second button of the toolbox's first column.
xdotool mousemove 21 155 click 3
shot 2-menu.png
# "Detach", the fourth item of the menu below the click.
xdotool mousemove 60 223 click 1
shot 2-detached.png
# The floating toolbar changed the page where it floats: centred on the
# main window.
changed="$(differing "$out/1-start.png" "$out/2-detached.png" 400 200 600 400 | cut -d' ' -f1)"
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

# The toolbar's own menu: its first item attaches a floating bar to the
# toolbox, and floats a docked one.
bar_menu_first_item() {
  xdotool mousemove "$1" "$2" sleep 0.3 click 3
  wait_idle
  xdotool mousemove $(($1 + 40)) $(($2 + 10)) sleep 0.3 click 1
  wait_idle
}
floating() { xdotool search --onlyvisible --name "^Vector/Node Edit too" >/dev/null 2>&1; }
eval "$(xdotool getwindowgeometry --shell "$bar")"
bar_menu_first_item $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool mousemove 700 500
shot 3a-attached.png
! floating || fail "the toolbar still floats after Attach to Toolbox"
# The docked group: what changed beside the toolbox, at the left edge.
read -r dw dh dx dy < <(changed_box "$out/3-restart.png" "$out/3a-attached.png")
echo "docked group: ${dw}x${dh} at $dx,$dy"
[ "$dx" -lt 150 ] && [ "$dh" -gt 40 ] || fail "the group did not dock beside the toolbox"
exit_without_saving
start
wait_idle 30
xdotool mousemove 700 500
shot 3b-restart.png
! floating || fail "the docked group floats after a restart"
moved="$(differing "$out/3a-attached.png" "$out/3b-restart.png" 150 800 0 90 | cut -d' ' -f1)"
echo "left edge after the restart: $moved pixels differ from before it"
# (The bar's buttons may be laid out afresh: a few hundred pixels; a bar
# gone from there moves the view's whole left edge.)
[ "$moved" -lt 2000 ] || fail "the group is not docked where it was after a restart"
# The docked group's first button, in the column right of the toolbox's
# (which is 62 pixels wide): where the view's edge moved from.
left="$(convert "$out/3b-restart.png" -crop 100x1+60+140 +repage txt:- |
  awk -F'[,: ]+' 'NR > 1 && $0 !~ /#F0F0F0/ { print $1 + 60; exit }')"
echo "docked group's column from x $left"
[ -n "$left" ] && [ "$left" -lt 100 ] || fail "no docked group right of the toolbox"
bar_menu_first_item $((left + 16)) 140
shot 3c-floated.png
floating || fail "Float did not float the docked group"
bar="$(xdotool search --onlyvisible --name "^Vector/Node Edit too" | head -1)"
xdotool windowraise "$bar"

# View > Group Toolbars (the third item of View) lists the groups; the
# detached group's item carries the check mark.
group_menu() {
  open_menu v
  xdotool key Down Down Right
  wait_idle
}
group_menu
shot 4-group-menu.png
# The detached group, "Vector/Node Edit tool", is the eighth group listed.
choose_detached_group() {
  xdotool key Down Down Down Down Down Down Down Return
  wait_idle
}
bar_shown() { xdotool search --onlyvisible --name "^Vector/Node Edit too" >/dev/null 2>&1; }
bar_pixels() { differing "$out/1-start.png" "$1" 400 200 600 400 | cut -d' ' -f1; }
choose_detached_group
shot 5-hidden.png
! bar_shown || fail "the group's toolbar still shows after View > Group Toolbars hid it"
[ "$(bar_pixels "$out/5-hidden.png")" -lt 100 ] || fail "the hidden toolbar is still drawn"
group_menu
choose_detached_group
shot 6-shown.png
bar_shown || fail "View > Group Toolbars did not show the group's toolbar again"
group_menu
choose_detached_group
! bar_shown || fail "the group's toolbar did not hide the second time"

exit_without_saving
start
shot 7-restart.png
! bar_shown || fail "the hidden group's toolbar came back shown after a restart"
[ "$(bar_pixels "$out/7-restart.png")" -lt 100 ] || fail "the hidden toolbar is drawn after a restart"
group_menu
shot 8-restart-menu.png
xdotool key Escape Escape Escape
