#!/usr/bin/env bash
# Help > Submit Bug Report, with a stand-in for the desktop's browser that
# writes down the address it is asked to open:
#   1-form.png    the "Report a Bug" form; a company and a contact typed,
#                 the e-mail left empty, OK
#   2-again.png   the form comes again, holding what was typed; the e-mail
#                 typed, OK: the browser is asked for the report page with
#                 the four texts encoded ("&" and spaces among them)
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
fake_browser
printf "BugReportHost: https://bugs.example.com\n" >>"$LUMAFORM_DATA/Options.dat"

# The form's window: sets form and its corner fx, fy.
await_form() {
  await_window_at form "Report a Bug" "$1" fx fy
}
# Types the text into the form's field on the row at y (its edit at x 106).
type_field() {
  click_in_window "$fx" "$fy" 236 "$1"
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
}

start
menu h b
await_form "Help > Submit Bug Report opened no \"Report a Bug\" form"
type_field 52 "Signs & Co"
type_field 82 "Jo Ann"
shot 1-form.png
click_in_window "$fx" "$fy" 236 186
wait_idle
await_form "OK with the e-mail empty did not bring the form back"
[ ! -s "$opened" ] || fail "the page opened while the e-mail was empty: $(cat "$opened")"
type_field 112 "jo@example.com"
shot 2-again.png
click_in_window "$fx" "$fy" 236 186
await_closed "Report a Bug" "OK with an e-mail left the form open"
for _ in $(seq 1 20); do
  [ -s "$opened" ] && break
  sleep 0.5
done
asked="$(cat "$opened")"
echo "the browser was asked for: $asked"
case "$asked" in
  "https://bugs.example.com/bugs/?company=Signs%20%26%20Co&contact=Jo%20Ann&email=jo%40example.com&phone=&ver="*"&release=Alpha") ;;
  *) fail "the report page was not asked for with the typed texts encoded (asked: $asked)" ;;
esac
exit_without_saving
echo "screenshots in $out"
