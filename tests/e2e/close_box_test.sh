#!/usr/bin/env bash
# Closing the window as its close box does ends the program at once, with status 0,
# whatever the boxes hold.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x_session.sh"

start_x_server
start_program "$program"
window=$(wait_for_window "الحاسبة الزهلوفية")
focus_window "$window"
bounded 20 "pressing Tab" xdotool key --delay 40 Tab Tab Tab
bounded 20 "typing 12" xdotool type --delay 40 "12"
bounded 10 "asking the window to close" python3 "$here/close_window.py" "$window"
wait_for_program_end
[ "$program_exit" = "0" ] || fail "closing the window ended the program with status $program_exit"
echo "PASS"
