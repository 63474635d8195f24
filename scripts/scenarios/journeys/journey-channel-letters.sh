#!/usr/bin/env bash
# Channel letters from text, as a sign maker makes them, from a new layout
# to the files for the shop and the customer:
#   1-dialog.png    Tools | Enter Text with "OPEN 24" typed (the default
#                   text height set to 300 mm in the options)
#   2-placed.png    the line placed with a click
#   3-channel.png   Edit | Select All, LED | LED Channel, View | Zoom All:
#                   six channels (yellow outlines) with their modules
#   4-<k>-filled.png  for each letter k (1 to 6): a click on its outline, F2,
#                   Shift+Q and the toolbox's layout tool: the letter's
#                   modules drawn again by the freehand fill; each
#                   letter then shows its density label
#   5-supplies.png  LED | Power Supplies | Add One Power Supply per Letter:
#                   six supplies, each with its leads
#   6-saved.png     File | Save As of "open24.lm"
#   7-reopened.png  the program ended and started on "open24.lm": the same
#                   letters, supplies, density labels and Summary
#   8-printed.png   LED | Print LED Summary to a PDF file
#   9-exported.png  File | Export as PDF
# The Summary's figures (modules, watts, supply loads) are those of the
# printed summary, which pdftotext reads: its module count times the
# module's watts is its total, each supply's load is its letter's watts.
# qpdf checks the exported PDF.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
saved="$work/open24.lm"
printed="$work/open24-summary.pdf"
exported="$work/open24.pdf"
export CUPS_SERVER="$work/no-scheduler.sock"
printf "Globals.Metric: 1\nMetric: 1\nGlobals.DefTextHeight: 11.811\nDefTextHeight: 11.811\n" \
  >"$LUMAFORM_DATA/Options.dat"

# The channels' yellow outlines inside the view (below the bars) of the
# shot given, one line "X0 X1" per letter (runs of screen columns holding
# yellow, gaps of fewer than 12 columns bridged, runs narrower than 20
# left out).
letter_columns() {
  convert "$1" -crop 1290x790+75+135 +repage -fx "r>0.8&&g>0.8&&b<0.7" -scale '1290x1!' \
    -depth 8 txt:- | awk -F'[,: ()]+' '
      NR > 1 { on = ($3 + 0 > 0) }
      function flush() { if (last - start >= 20) print start + 75, last + 75 }
      NR > 1 && on {
        if (start == "") start = $1
        else if ($1 - last > 12) { flush(); start = $1 }
        last = $1
      }
      END { if (start != "") flush() }'
}
# A point "X Y" on the yellow outline of the letter whose columns are
# "X0 X1": the topmost yellow pixel of its third column.
outline_point() {
  local x=$(($2 + 2)) y
  y="$(convert "$1" -crop "1x790+${x}+135" +repage -fx "r>0.8&&g>0.8&&b<0.7" txt:- |
    awk -F'[,: ]+' 'NR > 1 && !found && $0 ~ /#FFFFFF|white/ { print $2; found = 1 }')"
  [ -n "$y" ] || fail "no outline in column $x"
  echo "$x $((135 + y))"
}

start
menu t t
dialog="$(await_window "Enter Text")"
[ -n "$dialog" ] || fail "Tools | Enter Text opened no dialog"
sleep 0.5
xdotool type --delay 80 "OPEN 24"
shot 1-dialog.png
press_in "$dialog" Return
sleep 0.5
press_in "$dialog" Return
await_closed "Enter Text" "the Enter Text dialog did not close"
xdotool mousemove --window "$window" 300 500
sleep 0.5
xdotool mousemove --window "$window" 320 520 click 1
sleep 1
xdotool mousemove 1100 850 click 1
sleep 1
shot 2-placed.png
read -r w h x y < <(page_letters "$out/2-placed.png")
echo "OPEN 24: ${w}x${h} at $x,$y"
[ "$w" -gt 100 ] && [ "$w" -gt $((h * 3)) ] || fail "no line \"OPEN 24\" on the page"

menu e a
menu l h
sleep 1
menu v a
xdotool mousemove 700 960 click 1
sleep 1
xdotool mousemove 1500 950
wait_idle 60
shot 3-channel.png
mapfile -t letters < <(letter_columns "$out/3-channel.png")
echo "channel letters at columns: ${letters[*]}"
[ "${#letters[@]}" -eq 6 ] || fail "LED Channel made ${#letters[@]} channels, not six"

# Each letter: a click on its outline, F2, a click on the empty page to give
# the view the keyboard, Shift+Q, and the layout tool back.
before="$out/3-channel.png"
for k in 1 2 3 4 5 6; do
  read -r x0 x1 <<<"${letters[$((k - 1))]}"
  read -r px py < <(outline_point "$before" "$x0" "$x1")
  xdotool mousemove "$px" "$py" click 1
  sleep 1
  wait_idle
  xdotool key --window "$window" F2
  sleep 3
  xdotool mousemove 700 960 click 1
  sleep 1
  xdotool key shift+q
  sleep 4
  wait_idle 60
  xdotool mousemove 20 124 click 1
  sleep 2
  # The empty view below the word ends the selection.
  xdotool mousemove 700 850 click 1
  sleep 1
  xdotool mousemove 1500 950
  shot "4-$k-filled.png"
  changed="$(differing "$before" "$out/4-$k-filled.png" $((x1 - x0 + 10)) 400 $((x0 - 5)) 300)"
  echo "letter $k: $changed pixels changed"
  [ "$changed" -gt 20 ] || fail "F2 and Shift+Q changed nothing in letter $k"
  before="$out/4-$k-filled.png"
done

# Each letter's density label: dark text above its channel's outline, at
# the middle of the letter (a label that would cover its neighbour's stands
# a row higher). The letters are found again: the freehand tool may have
# moved the view.
mapfile -t filled < <(letter_columns "$before")
[ "${#filled[@]}" -eq 6 ] || fail "${#filled[@]} channels after the freehand fills, not six"
for k in 1 2 3 4 5 6; do
  read -r x0 x1 <<<"${filled[$((k - 1))]}"
  top="$(convert "$before" -crop "$((x1 - x0))x760+${x0}+170" +repage -fx "r>0.8&&g>0.8&&b<0.7" \
    -format "%@" info: | sed 's/.*+//')"
  top=$((170 + top))
  label="$(convert "$before" -crop "20x$((top - 175))+$(((x0 + x1) / 2 - 10))+170" +repage \
    -fx "(r+g+b<0.5)" -format "%[fx:round(mean*w*h)]" info:)"
  echo "letter $k: $label label pixels above its middle (its outline's top at $top)"
  [ "$label" -gt 10 ] || fail "letter $k has no density label"
done

# The Summary pane of the right side bar (its table, the supplies below).
summary_box="160 370 1412 125"
summary_of() {
  # shellcheck disable=SC2086
  convert "$1" -crop "$(printf '%sx%s+%s+%s' $summary_box)" +repage "$2"
}
lead_grey="rgb(80,80,80)"
leads_before="$(count_of "$before" "$lead_grey" 1300 820 70 120)"
menu l w l
sleep 2
wait_idle 60
xdotool mousemove 1500 950
shot 5-supplies.png
leads="$(($(count_of "$out/5-supplies.png" "$lead_grey" 1300 820 70 120) - leads_before))"
echo "lead pixels after the supplies: $leads"
[ "$leads" -gt 40 ] || fail "no leads from the letters to supplies"
summary_of "$out/5-supplies.png" "$out/summary-before.png"
rows="$(text_rows "$out/5-supplies.png" $summary_box | wc -l)"
echo "Summary rows with the supplies: $rows"

# File | Save As, then File | Exit: nothing left to ask.
menu f a
dialog="$(await_window "Save As")"
[ -n "$dialog" ] || fail "File | Save As opened no dialog"
press_in "$dialog" ctrl+a
xdotool type --delay 20 "$saved"
xdotool key Return
for _ in $(seq 1 40); do
  [ -s "$saved" ] && [ -z "$(other_window "Save As")" ] && break
  sleep 0.5
done
[ -s "$saved" ] || fail "Save As wrote no $saved"
xdotool mousemove 1500 950
shot 6-saved.png
[ -z "$(other_window)" ] || fail "Save As showed a message"
menu f x
sleep 2
[ -z "$(other_window)" ] || fail "File | Exit asked about the saved layout"
wait_end

start "$saved"
# The side bar opens on the tab it showed last: its Summary tab.
xdotool mousemove 1519 116 click 1
sleep 1
xdotool mousemove 1500 950
shot 7-reopened.png
reopened_leads="$(count_of "$out/7-reopened.png" "$lead_grey" 1300 820 70 120)"
echo "lead pixels after reopening: $reopened_leads"
[ "$reopened_leads" -gt 40 ] || fail "the reopened layout shows no leads to supplies"
summary_of "$out/7-reopened.png" "$out/summary-after.png"
moved="$(compare -metric AE "$out/summary-before.png" "$out/summary-after.png" null: 2>&1 |
  cut -d' ' -f1 || true)"
echo "Summary pixels that differ after reopening: $moved"
[ "$moved" -eq 0 ] || fail "the reopened layout's Summary is not the saved one's"
# The density labels above the letters read the same figures (the band
# they stand in is the same picture).
labels_band() { convert "$1" -crop 1300x80+150+305 +repage "$2"; }
labels_band "$out/5-supplies.png" "$work/labels-before.png"
labels_band "$out/7-reopened.png" "$work/labels-after.png"
relabelled="$(compare -metric AE "$work/labels-before.png" "$work/labels-after.png" null: 2>&1 |
  cut -d' ' -f1 || true)"
echo "density label pixels that differ after reopening: $relabelled"
[ "$relabelled" -eq 0 ] || fail "the reopened layout's density labels are not the saved one's"

# LED | Print LED Summary into a PDF file: the print dialog's "Output
# file" box (the printer "Print to File (PDF)" as it comes) and its Print
# button.
menu l p
dialog="$(await_window Print)"
[ -n "$dialog" ] || fail "LED | Print LED Summary opened no print dialog"
read -r dx dy <<<"$(xdotool getwindowgeometry --shell "$dialog" | awk -F= '
  /^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')"
echo "the print dialog at $dx,$dy"
xdotool mousemove $((dx + 188)) $((dy + 111)) click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$printed"
shot 8-print.png
xdotool mousemove $((dx + 200)) $((dy + 152)) click 1
await_printed_file "$printed"
xdotool mousemove 1500 950
shot 8-printed.png
pdftotext -layout "$printed" "$work/summary.txt" || fail "pdftotext cannot read the printed summary"
cp "$work/summary.txt" "$out/summary.txt"
# The module named in the printed summary, its watts and lumens from the
# module files of the data folder.
module="$(awk 'NR > 1 && /^[A-Za-z0-9]/ && !/^(Run|Lumens|Power|-)/ { print; exit }' "$work/summary.txt" |
  sed 's/[[:space:]]*$//')"
read -r watts lumens < <(grep -h "Module_Name=\"$module\"" "$here"/data/LED/Modules/*.xml | head -1 |
  sed 's/.* Watts="\([^"]*\)".* Output_Lumens="\([^"]*\)".*/\1 \2/')
echo "the module: \"$module\", $watts W, $lumens lm"
[ -n "${lumens:-}" ] || fail "the printed summary names no module of the data folder"
# The figures: each run's modules and watts, each letter's modules and
# watts, the totals, the lumens, and each supply's load (percent of its
# 20 W, modules, watts) against its letter in order, all against the
# module's data.
awk -v W="$watts" -v L="$lumens" '
  function near(a, b) { return (a - b < 0.051 && b - a < 0.051) }
  function bad(m) { print "summary: " m; wrong = 1 }
  /^ *[0-9]+ +[0-9]+/ && !supplies {
    runs++; mods += $2
    if (NF >= 5) {
      letters++; lm[letters] = $4; lw[letters] = $6
      if (!near($2 * W, $5)) bad("run " $1 " watts " $5)
    } else if (!near($2 * W, $3)) bad("run " $1 " watts " $3)
  }
  /^-----/ { getline; total = $1; totalw = $2 }
  /^Lumens/ { lum = $2 }
  /^Power supplies/ { supplies = $3 }
  /Load/ { n++; pct = $2; sub("%", "", pct); sm[n] = $3; sw[n] = $4; sp[n] = pct }
  END {
    if (total != mods) bad("total modules " total ", the runs add up to " mods)
    if (!near(total * W, totalw)) bad("total watts " totalw)
    if (lum != total * L) bad("lumens " lum)
    if (supplies != letters || n != letters) bad(supplies " supplies for " letters " letters")
    for (k = 1; k <= n; k++)
      if (sm[k] != lm[k] || !near(sw[k], lw[k]) || !near(sw[k], sm[k] * W) || !near(sp[k], 5 * sw[k]))
        bad("supply " k ": " sp[k] "% " sm[k] " modules " sw[k] " W; its letter " lm[k] " modules " lw[k] " W")
    printf "summary: %d runs, %d letters, %d modules, %s W, %d supplies\n", runs, letters, total, totalw, n
    exit wrong
  }' "$work/summary.txt" || fail "the printed summary's figures do not add up with the module's data"
[ "$(awk '/^Power supplies/ { print $3 }' "$work/summary.txt")" = 6 ] ||
  fail "the printed summary does not list six supplies"

# File | Export as PDF; qpdf checks the file.
export_file "$exported" 9-export.png
xdotool mousemove 1500 950
shot 9-exported.png
qpdf --check "$exported" >"$work/qpdf.txt" 2>&1 || { cat "$work/qpdf.txt"; fail "qpdf refuses the exported PDF"; }
tail -1 "$work/qpdf.txt"
exit_without_saving
echo "screenshots in $out"
