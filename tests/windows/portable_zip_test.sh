#!/usr/bin/env bash
# The portable zip: one folder named like the file, holding the program as built and the
# two licence texts, nothing else.
# usage: portable_zip_test.sh ZIP PROGRAM.exe
# The zip is named exactly: a package directory may still hold an earlier version's.
set -euo pipefail
zip=$1 program=$2
folder=$(basename "$zip" .zip)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"

expected=$(printf '%s\n' "$folder/Amiri-OFL.txt" "$folder/LICENSE.txt" "$folder/zahlawiya.exe")
actual=$(cd "$work" && find . -type f | sed 's|^\./||' | sort)
status=0
if [ "$actual" != "$expected" ]; then
  echo "FAIL: the zip holds"; echo "$actual"; echo "instead of"; echo "$expected"; status=1
fi
cmp -s "$work/$folder/zahlawiya.exe" "$program" || { echo "FAIL: the zipped program is not the one built"; status=1; }
grep -q "SIL OPEN FONT LICENSE Version 1.1" "$work/$folder/Amiri-OFL.txt" \
  || { echo "FAIL: Amiri-OFL.txt lacks the licence text"; status=1; }
grep -q "Copyright .*Amiri" "$work/$folder/Amiri-OFL.txt" \
  || { echo "FAIL: Amiri-OFL.txt lacks the font's copyright notice"; status=1; }
grep -q "Permission is hereby granted" "$work/$folder/LICENSE.txt" \
  || { echo "FAIL: LICENSE.txt is not our licence"; status=1; }
exit $status
