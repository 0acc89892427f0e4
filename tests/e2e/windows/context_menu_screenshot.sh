#!/usr/bin/env bash
# Writes a PNG of the Windows program under wine and openbox with the first box's context
# menu open over a selected number, for the README:
#   tests/platform/win32/with_x_display --host tests/e2e/windows/context_menu_screenshot.sh \
#       build/windows/app/zahlawiya.exe build/windows/tests/e2e/windows/window_texts.exe \
#       docs/screenshot-windows-context-menu.png
set -euo pipefail
program=$1 probe=$2 output=$3
source "$(dirname "$0")/wine_session.sh"

start_program "$program"
window=$(wait_for_window)
focus_window "$window"
sleep 0.5
# A number in the first box, its last two characters selected and copied (so paste is
# offered too).
bounded 20 "typing into the first box" xdotool key --delay 60 Tab Tab Tab U0661 U0662 U066B U0665 \
    shift+Right shift+Right ctrl+c
read -r _ left top right bottom < <(bounded 20 "reading the window's place" wine "$probe" window | tr -d '\r')
# Near the box's left end, as wine places the window (the skin's frame around the design's
# client area: the box at 840, 1440 twips, 1335 by 375, 15 twips a pixel); a right-to-left
# menu opens leftwards from there, so the picture takes in room left of the window.
bounded 10 "right-clicking the box" xdotool mousemove $((left + 64)) $((top + 137)) click 3
sleep 1
room=120
bounded 20 "taking the screenshot" import -window root \
    -crop $((right - left + room))x$((bottom - top))+$((left - room))+$top +repage "$output"
echo "$output"
