#!/usr/bin/env bash
# The Layout bar and the rulers on a new layout, in inches:
#   1-start.png     the program started: the rulers along the top and left
#   2-bar.png       a double-click on the empty page: the Layout bar shows
#                   the page's height and width
#   3-wider.png     24 and 48 typed into the Height and Width boxes and
#                   Enter: the wider page, the rulers labelled in inches
#   4-no-rulers.png View | Rulers: the rulers are gone
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# The display unit inches.
cat >"$LUMAFORM_DATA/Settings.xml" <<'XML'
<doc><settings><Globals.Metric>0</Globals.Metric></settings></doc>
XML
start
shot 1-start.png
menu v z
shot 2-bar.png
