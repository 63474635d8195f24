#!/usr/bin/env bash
# The band along the foot of each side bar names the tab it shows: a click
# on another tab renames it at once.
#   0-start.png     the program started, no tab clicked: the upper bar's
#                   band reads "Summary", the lower one's "PS" (the tabs
#                   they show)
#   1-objects.png   its "Objects" tab clicked: the band reads "Objects"
#   2-rudevuved.png its "RudevUved" tab clicked: the band reads "RudevUved"
#   3-layers.png    the lower bar's "Layers" tab clicked: its band reads
#                   "Layers", the upper one still "RudevUved"
# Fails when a band, read by OCR, does not name the tab last clicked in its
# bar.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# The upper bar's tab row and its band; the lower bar's tab row and band.
UPPER_TAB_Y=116
OBJECTS_X=1586 RUDEVUVED_X=1445
UPPER_BAND="170x14+1418+503"
LOWER_TAB_Y=530 LAYERS_X=1462
LOWER_BAND="170x14+1418+916"
# The words of a band in a screenshot, by OCR.
band_words() {
  convert "$1" -crop "$2" +repage -resize 400% -colorspace gray -threshold 60% "$work/band.png"
  tesseract "$work/band.png" - --psm 7 2>/dev/null | tr -d '\n'
}
# Clicks a tab, moves the pointer off the bars and takes the shot.
click_tab() {
  xdotool mousemove "$1" "$2" click 1
  wait_idle
  xdotool mousemove 800 990
  sleep 0.5
  shot "$3"
}
expect_band() {
  local words
  words="$(band_words "$out/$1" "$2")"
  echo "$1: the band reads \"$words\""
  case "$words" in *"$3"*) ;; *) fail "$1: the band reads \"$words\", not \"$3\"" ;; esac
}

start
shot 0-start.png
expect_band 0-start.png "$UPPER_BAND" Summary
expect_band 0-start.png "$LOWER_BAND" PS
click_tab "$OBJECTS_X" "$UPPER_TAB_Y" 1-objects.png
expect_band 1-objects.png "$UPPER_BAND" Objects
click_tab "$RUDEVUVED_X" "$UPPER_TAB_Y" 2-rudevuved.png
expect_band 2-rudevuved.png "$UPPER_BAND" RudevUved
click_tab "$LAYERS_X" "$LOWER_TAB_Y" 3-layers.png
expect_band 3-layers.png "$LOWER_BAND" Layers
expect_band 3-layers.png "$UPPER_BAND" RudevUved
echo "side-bar-caption: ok"
