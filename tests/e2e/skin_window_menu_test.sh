#!/usr/bin/env bash
# The skin's window menu and placement on the real program under a window manager: at
# scale 2 on a 1280 x 800 screen the title bar stays on screen; the orb opens the menu, whose
# Move takes the arrow keys and the pointer's motion (no jump) until Enter or a click and
# is undone by Esc; a double-click on the orb ends the program with status 0.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/skin_window_manager.sh"
title="الحاسبة الزهلوفية"
step=8 # layout pixels an arrow key moves the window by

X_SCREEN=1280x800x24 start_x_server
start_window_manager

# A screen smaller than the window at its scale: the top edge is on the screen.
QT_SCALE_FACTOR=2 start_program "$program"
window=$(wait_for_window "$title")
sleep 0.3
read -r x0 y0 < <(window_origin "$window")
(( y0 >= 0 && x0 >= 0 )) || fail "at scale 2 on 1280x800 the window's top-left corner is at $x0,$y0, off the screen"
echo "ok: at scale 2 the window is at $x0,$y0"
stop_process "$program_pid"
program_pid=""

start_program "$program"
window=$(wait_for_window "$title")
focus_window "$window"
sleep 0.3

popups() { # visible override-redirect windows of the program
    local id n=0
    for id in $(bounded 10 "listing the program's windows" xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
        bounded 10 "reading window $id" xwininfo -id "$id" -all 2>/dev/null | grep -q "Override Redirect State: yes" \
            && n=$((n + 1))
    done
    echo "$n"
}
wait_for_popups() { # count what
    for _ in $(seq 30); do
        [ "$(popups)" -eq "$1" ] && return 0
        sleep 0.1
    done
    fail "$2"
}
keys() { bounded 10 "typing $*" xdotool key --delay 60 "$@"; }
at_orb() { local wx wy; read -r wx wy < <(window_origin "$window"); echo $((wx + 15)) $((wy + 13)); }
wait_for_place() { # x y what
    for _ in $(seq 30); do
        read -r x y < <(window_origin "$window")
        [ "$x" = "$1" ] && [ "$y" = "$2" ] && return 0
        sleep 0.1
    done
    fail "$3: the window is at $x,$y, not $1,$2"
}
choose_move() {
    read -r ox oy < <(at_orb)
    # Not --sync: that waits for ever when the pointer is already there.
    bounded 10 "pointing at the orb" xdotool mousemove "$ox" "$oy"
    sleep 0.2
    bounded 10 "clicking the orb" xdotool click 1
    wait_for_popups 1 "the orb opened no window menu"
    keys Down Return # the first usable item, Move
    wait_for_popups 0 "Enter left the window menu open"
    sleep 0.3
}

read -r x0 y0 < <(window_origin "$window")
choose_move
keys Right Right Right Down
keys Return
wait_for_place $((x0 + 3 * step)) $((y0 + step)) "three steps right and one down"
echo "ok: the arrow keys moved the window by their steps"

read -r x0 y0 < <(window_origin "$window")
choose_move
# The pointer's own motion moves the window, wherever the pointer was when Move began.
for s in 1 2 3 4; do
    bounded 10 "moving the pointer" xdotool mousemove_relative --sync 10 "$((s == 4 ? 0 : 10))"
    sleep 0.05
done
bounded 10 "clicking to end the move" xdotool click 1
wait_for_place $((x0 + 40)) $((y0 + 30)) "a +40,+30 pointer motion"
echo "ok: the pointer's motion moved the window by exactly as much"

choose_move
keys Left Up
bounded 10 "moving the pointer" xdotool mousemove_relative --sync 20 20
sleep 0.2
keys Escape
wait_for_place $((x0 + 40)) $((y0 + 30)) "Esc"
echo "ok: Esc put the window back"

read -r ox oy < <(at_orb)
bounded 10 "pointing at the orb" xdotool mousemove "$ox" "$oy"
sleep 0.2
bounded 10 "double-clicking the orb" xdotool click --repeat 2 --delay 120 1
wait_for_program_end
[ "$program_exit" = "0" ] || fail "the double-click on the orb ended the program with status $program_exit"
echo "PASS"
