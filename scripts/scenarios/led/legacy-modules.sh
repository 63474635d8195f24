#!/usr/bin/env bash
# The conversion of the brands' legacy module files in the developer mode,
# on a fresh data folder that holds one enciphered legacy file of SIGNLED
# (two modules) and its password in the settings ("Options.dat"):
#   1-start.png      the program as it starts
#   2-converted.png  LED > Test > "Convert .DAT modules to XML modules":
#                    the message "1 files converted to XML at ..."
#   3-closed.png     the message closed
# Fails when the converted supplier file is not written with both modules,
# or when the legacy file's text is left anywhere in the data folder.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export LUMAFORM_DEVELOPER_MODE=1

password="Scenario-Pw-2027"
mkdir -p "$LUMAFORM_DATA/LED/MOD"
echo "LEDModules.DATPassword.SIGNLED: $password" >"$LUMAFORM_DATA/Options.dat"
# RC4 keyed by the MD5 digest of the password, as the program deciphers.
python3 - "$password" "$LUMAFORM_DATA/LED/MOD/SIGNLED.DAT" <<'PY'
import hashlib, sys
key = hashlib.md5(sys.argv[1].encode()).digest()
text = ("V15\n0\n2\n"
        "|SIGNLED_|Legacy_One_|L-1_|0.5|1.5|0.3|4|3\n"
        "|SIGNLED_|Legacy_Two_|L-2_|0.5|2|0.3|4|3\n").encode()
s = list(range(256)); j = 0
for i in range(256):
    j = (j + s[i] + key[i % len(key)]) % 256
    s[i], s[j] = s[j], s[i]
out = bytearray(); i = j = 0
for byte in text:
    i = (i + 1) % 256; j = (j + s[i]) % 256
    s[i], s[j] = s[j], s[i]
    out.append(byte ^ s[(s[i] + s[j]) % 256])
open(sys.argv[2], "wb").write(bytes(out))
PY

start
xdotool mousemove 800 990
shot 1-start.png
# LED > Test (fourth from the menu's end) > its ninth entry, the third
# from its end ("LT Tool" and "LT" below it).
menu l Up Up Up Up Right Up Up Up Return
shot 2-converted.png
file="$LUMAFORM_DATA/CONVERT_LED/Modules/SIGNLED.xml"
[ -f "$file" ] || fail "the conversion wrote no $file"
grep -q 'Module_Name="Legacy One"' "$file" || fail "$file lacks the first module"
grep -q 'Module_Name="Legacy Two"' "$file" || fail "$file lacks the second module"
! grep -rlq --exclude=SIGNLED.DAT "Legacy_One" "$LUMAFORM_DATA" ||
  fail "the deciphered legacy text was left in the data folder"
xdotool key Return
wait_idle
shot 3-closed.png
exit_without_saving
echo "screenshots in $out"
