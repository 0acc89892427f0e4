# What the Windows program's end-to-end scripts share: the program started under wine, its
# window found, every wait and every call bounded, and a failure that says what it waited for.
# Sourced by the scripts that with_x_display --host runs (DISPLAY and a fresh WINEPREFIX
# set, openbox running).
#
#   start_program EXE            starts EXE under wine as $pid, stopped again on exit
#   wait_for_window [SECONDS]    prints the id of the program's visible window, or fails
#   focus_window WINDOW          makes the window the active one, as a user's click would
#   wait_for_exit [SECONDS]      sets exit_status once the program has ended, or fails

title="الحاسبة الزهلوفية"

source "$(dirname "${BASH_SOURCE[0]}")/../bounded.sh"

start_program() {
    wine "$1" &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
}

wait_for_window() {
    local seconds=${1:-20} found="" deadline
    deadline=$((SECONDS + seconds))
    while [ $SECONDS -lt $deadline ]; do
        found=$(timeout 5 xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.05
    done
    fail "no window titled $title within $seconds s"
}

focus_window() {
    bounded 10 "activating the window" xdotool windowactivate --sync "$1" >/dev/null 2>&1 ||
        bounded 10 "focusing the window" xdotool windowfocus "$1"
}

# Not in a command substitution: only this shell can wait for the program.
wait_for_exit() {
    local seconds=${1:-5} deadline
    deadline=$((SECONDS + seconds))
    while [ $SECONDS -lt $deadline ] && kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "the program was still running after $seconds s"
    exit_status=0
    wait "$pid" || exit_status=$?
    trap - EXIT
}
