#!/usr/bin/env bash
# Writes a PNG of the program's window as it first shows on a desktop, active under a
# window manager (so the focus shows on the add button), for the README:
#   tests/e2e/window_screenshot.sh build/release/app/zahlawiya docs/window.png
set -euo pipefail
program=$1
output=$2
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/skin_window_manager.sh"

start_x_server
start_window_manager
start_program "$program"
window=$(wait_for_window "الحاسبة الزهلوفية")
sleep 0.5 # let the first paint finish
bounded 20 "screenshot of window $window" import -window "$window" "$output"
echo "$output"
