#!/usr/bin/env bash
# Writes a PNG of the program's window under a window manager with the first box's context
# menu open over a selected number, for the README:
#   tests/e2e/context_menu_screenshot.sh build/release/app/zahlawiya docs/screenshot-context-menu.png
set -euo pipefail
program=$1
output=$2
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/skin_window_manager.sh"

start_x_server
start_window_manager
bounded 10 "adding the digits to the keymap" python3 "$(dirname "$0")/add_keysym.py" "١٢٣"
start_program "$program"
window=$(wait_for_window "الحاسبة الزهلوفية")
focus_window "$window"
sleep 0.3
bounded 20 "typing into the first box" xdotool key --delay 40 Tab Tab Tab U0661 U0662 U0663 shift+Right shift+Right
read -r x y < <(window_origin "$window")
# The first box's middle: 840, 1440 twips and 1335 by 375 in size, 15 twips a pixel, under the
# skin's title bar.
bounded 10 "right-clicking the first box" xdotool mousemove --sync $((x + 103)) $((y + 138)) click 3
sleep 1 # the menu shows
width=$(timeout 10 xwininfo -id "$window" | awk '/Width:/ {print $NF}')
height=$(timeout 10 xwininfo -id "$window" | awk '/Height:/ {print $NF}')
bounded 20 "screenshot" import -window root -crop "$((width + 80))x$((height + 60))+$((x - 50))+$((y - 40))" +repage "$output"
echo "$output"
