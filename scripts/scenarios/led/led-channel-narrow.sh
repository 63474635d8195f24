#!/usr/bin/env bash
# LED Channel on letters too narrow for the module, as a new user types
# them: "Il" an inch and a half high (the default text height set in the
# options), the default module far wider than their strokes:
#   1-typed.png     the line placed and selected
#   2-channel.png   Edit | Select All, LED | LED Channel: a message naming
#                   the letters that hold no module and why
#   3-closed.png    the message closed, View | Zoom All: the letters shown as channels
#                   (thin yellow outlines), no module
#   4-ledize.png    LED | Convert directly to LED on them: the same message,
#                   not the one that sends the user to LED Channel
# Fails when either command says nothing, or says something else.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
printf "Globals.DefTextHeight: 1.5\nDefTextHeight: 1.5\n" >"$LUMAFORM_DATA/Options.dat"

# Fails unless the message of the shot given names the narrow letters.
expect_too_narrow() {
  local box="$1" said
  said="$(window_words "$box" "$2")"
  echo "$3 says: $said"
  grep -q "No module fits inside the letters" <<<"$said" ||
    fail "$3 does not say that no module fits inside the letters"
  grep -q "narrow" <<<"$said" && grep -q "for the module" <<<"$said" ||
    fail "$3 does not say why no module fits"
  grep -q "LED Channel again" <<<"$said" || fail "$3 does not say what to do"
  press_in "$box" Return
  await_closed "Lumaform" "the message of $3 did not close"
}

start
enter_text_line "Il" 300 400
shot 1-typed.png

menu e a
menu l h
box="$(await_window "Lumaform")"
[ -n "$box" ] || fail "LED Channel said nothing about the letters that hold no module"
sleep 0.5
shot 2-channel.png
expect_too_narrow "$box" 2-channel.png "LED Channel"
wait_idle
menu v a
xdotool mousemove 700 960 click 1
wait_idle
park_shot 3-closed.png
yellow="$(convert "$out/3-closed.png" -crop 1300x855+75+70 +repage -fx "r>0.8&&g>0.8&&b<0.3" \
  -format "%[fx:round(mean*w*h)]" info:)"
echo "$yellow pixels of the channels' yellow outlines"
[ "$yellow" -gt 20 ] || fail "the letters are not shown as channels"

menu e a
menu l c
box="$(await_window "Lumaform")"
[ -n "$box" ] || fail "LEDize said nothing"
sleep 0.5
shot 4-ledize.png
expect_too_narrow "$box" 4-ledize.png "LEDize"
exit_without_saving
echo "screenshots in $out"
