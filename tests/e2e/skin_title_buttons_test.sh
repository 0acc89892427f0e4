#!/usr/bin/env bash
# The skin's title bar on the real program under a window manager: dragging it moves the
# window, minimize iconifies the window, close ends the program with status 0.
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
    bounded 10 "clicking at $2,$3 in the window" xdotool mousemove --sync $((wx + $2)) $((wy + $3)) click 1
}

start_program "$program"
window=$(wait_for_window "$title")

# Drag by the caption area, between the orb and the buttons.
read -r x0 y0 < <(window_origin "$window")
bounded 10 "pressing on the caption" xdotool mousemove --sync $((x0 + 200)) $((y0 + 14)) mousedown 1
# The press starts the window manager's move, which follows the pointer from wherever it
# is by then: a pointer moved before would leave the window short by that much.
wait_until_idle "$program_pid" "the program, after the press on the caption,"
wait_until_idle "$window_manager_pid" "openbox, after the press on the caption,"
for step in 1 2 3 4 5; do
    bounded 10 "dragging the caption" xdotool mousemove --sync $((x0 + 200 + 12 * step)) $((y0 + 14 + 6 * step))
    sleep 0.05
done
bounded 10 "releasing the caption" xdotool mouseup 1
# Until the window gets there, not just until it starts moving: a starved window manager
# is seen halfway.
moved_as_dragged() { (( x1 - x0 >= 55 && x1 - x0 <= 65 && y1 - y0 >= 25 && y1 - y0 <= 35 )); }
for _ in $(seq 50); do
    read -r x1 y1 < <(window_origin "$window")
    moved_as_dragged && break
    sleep 0.1
done
moved_as_dragged \
    || fail "dragging the title bar by 60,30 moved the window from $x0,$y0 to $x1,$y1 in 5 s"

# Minimize, at (297,7)-(308,18) in the 337-pixel-wide window.
click_at "$window" 302 12
for _ in $(seq 50); do
    timeout 5 xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Iconic' && break
    sleep 0.1
done
timeout 5 xprop -id "$window" WM_STATE | grep -q 'window state: Iconic' || fail "minimize did not iconify the window within 5 s"
[ -z "$(timeout 10 xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" ] || fail "still visible after minimize"
program_is_running || fail "minimize ended the program"
stop_process "$program_pid"
program_pid=""

# Close, at (321,7)-(332,18).
start_program "$program"
window=$(wait_for_window "$title")
click_at "$window" 326 12
wait_for_program_end
[ "$program_exit" = "0" ] || fail "the close button ended the program with status $program_exit"
echo "PASS"
