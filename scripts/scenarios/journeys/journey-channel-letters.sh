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
#                   six supplies, each with its leads, its data box below
#                   its letter's outline; the page fitted to them and the
#                   rulers along it (their labels read)
#   6-saved.png     File | Save As of "open24.lm"
#   7-reopened.png  the program ended and started on "open24.lm": the same
#                   letters, supplies, density labels and Summary
#   8-printed.png   LED | Print LED Summary to a PDF file
#   9-exported.png  File | Export as PDF
# The Summary's figures (modules, watts, supply loads) are read from the
# side bar's Summary list, scrolled to its four corners (5-summary-*.png
# before the save, 7-summary-*.png after the reopen, the same figures), and
# from the printed summary, which pdftotext reads: its module count times
# the module's watts is its total, each supply's load is its letter's
# watts. qpdf checks the exported PDF. The supplies' labels on the last
# screen are read whole, none covers another, and the last screen is the
# kept picture journey-channel-letters/reference.png.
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

# For each letter of the shot ("X0 X1" lines of letter_columns on stdin):
# "X0 X1 BOTTOM TOP", the lowest row of its yellow outline and the top row
# of the first supply data box (a row of RGB 245 245 245 fill across a
# third of its columns) in its columns.
letter_and_box_rows() {
  local x0 x1 w bottom top
  while read -r x0 x1; do
    w=$((x1 - x0 + 1))
    bottom="$(convert "$1" -crop "${w}x770+${x0}+150" +repage -fx "r>0.8&&g>0.8&&b<0.7" \
      -scale "1x770!" -depth 16 txt:- | awk -F'[,: ()]+' 'NR > 1 && $3 + 0 > 0 { r = $2 } END { print r + 150 }')"
    top="$(convert "$1" -crop "${w}x770+${x0}+150" +repage \
      -fx "abs(r-245/255)<0.002&&abs(g-245/255)<0.002&&abs(b-245/255)<0.002" \
      -scale "1x770!" -depth 16 txt:- |
      awk -F'[,: ()]+' 'NR > 1 && !f && $3 + 0 > 0.3 * 65535 { print $2 + 150; f = 1 }')"
    echo "$x0 $x1 $bottom ${top:-none}"
  done
}
# The labels of a ruler, read by tesseract one at a time beside each major
# tick, eight times enlarged: from lines "PLACE READING" (the tick's row or
# column, its label as read) one line "STEP PIXELS VALUE PLACE": the label
# step (the commonest difference of neighbouring labels), the mean pixels
# between ticks, and the value at the place of the first tick agreeing with
# most of the others (a misread label agrees with none); "none" when
# fewer than three labels agree.
ruler_scale() {
  awk '{ place[NR] = $1; v = $2; sub(/-+$/, "", v); read[NR] = (v ~ /^-?[0-9]+$/) ? v + 0 : "" }
    END {
      n = NR; if (n < 2) { print "none"; exit }
      for (i = 1; i < n; i++) if (read[i] != "" && read[i + 1] != "") d[read[i] - read[i + 1]]++
      best = 0; for (k in d) if (d[k] > best) { best = d[k]; step = k + 0 }
      if (best == 0 || step == 0) { print "none"; exit }
      for (i = 1; i <= n; i++) if (read[i] != "") o[read[i] + (i - 1) * step]++
      best = 0; for (k in o) if (o[k] > best) { best = o[k]; first = k + 0 }
      if (best < 3) { print "none"; exit }
      printf "%d %.3f %d %d\n", step, (place[n] - place[1]) / (n - 1), first, place[1]
    }'
}
# The vertical ruler of the shot given: its major ticks (rows where the
# ruler's width is dark from side to side) and the label under each.
vertical_ruler() {
  local r
  for r in $(convert "$1" -crop 20x790+69+135 +repage -colorspace gray -threshold 50% -negate \
    -scale '1x790!' -depth 8 txt:- | awk -F'[,: ()]+' 'NR > 1 && $3 + 0 > 200 { print $2 + 135 }'); do
    convert "$1" -crop "22x11+67+$((r + 1))" +repage -colorspace gray -resize 800% -threshold 55% \
      -bordercolor white -border 40 "$work/ruler-label.png"
    echo "$r $(tesseract "$work/ruler-label.png" - --psm 7 -c tessedit_char_whitelist=0123456789- \
      2>/dev/null | tr -d ' \n')"
  done | ruler_scale
}
# The horizontal ruler's the same way: columns of full-height ticks, each
# label right of its tick.
horizontal_ruler() {
  local c
  for c in $(convert "$1" -crop 1290x14+75+128 +repage -colorspace gray -threshold 50% -negate \
    -scale '1290x1!' -depth 8 txt:- | awk -F'[,: ()]+' 'NR > 1 && $3 + 0 > 240 { print $1 + 75 }'); do
    convert "$1" -crop "26x12+$((c + 1))+126" +repage -colorspace gray -resize 800% -threshold 55% \
      -bordercolor white -border 40 "$work/ruler-label.png"
    echo "$c $(tesseract "$work/ruler-label.png" - --psm 7 -c tessedit_char_whitelist=0123456789- \
      2>/dev/null | tr -d ' \n')"
  done | ruler_scale
}

# The Summary list of the side bar: its text area, its rows 14 pixels apart,
# read by tesseract from the list four times enlarged. One line
# "ROW<TAB>WORDS" a row of the shot's list, ROW counted from its top.
pane_rows() {
  convert "$1" -crop 164x362+1413+131 +repage -resize 400% -colorspace gray "$work/pane.png"
  tesseract "$work/pane.png" - --psm 6 tsv 2>/dev/null | awk -F'\t' '
    NR > 1 && $1 == 5 && $12 != "" {
      r = int(($8 / 4 + 4) / 14); row[r] = row[r] (row[r] == "" ? "" : " ") $12
      if (r > last) last = r
    }
    END { for (r = 0; r <= last; r++) if (r in row) print r "\t" row[r] }'
}
# Three clicks in a trough of the list's scroll bars, a page each:
# "top", "bottom", "left" or "right" (a trough the thumb fills takes none).
scroll_pane() {
  local x y
  case "$1" in
    top) x=1583 y=152 ;;
    bottom) x=1583 y=465 ;;
    left) x=1435 y=488 ;;
    right) x=1550 y=488 ;;
  esac
  for _ in 1 2 3; do
    xdotool mousemove "$x" "$y" click 1
    sleep 0.3
  done
  xdotool mousemove 1500 950
  wait_idle
}
# The Summary list read as a user reads it, scrolled to its four corners
# (the shots NAME-top-left.png ... NAME-bottom-right.png): the rows of each
# view, the left and right views of a row joined by its place. Prints the
# figures in it, one a line: "module NAME", "run N modules M watts W",
# "letter at run N modules M watts W", "total modules M watts W",
# "lumens L", "supplies N", "supply K load P modules M watts W".
read_pane() {
  local name="$1" v
  for v in top bottom; do
    scroll_pane "$v"
    scroll_pane left
    shot "$name-$v-left.png" >/dev/null
    pane_rows "$out/$name-$v-left.png" >"$work/$name-$v-left.txt"
    scroll_pane right
    shot "$name-$v-right.png" >/dev/null
    pane_rows "$out/$name-$v-right.png" >"$work/$name-$v-right.txt"
  done
  awk -F'\t' '
    FNR == 1 { f++ }
    { view = int((f - 1) / 2); side = (f - 1) % 2; text[view, side, $1] = $2; if ($1 > last) last = $1 }
    END {
      for (view = 0; view < 2; view++) {
        below = 0
        for (r = 0; r <= last; r++) {
          left = text[view, 0, r]; right = text[view, 1, r]
          n = split(left, w, " ")
          # The decimals of the right view: the watts columns.
          m = 0; rest = right
          while (match(rest, /[0-9]+\.[0-9]+/)) { d[++m] = substr(rest, RSTART, RLENGTH); rest = substr(rest, RSTART + RLENGTH) }
          if (view == 0 && r == 2) figure["module"] = left
          # The runs end at the total, a row of one number.
          if (left ~ /^[0-9]+$/ && m >= 1) { figure["total"] = "modules " w[1] " watts " d[m]; below = 1 }
          else if (!below && left ~ /^[0-9]+ [0-9]+ [A-Z0-9] [0-9]+$/ && m >= 2) {
            figure[sprintf("run %02d", w[1])] = "modules " w[2] " watts " d[m - 1]
            figure[sprintf("letter at run %02d", w[1])] = "modules " w[4] " watts " d[m]
          } else if (!below && left ~ /^[0-9]+ [0-9]+$/ && m >= 1)
            figure[sprintf("run %02d", w[1])] = "modules " w[2] " watts " d[m]
          else if (left ~ /^Lumens [0-9]+/) figure["lumens"] = w[2]
          else if (left ~ /^Power supplies [0-9]+/) { figure["supplies"] = w[3]; below = 1 }
          else if (below && left ~ /^[0-9]+ [0-9]+V/) supply = w[1]
          else if (supply && left ~ /^Load [0-9.]+% [0-9]+$/ && m >= 1) {
            sub(/%/, "", w[2])
            figure[sprintf("supply %d", supply)] = "load " w[2] " modules " w[3] " watts " d[m]
          }
        }
      }
      for (k in figure) print k " " figure[k]
    }' "$work/$name-top-left.txt" "$work/$name-top-right.txt" "$work/$name-bottom-left.txt" \
    "$work/$name-bottom-right.txt" | sort
}
# The watts and lumens of the module named, from the module files of the
# data folder.
module_data() {
  grep -h "Module_Name=\"$1\"" "$here"/data/LED/Modules/*.xml | head -1 |
    sed 's/.* Watts="\([^"]*\)".* Output_Lumens="\([^"]*\)".*/\1 \2/'
}
# The figures of the printed summary (pdftotext's text of it, the file
# given) in read_pane's lines.
printed_figures() {
  awk 'NR > 1 && /^[A-Za-z0-9]/ && !/^(Run|Lumens|Power|-)/ && module == "" {
      module = $0; sub(/[[:space:]]+$/, "", module); print "module " module; next
    }
    /^ *[0-9]+ +[0-9]+/ && !supplies && !total {
      printf "run %02d modules %s watts %s\n", $1, $2, (NF >= 6 ? $5 : $3)
      if (NF >= 6) printf "letter at run %02d modules %s watts %s\n", $1, $4, $6
    }
    /^-----/ { getline; total = $1; print "total modules " $1 " watts " $2 }
    /^Lumens/ { print "lumens " $2 }
    /^Power supplies/ { supplies = $3; print "supplies " $3 }
    /Load/ { n++; pct = $2; sub("%", "", pct); print "supply " n " load " pct " modules " $3 " watts " $4 }' "$1" |
    sort
}
# Fails unless the figures in the file given (read_pane's lines), read from
# the place named second, add up with the module's watts and lumens: each run's and
# each letter's watts its modules times the module's, the runs numbered
# from 1 without a gap, the total the runs' and the letters' modules, the
# lumens the total's, one supply a letter, each supply's modules and watts
# its letter's and its load the percent of its 20 W.
expect_figures() {
  local module watts lumens what="${2:-the Summary list}"
  module="$(sed -n 's/^module //p' "$1")"
  read -r watts lumens < <(module_data "$module")
  echo "$what: the module \"$module\", $watts W, $lumens lm"
  [ -n "${lumens:-}" ] || fail "$what names no module of the data folder ($1)"
  awk -v W="$watts" -v L="$lumens" -v what="$what" '
    function near(a, b) { return (a - b < 0.051 && b - a < 0.051) }
    function bad(m) { print what ": " m; wrong = 1 }
    $1 == "run" { runs++; if ($2 + 0 != runs) bad("run " runs " missing"); mods += $4
      if (!near($4 * W, $6)) bad("run " $2 " watts " $6) }
    $1 == "letter" { letters++; lm[letters] = $6; lw[letters] = $8; lmods += $6
      if (!near($6 * W, $8)) bad("letter " letters " watts " $8) }
    $1 == "total" { total = $3; totalw = $5 }
    $1 == "lumens" { lum = $2 }
    $1 == "supplies" { supplies = $2 }
    $1 == "supply" { n++; sp[n] = $4; sm[n] = $6; sw[n] = $8 }
    END {
      if (total != mods || total != lmods) bad("total modules " total ", runs " mods ", letters " lmods)
      if (!near(total * W, totalw)) bad("total watts " totalw)
      if (lum != total * L) bad("lumens " lum)
      if (supplies != letters || n != letters || letters != 6) bad(supplies " supplies (" n " read) for " letters " letters")
      for (k = 1; k <= n; k++)
        if (sm[k] != lm[k] || !near(sw[k], lw[k]) || !near(sp[k], 5 * sw[k]))
          bad("supply " k ": " sp[k] "% " sm[k] " modules " sw[k] " W; its letter " lm[k] " modules " lw[k] " W")
      printf "%s: %d runs, %d letters, %d modules, %s W, %d supplies\n", what, runs, letters, total, totalw, n
      exit wrong
    }' "$1" || fail "the figures of $what do not add up with the module's data ($1)"
}
# The supply labels of the view in the shot, read by tesseract: one line
# "LEFT TOP RIGHT BOTTOM LOAD MODULES WATTS" a label (screen pixels, its
# words' bounds), left to right. A label is the lines that begin "Load:",
# "Modules:", "Watts:" and "PS:" at one left edge, in that order downwards.
supply_labels() {
  convert "$1" -crop 1290x785+75+135 +repage -colorspace gray -threshold 40% "$work/labels.png"
  tesseract "$work/labels.png" - --psm 6 tsv 2>/dev/null | awk -F'\t' -v X=75 -v Y=135 '
    NR > 1 && $1 == 5 && $12 != "" {
      # A key word read run on into its figure ("Load:45.0%") is two words.
      word = $12; rest = ""
      if (match(word, /^(Load|Modules|Watts|PS):/) && length(word) > RLENGTH) {
        rest = substr(word, RLENGTH + 1); word = substr(word, 1, RLENGTH)
      }
      n++; line[n] = $3 "." $4 "." $5; l[n] = $7; t[n] = $8; r[n] = $7 + $9; b[n] = $8 + $10; w[n] = word
      if (rest != "") { n++; line[n] = line[n - 1]; l[n] = l[n - 1]; t[n] = t[n - 1]; r[n] = r[n - 1]; b[n] = b[n - 1]; w[n] = rest }
    }
    END {
      # The words after each key word on its line: as many as its line holds.
      after["Load:"] = 1; after["Modules:"] = 1; after["Watts:"] = 3; after["PS:"] = 2
      for (i = 1; i <= n; i++) {
        if (!(w[i] in after)) continue
        s++; kind[s] = w[i]; sl[s] = l[i]; st[s] = t[i]; sr[s] = r[i]; sb[s] = b[i]; text[s] = ""
        for (j = i + 1; j <= i + after[w[i]] && j <= n && line[j] == line[i]; j++) {
          text[s] = text[s] " " w[j]
          if (r[j] > sr[s]) sr[s] = r[j]
          if (b[j] > sb[s]) sb[s] = b[j]
        }
      }
      split("Modules: Watts: PS:", below, " ")
      for (a = 1; a <= s; a++) {
        if (kind[a] != "Load:") continue
        L = sl[a]; T = st[a]; R = sr[a]; B = sb[a]; top = T; whole = 1
        for (k = 1; k <= 3; k++) {
          found = 0
          for (c = 1; c <= s; c++)
            if (kind[c] == below[k] && sl[c] - L <= 8 && L - sl[c] <= 8 && st[c] > top &&
                (!found || st[c] < st[found])) found = c
          if (!found) { whole = 0; break }
          top = st[found]; if (sr[found] > R) R = sr[found]; if (sb[found] > B) B = sb[found]
          got[k] = text[found]
        }
        load = text[a]; sub(/^ /, "", load); sub(/%$/, "", load)
        split(got[1], m, " "); split(got[2], wt, " ")
        if (!whole || load !~ /^[0-9]+\.[0-9]$/ || m[1] !~ /^[0-9]+$/ || wt[1] !~ /^[0-9]+\.[0-9]$/ || wt[2] != "of")
          printf "%d %d %d %d unread\n", L + X, T + Y, R + X, B + Y
        else
          printf "%d %d %d %d %s %s %s\n", L + X, T + Y, R + X, B + Y, load, m[1], wt[1]
      }
    }' | sort -n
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
wait_idle
xdotool mousemove 1100 850 click 1
shot 2-placed.png
read -r w h x y < <(page_letters "$out/2-placed.png")
echo "OPEN 24: ${w}x${h} at $x,$y"
[ "$w" -gt 100 ] && [ "$w" -gt $((h * 3)) ] || fail "no line \"OPEN 24\" on the page"

menu e a
menu l h
wait_idle
menu v a
xdotool mousemove 700 960 click 1
wait_idle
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
  wait_idle
  xdotool key --window "$window" F2
  wait_idle 30
  xdotool mousemove 700 960 click 1
  wait_idle
  xdotool key shift+q
  wait_idle 60
  xdotool mousemove 20 124 click 1
  wait_idle 30
  # The empty view below the word ends the selection.
  xdotool mousemove 700 850 click 1
  wait_idle
  park_shot "4-$k-filled.png"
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
wait_idle 60
park_shot 5-supplies.png
# Each supply stands below its letter: its data box, on top of its label,
# begins below the letter's outline with a gap (the drop) between, clear
# of the modules of the letter's bottom edge too.
while read -r x0 x1 bottom top; do
  echo "the letter in columns $x0-$x1 ends at row $bottom, the data box under it begins at $top"
  [ "$top" != none ] || fail "no supply data box under the letter in columns $x0-$x1"
  [ "$top" -gt $((bottom + 5)) ] || fail "the supply's data box covers the bottom of the letter in columns $x0-$x1"
done < <(letter_columns "$out/5-supplies.png" | letter_and_box_rows "$out/5-supplies.png")
# The command fitted the page to the letters and supplies: the rulers stand
# along the page's new place at once. The vertical ruler's labels, read,
# give 0 on the page's bottom edge (the dotted row below the supplies) and
# the horizontal ruler's scale (the fit keeps the page's shape, to a pixel
# of each side).
read -r vstep vpixels vfirst vrow < <(vertical_ruler "$out/5-supplies.png")
read -r hstep hpixels _ _ < <(horizontal_ruler "$out/5-supplies.png")
echo "vertical ruler: $vstep a tick, $vpixels pixels apart, $vfirst at row $vrow;" \
  "horizontal ruler: $hstep a tick, $hpixels pixels apart"
[ "$vstep" != none ] && [ -n "$vpixels" ] || fail "the vertical ruler's labels cannot be read as one scale"
[ "$hstep" != none ] && [ -n "$hpixels" ] || fail "the horizontal ruler's labels cannot be read as one scale"
page_bottom="$(convert "$out/5-supplies.png" -crop 1270x300+100+620 +repage -colorspace gray \
  -threshold 50% -negate -scale '1x300!' -depth 8 txt:- |
  awk -F'[,: ()]+' 'NR > 1 && $3 + 0 > 80 { row = $2 + 620 } END { print row }')"
[ -n "$page_bottom" ] || fail "no page edge below the supplies"
at_bottom="$(awk -v s="$vstep" -v p="$vpixels" -v f="$vfirst" -v r="$vrow" -v b="$page_bottom" \
  'BEGIN { printf "%.1f", f - (b - r) * s / p }')"
echo "the vertical ruler reads $at_bottom at the page's bottom edge (row $page_bottom)"
awk -v v="$at_bottom" -v s="$vstep" 'BEGIN { exit !(v <= s / 25 && v >= -s / 25) }' ||
  fail "the vertical ruler reads $at_bottom, not 0, on the page's bottom edge"
awk -v a="$vstep" -v b="$vpixels" -v c="$hstep" -v d="$hpixels" \
  'BEGIN { r = (a / b) / (c / d); if (r < 0) r = -r; exit !(r > 0.98 && r < 1.02) }' ||
  fail "the vertical ruler's scale ($vstep over $vpixels pixels) is not the horizontal one's"
leads="$(($(count_of "$out/5-supplies.png" "$lead_grey" 1300 820 70 120) - leads_before))"
echo "lead pixels after the supplies: $leads"
[ "$leads" -gt 40 ] || fail "no leads from the letters to supplies"
summary_of "$out/5-supplies.png" "$out/summary-before.png"
rows="$(text_rows "$out/5-supplies.png" $summary_box | wc -l)"
echo "Summary rows with the supplies: $rows"
# The Summary list's figures, read from the side bar.
read_pane 5-summary >"$out/summary-before.txt"
cat "$out/summary-before.txt"
expect_figures "$out/summary-before.txt"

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
park_shot 6-saved.png
[ -z "$(other_window)" ] || fail "Save As showed a message"
menu f x
wait_idle 30
[ -z "$(other_window)" ] || fail "File | Exit asked about the saved layout"
wait_end

start "$saved"
# The side bar opens on the tab it showed last: its Summary tab.
xdotool mousemove 1519 116 click 1
wait_idle
park_shot 7-reopened.png
reopened_leads="$(count_of "$out/7-reopened.png" "$lead_grey" 1300 820 70 120)"
echo "lead pixels after reopening: $reopened_leads"
[ "$reopened_leads" -gt 40 ] || fail "the reopened layout shows no leads to supplies"
summary_of "$out/7-reopened.png" "$out/summary-after.png"
moved="$(compare -metric AE "$out/summary-before.png" "$out/summary-after.png" null: 2>&1 |
  cut -d' ' -f1 || true)"
echo "Summary pixels that differ after reopening: $moved"
[ "$moved" -eq 0 ] || fail "the reopened layout's Summary is not the saved one's"
# The density labels above the letters read the same figures (the band
# they stand in, the rows above the channels' outlines, is the same
# picture).
channels_top="$(convert "$out/5-supplies.png" -crop 1290x760+75+170 +repage \
  -fx "r>0.8&&g>0.8&&b<0.7" -format "%@" info: | sed 's/.*+//')"
channels_top=$((170 + channels_top))
echo "the channels' outlines begin at row $channels_top"
labels_band() { convert "$1" -crop "1300x80+150+$((channels_top - 82))" +repage "$2"; }
labels_band "$out/5-supplies.png" "$work/labels-before.png"
labels_band "$out/7-reopened.png" "$work/labels-after.png"
relabelled="$(compare -metric AE "$work/labels-before.png" "$work/labels-after.png" null: 2>&1 |
  cut -d' ' -f1 || true)"
echo "density label pixels that differ after reopening: $relabelled"
[ "$relabelled" -eq 0 ] || fail "the reopened layout's density labels are not the saved one's"
# The Summary list read again: the same figures.
read_pane 7-summary >"$out/summary-after.txt"
expect_figures "$out/summary-after.txt"
diff "$out/summary-before.txt" "$out/summary-after.txt" ||
  fail "the reopened layout's Summary list reads other figures than the saved one's"

# LED | Print LED Summary into a PDF file: the print dialog's "Output
# file" box (the printer "Print to File (PDF)" as it comes) and its Print
# button.
menu l p
dialog="$(await_window Print)"
[ -n "$dialog" ] || fail "LED | Print LED Summary opened no print dialog"
window_geometry "$dialog"
echo "the print dialog at $dx,$dy"
xdotool mousemove $((dx + 188)) $((dy + 111)) click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$printed"
shot 8-print.png
xdotool mousemove $((dx + 200)) $((dy + 152)) click 1
await_printed_file "$printed"
park_shot 8-printed.png
pdftotext -layout "$printed" "$work/summary.txt" || fail "pdftotext cannot read the printed summary"
cp "$work/summary.txt" "$out/summary.txt"
# The printed summary's figures in the Summary list's lines: they add up
# with the module's data and are the list's.
printed_figures "$work/summary.txt" >"$out/printed-figures.txt"
expect_figures "$out/printed-figures.txt" "the printed summary"
diff "$out/summary-after.txt" "$out/printed-figures.txt" ||
  fail "the printed summary's figures are not the Summary list's"

# File | Export as PDF; qpdf checks the file.
export_file "$exported" 9-export.png
park_shot 9-exported.png
qpdf --check "$exported" >"$work/qpdf.txt" 2>&1 || { cat "$work/qpdf.txt"; fail "qpdf refuses the exported PDF"; }
tail -1 "$work/qpdf.txt"

# The supplies' labels on the last screen: each one read whole, none
# covering another, their figures those of the Summary list's supplies in
# order.
supply_labels "$out/9-exported.png" >"$work/labels.txt"
cat "$work/labels.txt"
grep -q unread "$work/labels.txt" && fail "a supply's label cannot be read (another covers it?)"
[ "$(wc -l <"$work/labels.txt")" -eq 6 ] || fail "$(wc -l <"$work/labels.txt") supply labels read, not six"
awk '{ l[NR] = $1; t[NR] = $2; r[NR] = $3; b[NR] = $4 }
  END {
    for (i = 1; i <= NR; i++) for (j = 1; j < i; j++)
      if (l[i] < r[j] && l[j] < r[i] && t[i] < b[j] && t[j] < b[i]) { print "labels " j " and " i " overlap"; bad = 1 }
    exit bad
  }' "$work/labels.txt" || fail "supply labels overlap on the last screen"
paste -d' ' <(awk '{ print $5, $6, $7 }' "$work/labels.txt") \
  <(awk '$1 == "supply" { print $4, $6, $8 }' "$out/summary-after.txt") |
  awk '$1 != $4 || $2 != $5 || $3 != $6 { print "label " NR ": " $0; bad = 1 } END { exit bad }' ||
  fail "the supplies' labels do not show the Summary list's loads"
expect_like_kept "$out/9-exported.png" "$(dirname "${BASH_SOURCE[0]}")/journey-channel-letters/reference.png" 400
exit_without_saving
echo "screenshots in $out"
