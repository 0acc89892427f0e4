# Helpers for end-to-end tests on a private X server; source this file.
#   start_x_server            starts Xvfb on a free display and exports DISPLAY
#   start_program CMD...      starts CMD in the background, its pid in $program_pid
#   wait_for_window NAME      prints the id of the first visible window titled NAME
#   focus_window ID           gives the window the keyboard focus, or fails within seconds
#   screenshot FILE           writes the whole screen as PNG
#   wait_for_program_end      waits for the program to end, its status in $program_exit
# Everything started here is stopped when the script exits.

x_server_pid=""
program_pid=""

stop_everything() {
    local status=$?
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
    if [ -n "$x_server_pid" ]; then kill "$x_server_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    exit "$status"
}
trap stop_everything EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_x_server() {
    local display_number attempt
    # A display number of its own, picked at random: the lowest free one (Xvfb -displayfd)
    # may have been freed a moment ago by another test's server, whose socket then still
    # answers and disappears with it.
    for attempt in 1 2 3 4 5; do
        display_number=$((RANDOM % 30000 + 100))
        [ -e "/tmp/.X$display_number-lock" ] && continue
        Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
        x_server_pid=$!
        export DISPLAY=":$display_number"
        unset WAYLAND_DISPLAY
        export QT_QPA_PLATFORM=xcb
        for _ in $(seq 100); do
            kill -0 "$x_server_pid" 2>/dev/null || break
            xdpyinfo >/dev/null 2>&1 && return 0
            sleep 0.1
        done
        kill "$x_server_pid" 2>/dev/null || true
        wait "$x_server_pid" 2>/dev/null || true
    done
    fail "Xvfb did not start"
}

start_program() {
    "$@" &
    program_pid=$!
}

wait_for_window() {
    local name=$1 id
    # Generous: a sanitizer build on a busy two-core machine starts slowly.
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window titled '$name'"
}

focus_window() {
    # `windowfocus --sync` waits for the focus event without end if it never comes.
    for _ in 1 2 3; do
        timeout 3 xdotool windowfocus --sync "$1" && return 0
    done
    fail "window $1 did not take the keyboard focus"
}

screenshot() {
    import -window root "$1"
}

program_is_running() {
    kill -0 "$program_pid" 2>/dev/null
}

# Waits up to fifteen seconds for the program to end; its exit status goes to $program_exit.
# (Not a function to call in $(...): a subshell cannot wait for the program.)
wait_for_program_end() {
    for _ in $(seq 150); do
        program_is_running || break
        sleep 0.1
    done
    program_is_running && fail "the program is still running"
    program_exit=0
    wait "$program_pid" || program_exit=$?
    program_pid=""
}
