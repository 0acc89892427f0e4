#!/usr/bin/env bash
# The installer and its uninstaller under wine, silently (/S), as a user, in a fresh prefix
# on a display of its own (run by with_x_display --host, which sets WINEPREFIX and DISPLAY):
#  - the installer's version block and its manifest, which asks for no administrator
#    rights (wine runs everything as administrator, so only the request can be checked);
#  - the program, its licences and the uninstaller under %LOCALAPPDATA%\Programs, the
#    Start-menu shortcut in the user's menu, the uninstall entry under HKEY_CURRENT_USER
#    with the installed size;
#  - while the program runs, the uninstaller (as the entry's QuietUninstallString starts
#    it) refuses with a non-zero status and leaves everything as it was, and so does the
#    installer;
#  - once it has ended, the uninstaller removes all of it, itself and the Programs folder
#    it leaves empty included, and nothing of it stays in the temporary folder; started
#    by hand (without _?=, so that it copies itself away) as well.
# usage: installer_test.sh PACKAGE_DIR PROGRAM.exe
set -euo pipefail
dir=$1 program=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/windows/wine_session.sh"
installer=$(ls "$dir"/zahlawiya-*-win32-setup.exe)
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.example.zahlawiya'
shortcut_name='الحاسبة الزهلوفية.lnk'
refused_while_running=2
# No menu entries written into the host user's desktop for the shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

status=0
problem() { echo "FAIL: $*"; status=1; }
unix_path() { bounded 20 "winepath" wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_folder() { bounded 20 "reading %$1%" wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
registry_value() { # empty for a value that is not there
  { bounded 20 "reading $1" wine reg query "$key" /v "$1" 2>/dev/null || true; } | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
# Runs a command line as the registry holds it: a quoted program, then its arguments.
run_command_line() {
  local line=$1 exe
  exe=${line#\"}
  exe=${exe%%\"*}
  # shellcheck disable=SC2086 # the arguments are words without spaces here
  bounded 120 "running $line" wine "$exe" ${line#\"$exe\" }
}

# --- The installer's own file --------------------------------------------------------
grep -aq 'level="asInvoker"' "$installer" || problem "the installer's manifest asks for more than the user's rights"
# Named by the program's version and the packages' revision: zahlawiya-1.0.0.0-2-win32-setup.exe.
package_version=$(basename "$installer" -win32-setup.exe)
package_version=${package_version#zahlawiya-}
version=$(python3 "$here/version_strings.py" "$installer")
for entry in "FILEVERSION=${package_version%-*}" "ProductVersion=$package_version" "ProductName=الحاسبة الزهلوفية" \
             "CompanyName=The Zahlawiya team" "LegalCopyright=Copyright © 2026 The Zahlawiya team" \
             "OriginalFilename=$(basename "$installer")"; do
  grep -qxF "$entry" <<<"$version" || problem "the installer's version block lacks $entry"
done

# --- Installed -----------------------------------------------------------------------
local_app_data=$(windows_folder LOCALAPPDATA)
programs_folder=$(unix_path "$local_app_data\\Programs")
installed=$programs_folder/Zahlawiya
menu=$(unix_path "$(windows_folder APPDATA)")/Microsoft/Windows/Start\ Menu/Programs
temp=$(unix_path "$(windows_folder TEMP)")
mkdir -p "$temp"
temp_before=$(ls -A "$temp")
bounded 120 "installing" wine "$installer" /S || problem "the installer failed"

everything_installed() {
  local file
  for file in zahlawiya.exe LICENSE.txt Amiri-OFL.txt Uninstall.exe; do
    [ -f "$installed/$file" ] || problem "$1: $file is not in $installed"
  done
  [ -f "$menu/$shortcut_name" ] || problem "$1: no shortcut \"$shortcut_name\" in $menu"
  registry_value UninstallString | grep -q 'Uninstall.exe' || problem "$1: no uninstall entry under $key"
}
everything_installed "installed"
cmp -s "$installed/zahlawiya.exe" "$program" || problem "the installed program is not the one built"
[ -f "$menu/$shortcut_name" ] && ! grep -aq 'zahlawiya.exe' "$menu/$shortcut_name" \
  && problem "the shortcut does not point at zahlawiya.exe"
bounded 20 "reading HKLM" wine reg query "${key/HKCU/HKLM}" >/dev/null 2>&1 && problem "an uninstall entry for all users"
# The installed size in KiB, as the installed apps list shows it.
size=$(registry_value EstimatedSize)
bytes=$(find "$installed" -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
if [ -z "$size" ]; then
  problem "the uninstall entry has no EstimatedSize"
elif [ $(( size - bytes / 1024 )) -lt -4 ] || [ $(( size - bytes / 1024 )) -gt 4 ]; then
  problem "EstimatedSize is $((size)) KiB, the files take $((bytes / 1024)) KiB"
fi
[ "$(registry_value DisplayVersion)" = "$package_version" ] \
  || problem "DisplayVersion is '$(registry_value DisplayVersion)', not $package_version"
quiet=$(registry_value QuietUninstallString)
case $quiet in *'Uninstall.exe" /S _?='*) ;; *) problem "QuietUninstallString is '$quiet'" ;; esac

# --- Uninstalling while the program runs ---------------------------------------------
start_program "$local_app_data\\Programs\\Zahlawiya\\zahlawiya.exe"
wait_for_window 60 >/dev/null
refused=0
run_command_line "$quiet" || refused=$?
[ "$refused" = "$refused_while_running" ] \
  || problem "uninstalling while the program runs ended with status $refused, not $refused_while_running"
everything_installed "after the refused uninstall"
reinstalled=0
bounded 120 "installing over the running program" wine "$installer" /S || reinstalled=$?
[ "$reinstalled" = "$refused_while_running" ] \
  || problem "installing while the program runs ended with status $reinstalled, not $refused_while_running"
bounded 20 "closing the program" wine taskkill /im zahlawiya.exe >/dev/null 2>&1 || true
wait_for_exit 20

# --- Uninstalled: nothing left -------------------------------------------------------
nothing_left() {
  # The uninstaller's last step waits for its own file to come free.
  for _ in $(seq 100); do
    [ ! -e "$installed" ] && [ "$(ls -A "$temp")" = "$temp_before" ] && break
    sleep 0.2
  done
  [ -e "$installed" ] && problem "$1: left $(ls -A "$installed" | tr '\n' ' ')in $installed"
  [ -e "$programs_folder" ] && [ -z "$(ls -A "$programs_folder")" ] && problem "$1: left the empty $programs_folder"
  [ -e "$menu/$shortcut_name" ] && problem "$1: left the shortcut"
  bounded 20 "reading $key" wine reg query "$key" >/dev/null 2>&1 && problem "$1: left the uninstall entry"
  [ "$(ls -A "$temp")" = "$temp_before" ] || problem "$1: left $(ls -A "$temp" | tr '\n' ' ')in $temp"
}
[ "$(ls -A "$temp")" = "$temp_before" ] || problem "before uninstalling, $temp holds $(ls -A "$temp" | tr '\n' ' ')besides its own"
run_command_line "$quiet" || problem "the uninstaller failed once the program had ended"
nothing_left "uninstalled"

# Started by hand, it copies itself into the temporary folder and returns at once; the
# copy does the work.
bounded 120 "installing again" wine "$installer" /S || problem "the installer failed the second time"
bounded 120 "uninstalling by hand" wine "$installed/Uninstall.exe" /S || problem "the uninstaller failed"
nothing_left "uninstalled by hand"
exit $status
