#!/usr/bin/env bash
# Each program file imports DLLs of Windows alone: every DLL it names is one that the wine
# prefix's system folder holds, where wine keeps its Windows DLLs. A missed static link
# would name libstdc++-6.dll, libgcc_s_dw2-1.dll or libwinpthread-1.dll, none of which a
# Windows installation has.
# usage: windows_dlls_only_test.sh WINE_STATE_DIR PROGRAM.exe...
set -euo pipefail
state=$1; shift
system32=$(dirname "$(cat "$state/prefix")")/prefix/drive_c/windows/system32
[ -d "$system32" ] || { echo "no prefix in $state"; exit 1; }
status=0
for program in "$@"; do
  dlls=$(i686-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
  [ -n "$dlls" ] || { echo "FAIL: $program imports nothing, or objdump could not read it"; status=1; }
  for dll in $dlls; do
    if [ -z "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
      echo "FAIL: $(basename "$program") needs $dll, which Windows does not have"
      status=1
    fi
  done
  echo "$(basename "$program"): $(echo $dlls)"
done
exit $status
