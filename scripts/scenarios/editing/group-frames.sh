#!/usr/bin/env bash
# Grouping leaves what it groups in place: two text lines and a rectangle,
# and the info bar's place and size figures of the whole after each step:
#   1-all.png       Ctrl+A: the lines and the rectangle selected
#   2-grouped.png   Ctrl+G: one group, the same figures
#   3-ungrouped.png Ctrl+U, then Ctrl+A: the same figures
#   4-undone.png    Ctrl+Z twice: the group back, the same figures
#   5-redone.png    Ctrl+Y: ungrouped again; Ctrl+A: the same figures
#   6-group-all.png Group All from the Arrange menu: the same figures
#   lines-*.png     the group of the lines and the rectangle copied,
#                   pasted and saved (copies_keep_places below); the
#                   layout reopened from the saved file goes on:
#   7-text.png      the rectangle deleted, the lines grouped: their own
#                   figures, unchanged by Ungroup and its undo (8-back.png)
#   9-grouped.png   "OPEN" broken up into letters, Ctrl+A, Ctrl+G: a group
#                   of characters, the letters' figures; letters-*.png its
#                   copies, pastes and saved layout
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The selection's place and size on the info bar: "X Y W H". The bars
# above it are one to three rows high, as the selection has them.
figures() {
  local y found
  for y in 104 126 148; do
    convert "$1" -crop 900x22+60+$y +repage -resize 300% -colorspace gray -threshold 60% \
      "$work/info.png"
    found="$(tesseract "$work/info.png" - --psm 7 2>/dev/null | tr '\n' ' ' |
      sed -nE 's/.*\(([0-9.-]+), ([0-9.-]+)\) +([0-9.]+) x ([0-9.]+).*/\1 \2 \3 \4/p')"
    [ -n "$found" ] && break
  done
  echo "$found"
}
key_shot() {
  xdotool key "$1"
  wait_idle
  xdotool mousemove 1500 950
  wait_idle
  shot "$2"
}
same_figures() {
  local now
  now="$(figures "$out/$1")"
  echo "$1: $now"
  [ "$now" = "$2" ] || fail "$3: the info bar shows '$now', not '$2'"
}

# The info bar's words and figures of the selection, the bars above it
# one to three rows high.
bar_text() {
  local y
  for y in 104 126 148; do
    convert "$1" -crop 900x22+60+$y +repage -resize 300% -colorspace gray -threshold 60% \
      "$work/info.png"
    tesseract "$work/info.png" - --psm 7 2>/dev/null | tr '\n' ' '
  done
}
# "INK NEW": the page's inked pixels on the shot $1, and those inked on
# the shot $2 that were white on $1.
new_ink() {
  local f
  for f in 1 2; do
    convert "${!f}" -crop 1000x710+222+165 +repage -colorspace gray -threshold 99% -negate \
      "$work/ink-$f.png"
  done
  echo "$(convert "$work/ink-1.png" -format "%[fx:round(mean*w*h)]" info:)" \
    "$(convert "$work/ink-2.png" \( "$work/ink-1.png" -negate \) -compose Multiply -composite \
      -format "%[fx:round(mean*w*h)]" info:)"
}
# Copies, pastes and a saved layout of the selected group, whose figures
# are $2: the shots are named after $1.
#   $1-in-place.png  Ctrl+C, Edit > Paste In Place: the copy on the group,
#                    the same figures; deselected, the page as before
#   $1-in-place-ungrouped.png  Ctrl+U on the copy: its members the same
#                    figures; then Ctrl+Z twice: the copy gone
#   $1-placed.png    Ctrl+V, a click lower on the page: the copy the same
#                    size; Ctrl+U: its members the copy's figures
#                    ($1-placed-ungrouped.png); Ctrl+Z twice
#   $1-reopened.png  File > Save As "$1.lm", Ctrl+N, Ctrl+O of it, Ctrl+A:
#                    one group, the same figures
copies_keep_places() {
  local name="$1" group="$2" copy ink moved cw ch cx cy
  deselect
  shot "$name-before.png"
  key_shot ctrl+a "$name-selected.png"
  same_figures "$name-selected.png" "$group" "Ctrl+A on the $name group"
  xdotool key ctrl+c
  wait_idle
  menu e i
  xdotool mousemove 1500 950
  wait_idle
  shot "$name-in-place.png"
  same_figures "$name-in-place.png" "$group" "Paste In Place moved or reframed the $name group"
  deselect
  shot "$name-in-place-deselected.png"
  # The copy's outlines over the original's darken them; a member off its
  # place inks pixels that were white (a pixel's shift, a fifth of the ink
  # or more).
  read -r ink moved < <(new_ink "$out/$name-before.png" "$out/$name-in-place-deselected.png")
  echo "pixels inked by the paste: $moved (the page's ink before it: $ink)"
  [ "$moved" -le $((ink / 40)) ] || fail "the pasted $name group's members do not lie on the original's ($moved new pixels)"
  # Ctrl+Z takes the copy away again.
  xdotool key ctrl+z
  wait_idle
  key_shot ctrl+a "$name-undone.png"
  same_figures "$name-undone.png" "$group" "undoing the paste left something"
  case "$(bar_text "$out/$name-undone.png")" in *"Group of"*) ;;
    *) fail "undoing the paste left more than the $name group" ;; esac

  # Ctrl+V and a click: the copy's members' lower-left corner at the click.
  # The sign layout keeps no placed group: the members stand alone, the
  # selection cleared; a click and Shift+clicks on them (at the points
  # given after the figures, per mille of the copy's box) select them: the
  # size of the group. Delete takes them away.
  xdotool key ctrl+v
  wait_idle
  xdotool mousemove 600 790
  sleep 0.5
  xdotool mousemove 610 800
  sleep 0.5
  xdotool click 1
  wait_idle
  xdotool mousemove 1500 950
  wait_idle
  shot "$name-placed.png"
  compare -fuzz 10% "$out/$name-before.png" "$out/$name-placed.png" -compose src \
    -highlight-color black -lowlight-color white "$work/placed.png" 2>/dev/null || true
  read -r cw ch cx cy < <(convert "$work/placed.png" -crop 990x690+227+172 +repage \
    -format "%@\n" info: | sed 's/[x+]/ /g')
  cx=$((cx + 227))
  cy=$((cy + 172))
  echo "the placed copy: ${cw}x${ch} at $cx,$cy"
  [ "$cw" -gt 10 ] && [ "$cx" -ge 600 ] && [ $((cy + ch)) -le 805 ] ||
    fail "Ctrl+V and a click placed no copy of the $name group at the click"
  local first=1 point px py
  for point in "${@:3}"; do
    read -r px py <<<"$point"
    xdotool mousemove $((cx + cw * px / 1000)) $((cy + ch * py / 1000))
    if [ "$first" = 1 ]; then
      xdotool click 1
    else
      xdotool keydown shift click 1 keyup shift
    fi
    first=0
    wait_idle
  done
  xdotool mousemove 1500 950
  wait_idle
  shot "$name-placed-selected.png"
  copy="$(figures "$out/$name-placed-selected.png")"
  echo "$name-placed-selected.png: $copy"
  [ -n "$copy" ] && [ "$copy" != "$group" ] || fail "the drag round the placed copy selected nothing new"
  [ "$(echo "$copy" | cut -d' ' -f3-)" = "$(echo "$group" | cut -d' ' -f3-)" ] ||
    fail "the placed copy of the $name group is '$copy', not the size of '$group'"
  xdotool key Delete
  wait_idle
  key_shot ctrl+a "$name-deleted.png"
  same_figures "$name-deleted.png" "$group" "deleting the placed copy left something"

  deselect
  save_as_from_menu "$work/$name.lm"
  xdotool mousemove 700 880 click 1
  wait_idle
  xdotool key ctrl+n
  wait_idle
  [ -z "$(other_window)" ] || fail "Ctrl+N asked about the saved layout"
  open_by_keys "$work/$name.lm"
  key_shot ctrl+a "$name-reopened.png"
  same_figures "$name-reopened.png" "$group" "the reopened $name group moved or was reframed"
  case "$(bar_text "$out/$name-reopened.png")" in *"Group of"*) ;;
    *) fail "the reopened $name layout holds no group" ;; esac
}

printf "Globals.DCGotoTool: 0\nDCGotoTool: 0\n" >"$LUMAFORM_DATA/Options.dat"
start
enter_text_lines 300 400 "OPEN" "LATE"
xdotool mousemove 21 515 click 1
wait_idle
drag_path 700 520 780 570 840 610
deselect
key_shot ctrl+a 1-all.png
all="$(figures "$out/1-all.png")"
echo "1-all.png: $all"
[ -n "$all" ] || fail "no place and size of the selection on the info bar"

key_shot ctrl+g 2-grouped.png
same_figures 2-grouped.png "$all" "Ctrl+G moved or reframed the objects"
key_shot ctrl+u 3-ungrouped.png
key_shot ctrl+a 3-ungrouped.png
same_figures 3-ungrouped.png "$all" "Ctrl+U moved the objects"
deselect
xdotool key ctrl+z
wait_idle
key_shot ctrl+z 4-undone.png
key_shot ctrl+a 4-undone.png
same_figures 4-undone.png "$all" "undoing Ctrl+U moved the objects"
deselect
key_shot ctrl+y 5-redone.png
key_shot ctrl+a 5-redone.png
same_figures 5-redone.png "$all" "redoing Ctrl+U moved the objects"
deselect

# Group All from the Arrange menu.
menu a a
xdotool mousemove 1500 950
wait_idle
shot 6-group-all.png
same_figures 6-group-all.png "$all" "Group All moved or reframed the objects"
copies_keep_places lines "$all" "45 40" "40 110" "870 800"

# The lines alone: the rectangle deleted, the lines selected and grouped.
key_shot ctrl+u 7-text.png
deselect
xdotool mousemove 810 565 click 1
wait_idle
xdotool key Delete
wait_idle
key_shot ctrl+a 7-text.png
text="$(figures "$out/7-text.png")"
echo "7-text.png: $text"
[ -n "$text" ] && [ "$text" != "$all" ] || fail "the rectangle was not deleted"
key_shot ctrl+g 7-text.png
same_figures 7-text.png "$text" "Ctrl+G moved or reframed the text lines"
key_shot ctrl+u 8-back.png
key_shot ctrl+z 8-back.png
same_figures 8-back.png "$text" "undoing Ctrl+U on the text lines moved them"

# A group of single characters: "OPEN" typed alone on the page, 200 high,
# broken up into its letters from its context menu (a double click),
# Ctrl+A, Ctrl+G.
xdotool key ctrl+a
wait_idle
xdotool key Delete
wait_idle
enter_text_line "OPEN" 300 400
deselect
shot 9-typed.png
read -r ww wh wx wy < <(page_letters "$out/9-typed.png")
[ "$ww" -gt 20 ] || fail "no word on the page"
# Its height 200 on the text bar, for letters large enough to click.
xdotool mousemove $((222 + wx + 2)) $((165 + wy + wh / 2)) click 1
wait_idle
set_text_bar_height 200
deselect
shot 9-word.png
read -r ww wh wx wy < <(page_letters "$out/9-word.png")
echo "the word: ${ww}x${wh} at $wx,$wy"
[ "$ww" -gt 20 ] || fail "no word on the page"
break_up_at $((222 + wx + 2)) $((165 + wy + wh / 2))
deselect
key_shot ctrl+a 9-letters.png
letters="$(figures "$out/9-letters.png")"
echo "9-letters.png: $letters"
case "$(bar_text "$out/9-letters.png")" in *"4 Objects"* | *"4 Items"* | *"4 Item(s)"*) ;;
  *) fail "Break Up made no four letters" ;; esac
key_shot ctrl+g 9-grouped.png
same_figures 9-grouped.png "$letters" "Ctrl+G moved or reframed the letters"
copies_keep_places letters "$letters" "125 500" "375 500" "625 500" "875 500"
exit_without_saving
echo "screenshots in $out"
