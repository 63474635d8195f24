#!/usr/bin/env bash
# A photographed sign traced into channel letters, as a sign maker does it:
# a photo of red "HOT" letters on a pale, unevenly lit board (made here:
# blurred, shaded and noisy) imported, vectorized with the colours picked
# on it, the traced H and O made channels:
#   0-density-menu.png  the LED menu, its density labels' item clicked off
#   1-photo.png     File | Import of the PNG, placed with a click and
#                   selected: the photo on the page, the bitmap bar
#   2-vectorize.png the bitmap bar's Vectorize: the Vectorize bar
#   3-picked.png    clicks on a letter and on the board: their colours in
#                   the bar's colour strip
#   4-traced.png    the bar's Vectorize, the tool left with Escape and the
#                   photo deleted: the letters' outlines alone on the page
#   5-group.png     a click on the H: the trace is one group (a graphic
#                   per loop), its handles round the word, the Group bar
#   5-ungrouped.png the bar's Ungroup and a click on the empty page
#   5-selected-h.png  a click on the H's stem: its handles round the H alone
#   6-channel-h.png LED | LED Channel on the H: modules in it
#   5-selected-o.png, 6-channel-o.png  the same on the O, clicked on its
#                   ring (its counter is a graphic of its own over it)
#   letter-<k>.png  the letter's pixels (white), grown by two pixels
#   modules-<k>.png the module pixels LED Channel drew (white)
#   outside-<k>.png module pixels outside the letter's face (white)
# Fails when a step does not show what it names, when LED Channel places
# no module in a letter, when a module lies outside its face (the O's
# counter included) or when the last screen is not the kept picture
# journey-photo/reference.png.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
photo="$work/sign.png"
# The letters (RGB 200 30 30) on a board (RGB 235 230 215), lit from the
# left, the edges blurred and a little noise on all as a camera gives it
# (the same noise on every run, so that the last screen is the kept one).
# ImageMagick draws the seeded noise from one random sequence per thread
# and gives each thread its share of the rows, so the picture changes with
# the number of threads, which it takes from the cores it may use (up to
# 14 give other noise than 15, then another trace and other modules). The
# count is fixed at the 15 the kept picture was made with, on any machine.
OMP_NUM_THREADS=15 MAGICK_THREAD_LIMIT=15 convert -seed 237 -size 1000x360 gradient:'rgb(240,236,222)-rgb(222,216,200)' -rotate 90 \
  -resize '1000x360!' -fill 'rgb(200,30,30)' -font DejaVu-Sans-Bold -pointsize 280 \
  -annotate +60+290 HOT -blur 0x1.5 -attenuate 0.3 +noise Gaussian \
  -units PixelsPerInch -density 12 "PNG32:$photo"

start
# The density labels above LED letters are drawn in black like the modules:
# LED | "Display density stats for each letter" switches them off.
click_led_item 37 0-density-menu.png
import_picture_selected "$photo" 250 750
shot 1-photo.png
red_on() { count_of "$1" "rgb(200,30,30)" 1150 785 150 140; }
[ "$(red_on "$out/1-photo.png")" -gt 2000 ] || fail "the photo does not show on the page"

# The bitmap bar's Vectorize button.
xdotool mousemove 1169 58 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 2-vectorize.png
bar="$(differing "$out/1-photo.png" "$out/2-vectorize.png" 1000 30 150 42)"
echo "bar pixels that changed with Vectorize: $bar"
[ "$bar" -gt 200 ] || fail "the Vectorize bar did not show"

# The letters: the red of the photo inside the view; the H's stem and the
# board right of the word picked.
convert "$out/2-vectorize.png" -crop 1150x785+150+140 +repage "$work/view.png"
read -r lw lh lx ly <<<"$(box_of "$work/view.png" "rgb(200,30,30)")"
lx=$((150 + lx))
ly=$((140 + ly))
echo "the letters: ${lw}x${lh} at $lx,$ly"
[ "$lw" -gt 300 ] || fail "the photo's letters do not show"
xdotool mousemove $((lx + lw * 4 / 100)) $((ly + lh / 2)) click 1
wait_idle
xdotool mousemove $((lx + lw + 30)) $((ly + lh / 2)) click 1
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 3-picked.png
convert "$out/3-picked.png" -crop 300x20+600+48 +repage "$work/strip.png"
[ "$(count_of "$work/strip.png" "rgb(200,30,30)")" -gt 20 ] ||
  fail "the letters' red is not in the colour strip"

# The bar's Vectorize: the trace under the photo; the photo (on top) then
# picked by its margin and deleted.
xdotool mousemove 965 57 click 1
wait_idle 30
xdotool mousemove 1500 950
wait_idle 60
xdotool key Escape
wait_idle
xdotool mousemove $((lx + lw + 30)) $((ly + lh / 2)) click 1
wait_idle
xdotool key Delete
wait_idle
xdotool mousemove 1200 900 click 1
sleep 0.5
xdotool mousemove 1500 950
wait_idle 30
shot 4-traced.png
# No board left right of the word (its pale colour there would be the
# photo's or a traced board; the O's counter is traced in it): the red
# letters alone, where the photo's were.
board="$(count_of "$out/4-traced.png" "rgb(230,226,210)" 120 "$lh" $((lx + lw + 10)) "$ly")"
read -r tw th tx ty <<<"$(view_box_of "$out/4-traced.png" "rgb(200,30,30)")"
echo "traced red: ${tw}x${th} at $tx,$ty; board pixels left: $board"
[ "$board" -lt 500 ] || fail "the photo or its board stays on the page"
[ "${tw:-0}" -gt $((lw * 9 / 10)) ] && [ "${tw:-0}" -lt $((lw * 11 / 10)) ] ||
  fail "the traced letters are not the photo's"

# The selection's handles: the black squares round the word (its box
# tw th tx ty with 30 pixels more; the letters are red, the O's counter
# pale): their box "W H X Y" in screen pixels.
handles_box() {
  local w h x y
  read -r w h x y < <(convert "$1" -crop "$((tw + 60))x$((th + 60))+$((tx - 30))+$((ty - 30))" \
    +repage -fx "(r+g+b<0.1)" -format "%@\n" info: | sed 's/[x+]/ /g')
  echo "$w $h $((x + tx - 30)) $((y + ty - 30))"
}
# The trace is one group, a graphic per loop: a click on a letter takes the
# group, whose bar offers Ungroup.
xdotool mousemove $((tx + 8)) $((ty + th / 2)) click 1
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 5-group.png
read -r gw gh gx gy <<<"$(handles_box "$out/5-group.png")"
echo "the group's handles: ${gw}x${gh} at $gx,$gy"
[ "$gw" -gt $((tw * 9 / 10)) ] || fail "the click on the trace did not take the word's group"
# The Group bar's Ungroup button (right of Combine, before Ungroup All).
xdotool mousemove 1033 57 click 1
wait_idle
xdotool mousemove 1200 900 click 1
wait_idle
xdotool mousemove 1500 950
wait_idle 30
shot 5-ungrouped.png
# The word found anew (a bar above the view may have moved it).
read -r tw th tx ty <<<"$(view_box_of "$out/5-ungrouped.png" "rgb(200,30,30)")"
[ "${tw:-0}" -gt 300 ] || fail "the letters went with Ungroup"
# The red runs across the word at a quarter of its height: the H's stems,
# the O's ring on either side of its counter, the T's stem; "X0 X1" a line.
quarter=$((ty + th / 4))
mapfile -t runs < <(convert "$out/5-ungrouped.png" -crop "$((tw + 20))x1+$((tx - 10))+$quarter" +repage \
  -fx "(r>0.7&&g<0.25&&b<0.25)" -depth 8 txt:- | awk -F'[,: ]+' -v x0=$((tx - 10)) '
    NR > 1 { on = ($0 ~ /#FFFFFF|white|gray\(255\)/) }
    NR > 1 && on && !was { start = $1 } NR > 1 && !on && was { print start + x0, $1 - 1 + x0 }
    NR > 1 { was = on }')
echo "red runs at a quarter of the word's height: ${runs[*]}"
[ "${#runs[@]}" -eq 5 ] || fail "the traced word is not H, O and T (${#runs[@]} runs)"
count() { convert "$1" -format "%[fx:round(mean*w*h)]" info:; }
dark() {
  convert "$1" -crop "$box" +repage -separate -evaluate-sequence max -threshold 31% -negate "$2"
}
# LED Channel on one traced letter: a click at "X Y" on it (its handles
# round it alone, between the columns "X0 X1"), LED | LED Channel, the
# selection ended below the page; then its modules: the dark pixels the
# command drew (against the picture before it) inside the letter's red on
# 5-ungrouped.png, grown by two pixels for the anti-aliased edge, within
# its box with 40 pixels round it. Fails when no module is drawn or a
# module pixel lies outside the letter's face (in its counter too).
channel_letter() {
  local name="$1" x="$2" y="$3" x0="$4" x1="$5" before="$6" tag="$7"
  xdotool mousemove "$x" "$y" click 1
  wait_idle
  xdotool mousemove 1500 950
  wait_idle 30
  shot "5-selected-$tag.png"
  read -r mw mh mx my <<<"$(handles_box "$out/5-selected-$tag.png")"
  echo "selection handles: ${mw}x${mh} at $mx,$my (the $name from $x0 to $x1)"
  [ "${mw:-0}" -gt 40 ] || fail "the click on the $name selected nothing"
  [ "$mx" -ge $((x0 - 40)) ] && [ $((mx + mw)) -le $((x1 + 40)) ] ||
    fail "the click selected more than the $name"
  menu l h
  wait_idle
  xdotool mousemove 700 900 click 1
  wait_idle
  xdotool mousemove 1500 950
  wait_idle 60
  shot "6-channel-$tag.png"
  box="$((mw + 80))x$((mh + 80))+$((mx - 40))+$((my - 40))"
  convert "$out/5-ungrouped.png" -crop "$box" +repage -fx "(r>0.7&&g<0.25&&b<0.25)" \
    -morphology Dilate Disk:2 "$out/letter-$tag.png"
  dark "$before" "$work/dark-before.png"
  dark "$out/6-channel-$tag.png" "$work/dark-after.png"
  convert "$work/dark-after.png" \( "$work/dark-before.png" -negate \) -compose Multiply -composite \
    "$out/modules-$tag.png"
  convert "$out/modules-$tag.png" \( "$out/letter-$tag.png" -negate \) -compose Multiply -composite \
    "$out/outside-$tag.png"
  modules="$(convert "$out/modules-$tag.png" -define connected-components:verbose=true \
    -connected-components 8 null: | awk '/gray\(255\)|srgb\(255,255,255\)/ && $4 + 0 > 6' | wc -l)"
  outside="$(count "$out/outside-$tag.png")"
  echo "module drawings in the $name: $modules; module pixels outside its face: $outside"
  [ "$modules" -gt 0 ] || fail "LED Channel placed no module in the $name"
  [ "$outside" -eq 0 ] || fail "$outside module pixels lie outside the $name's face (outside-$tag.png)"
}
read -r h0 _ <<<"${runs[0]}"
read -r _ h1 <<<"${runs[1]}"
read -r o0 o1 <<<"${runs[2]}"
read -r _ o3 <<<"${runs[3]}"
# The H on its left stem; then the O on the left of its ring.
channel_letter H $((h0 + 4)) $((ty + th / 2)) "$h0" "$h1" "$out/5-ungrouped.png" h
channel_letter O $(((o0 + o1) / 2)) $((ty + th / 2)) "$o0" "$o3" "$out/6-channel-h.png" o
# The last picture against the journey's kept one.
expect_like_kept "$out/6-channel-o.png" "$(dirname "${BASH_SOURCE[0]}")/journey-photo/reference.png" 400
exit_without_saving
echo "screenshots in $out"
