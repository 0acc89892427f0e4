# Helpers for end-to-end tests on a private X server; source this file.
#   start_x_server            starts Xvfb on a free display and exports DISPLAY
#   start_program CMD...      starts CMD in the background, its pid in $program_pid
#   wait_for_window NAME      prints the id of the first visible window titled NAME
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
    local fifo display_number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
    x_server_pid=$!
    read -r -t 10 display_number <"$fifo" || fail "Xvfb did not start"
    rm -f "$fifo"
    export DISPLAY=":$display_number"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
}

start_program() {
    "$@" &
    program_pid=$!
}

wait_for_window() {
    local name=$1 id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window titled '$name'"
}

screenshot() {
    import -window root "$1"
}

program_is_running() {
    kill -0 "$program_pid" 2>/dev/null
}

# Waits up to five seconds for the program to end; its exit status goes to $program_exit.
# (Not a function to call in $(...): a subshell cannot wait for the program.)
wait_for_program_end() {
    for _ in $(seq 50); do
        program_is_running || break
        sleep 0.1
    done
    program_is_running && fail "the program is still running"
    program_exit=0
    wait "$program_pid" || program_exit=$?
    program_pid=""
}
