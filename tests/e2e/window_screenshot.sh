#!/usr/bin/env bash
# Writes a PNG of the program's window as it first shows, for the README:
#   tests/e2e/window_screenshot.sh build/release/app/zahlawiya docs/window.png
set -euo pipefail
program=$1
output=$2
source "$(dirname "$0")/x_session.sh"

start_x_server
start_program "$program"
window=$(wait_for_window "الحاسبة الزهلوفية")
sleep 0.5 # let the first paint finish
import -window "$window" "$output"
echo "$output"
