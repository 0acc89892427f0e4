#!/usr/bin/env bash
# Builds the .deb, lints it, installs it on this machine, runs the installed program under
# Xvfb for one calculation (12 + 3, by keyboard, the result read from the clipboard) and
# removes the package again. Installing touches the system, so it runs only as root under
# CI (CI set in the environment), and only for the release build.
#
# usage: deb_package_test.sh <build-dir> <config> <work-dir>
set -euo pipefail
SKIP=77

if [ "${1:-}" = "--calculate" ]; then
  # Runs inside xvfb-run. Focus order: Command1 Command2 Command3 Text1 Text2 Command4
  # Text3 Command5 Command6; the window opens with the focus on Command1 (add).
  /usr/bin/zahlawiya &
  app=$!
  trap 'kill "$app" 2>/dev/null || true' EXIT
  window=$(timeout 20 xdotool search --sync --onlyvisible --class zahlawiya | head -n 1)
  xprop -id "$window" WM_CLASS
  timeout 5 xdotool windowfocus --sync "$window" || timeout 5 xdotool windowfocus --sync "$window"
  sleep 0.5
  xdotool key --delay 50 Tab Tab Tab
  xdotool type --delay 50 12
  xdotool key --delay 50 Tab
  xdotool type --delay 50 3
  xdotool key --delay 50 shift+Tab shift+Tab shift+Tab shift+Tab space
  # Back from Command1, past Command6 and Command5 (and any skinned label that takes the
  # focus), the first box with text to copy is Text3.
  for _ in $(seq 12); do
    xdotool key --delay 50 shift+Tab ctrl+a ctrl+c
    sleep 0.2
    result=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ -z "$result" ] || break
  done
  echo "result: $result"
  exit 0
fi

build=$1
config=$2
work=$3

if [ "$(id -u)" != 0 ] || [ -z "${CI:-}" ]; then
  echo "installs a package on this machine: runs only as root with CI set"
  exit $SKIP
fi
if [ "$config" != Release ]; then
  echo "only the release build is packaged (this is $config)"
  exit $SKIP
fi
if dpkg-query -W -f='${Status}' zahlawiya 2>/dev/null | grep -q 'install ok installed'; then
  echo "zahlawiya is already installed here; not touching it"
  exit 1
fi

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/zahlawiya_*.deb)
echo "built $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Depends

# Left for an archive upload alone to clear: the ITP bug the first upload closes.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs \
        --tag-display-limit 0 "$deb"

remove() { apt-get purge -y zahlawiya >/dev/null 2>&1 || dpkg --purge zahlawiya; }
trap remove EXIT
apt-get install -y "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }

output=$(xvfb-run -a -s "-screen 0 1024x768x24" "$0" --calculate)
echo "$output"
grep -q 'WM_CLASS.*"zahlawiya"' <<<"$output" || { echo "FAIL: window class is not zahlawiya"; exit 1; }
grep -qx 'result: 15' <<<"$output" || { echo "FAIL: 12 + 3 did not give 15"; exit 1; }
