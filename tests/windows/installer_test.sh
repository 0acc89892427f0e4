#!/usr/bin/env bash
# The installer under wine, silently (/S), as a user: the program, its licences and the
# uninstaller land under %LOCALAPPDATA%\Programs, the Start-menu shortcut in the user's
# menu, the uninstall entry under HKEY_CURRENT_USER; the uninstaller then removes all of
# it. The installer's manifest asks for no administrator rights (wine runs everything
# as administrator, so only the request itself can be checked here).
# usage: installer_test.sh RUN_IN_WINE WINE_STATE_DIR PACKAGE_DIR PROGRAM.exe
set -euo pipefail
wine_run=$1 state=$2 dir=$3 program=$4
installer=$(ls "$dir"/zahlawiya-*-win32-setup.exe)
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.example.zahlawiya'
shortcut_name='الحاسبة الزهلوفية.lnk'
status=0
fail() { echo "FAIL: $*"; status=1; }

win() { "$wine_run" "$state" "$@"; }
unix_path() { win winepath -u "$1" 2>/dev/null | tr -d '\r'; }
folder_of() { unix_path "$(win cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"; }

grep -aq 'level="asInvoker"' "$installer" || fail "the installer's manifest asks for more than the user's rights"

win "$installer" /S
programs=$(folder_of LOCALAPPDATA)/Programs/Zahlawiya
menu=$(folder_of APPDATA)/Microsoft/Windows/Start\ Menu/Programs
for file in zahlawiya.exe LICENSE.txt Amiri-OFL.txt Uninstall.exe; do
  [ -f "$programs/$file" ] || fail "$file is not in $programs"
done
cmp -s "$programs/zahlawiya.exe" "$program" || fail "the installed program is not the one built"
[ -f "$menu/$shortcut_name" ] || fail "no shortcut \"$shortcut_name\" in $menu"
[ -f "$menu/$shortcut_name" ] && ! grep -aq 'zahlawiya.exe' "$menu/$shortcut_name" \
  && fail "the shortcut does not point at zahlawiya.exe"
win reg query "$key" /v UninstallString 2>/dev/null | grep -q 'Uninstall.exe' \
  || fail "no uninstall entry under $key"
win reg query "${key/HKCU/HKLM}" >/dev/null 2>&1 && fail "an uninstall entry for all users"

# The uninstaller copies itself away and returns at once; its copy does the work.
win "$programs/Uninstall.exe" /S
for _ in $(seq 120); do
  [ ! -e "$programs" ] && [ ! -e "$menu/$shortcut_name" ] && break
  sleep 0.5
done
[ -e "$programs" ] && fail "the uninstaller left $(ls -A "$programs" | tr '\n' ' ')in $programs"
[ -e "$menu/$shortcut_name" ] && fail "the uninstaller left the shortcut"
win reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left the uninstall entry"
exit $status
