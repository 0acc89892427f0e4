#!/usr/bin/env bash
# The skin's title-bar buttons on the real program under a window manager: minimize
# iconifies the window, close ends the program with status 0.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/skin_window_manager.sh"
title="الحاسبة الزهلوفية"

start_x_server
start_window_manager

click_at() { # window, x and y in the window
    local wx wy
    read -r wx wy < <(window_origin "$1")
    xdotool mousemove --sync $((wx + $2)) $((wy + $3)) click 1
}

# Minimize, at (297,7)-(308,18) in the 337-pixel-wide window.
start_program "$program"
window=$(wait_for_window "$title")
click_at "$window" 302 12
for _ in $(seq 50); do
    xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Iconic' && break
    sleep 0.1
done
xprop -id "$window" WM_STATE | grep -q 'window state: Iconic' || fail "minimize did not iconify the window"
[ -z "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" ] || fail "still visible after minimize"
program_is_running || fail "minimize ended the program"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=""

# Close, at (321,7)-(332,18).
start_program "$program"
window=$(wait_for_window "$title")
click_at "$window" 326 12
wait_for_program_end
[ "$program_exit" = "0" ] || fail "the close button ended the program with status $program_exit"
echo "PASS"
