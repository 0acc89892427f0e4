#!/usr/bin/env bash
# The built program seen through the accessibility bus: on a private session bus and X
# server, with Qt's AT-SPI bridge on, accessibility_driver.py finds the controls by name,
# writes the numbers and presses add through AT-SPI alone, reads the result, and closes
# the window by the skin's close button; the program must then end with status 0.
# Usage: accessibility_test.sh PROGRAM
# Exits 77 (skipped) only when the AT-SPI pieces are not installed.
set -euo pipefail
here=$(dirname "$0")
python=/usr/bin/python3 # Debian's own, where python3-pyatspi is installed
bus_launcher=/usr/libexec/at-spi-bus-launcher

if [ "${1:-}" != --on-private-bus ]; then
    if ! command -v dbus-run-session >/dev/null || [ ! -x "$bus_launcher" ] \
        || ! "$python" -c "import pyatspi" 2>/dev/null; then
        echo "SKIP: needs dbus-run-session, $bus_launcher and python3-pyatspi"
        exit 77
    fi
    # timeout stops the whole process group: the buses, X server, program and driver.
    status=0
    timeout 85 dbus-run-session -- bash "$0" --on-private-bus "$1" || status=$?
    [ "$status" != 124 ] || echo "FAIL: the test had not finished after 85 s" >&2
    exit "$status"
fi
program=$2

source "$here/x_session.sh"
bus_launcher_pid=""
stop_bus_and_everything() {
    local status=$?
    set +e
    if [ -n "$bus_launcher_pid" ]; then kill "$bus_launcher_pid" 2>/dev/null || true; fi
    (exit "$status") # stop_everything exits with the status it finds
    stop_everything
}
trap stop_bus_and_everything EXIT

start_x_server
"$bus_launcher" --launch-immediately 2>/dev/null &
bus_launcher_pid=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program "$program"
window=$(wait_for_window "الحاسبة الزهلوفية") # in $(...), as errexit would stop its polling
bounded 40 "the accessibility driver" "$python" "$here/accessibility_driver.py"
wait_for_program_end
[ "$program_exit" = "0" ] || fail "closing the window ended the program with status $program_exit"
echo "PASS"
