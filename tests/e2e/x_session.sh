# Helpers for end-to-end tests on a private X server; source this file.
#   start_x_server            starts Xvfb on a free display and exports DISPLAY
#                             (screen X_SCREEN, 1024x768x24 unless set)
#   start_program CMD...      starts CMD in the background, its pid in $program_pid
#   wait_for_window NAME      prints the id of the first visible window titled NAME
#   focus_window ID           gives the window the keyboard focus, or fails within seconds
#   screenshot FILE           writes the whole screen as PNG
#   wait_for_program_end      waits for the program to end, its status in $program_exit
#   bounded SECONDS WHAT CMD  runs CMD, failing with WHAT if it has not ended in SECONDS
#   wait_until_idle PID WHAT  waits until the process has handled what it was sent
#   set_clipboard TEXT        makes TEXT the clipboard's content
#   clipboard_text            prints the clipboard's text, or nothing after a few seconds
#   make_test_folder NAME     makes a folder of the test's own in the working directory,
#                             its path in $test_folder
#   skip_if_address_sanitized PROGRAM  exits 77 (skipped) for a sanitizer build, which
#                             cannot run with its address space limited
# Every wait is bounded and fails saying what it waited for. Everything started here is
# stopped when the script exits.

x_server_pid=""
program_pid=""
test_folder=""

# Stops a process of ours: TERM, then KILL if it is still there after five seconds.
stop_process() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
    wait "$pid" 2>/dev/null || true
}

stop_everything() {
    local status=$?
    if [ -n "$program_pid" ]; then stop_process "$program_pid"; fi
    if [ -n "${window_manager_pid:-}" ]; then stop_process "$window_manager_pid"; fi
    if [ -n "$x_server_pid" ]; then stop_process "$x_server_pid"; fi
    if [ -n "$test_folder" ]; then rm -rf "$test_folder"; fi
    exit "$status"
}
trap stop_everything EXIT

source "$(dirname "${BASH_SOURCE[0]}")/bounded.sh"

skip_if_address_sanitized() {
    if ldd "$1" | grep -q libasan; then
        echo "SKIP: the address sanitizer reserves more address space than any limit leaves"
        exit 77
    fi
}

make_test_folder() {
    test_folder=$(mktemp -d "$PWD/$1.XXXXXX")
}

start_x_server() {
    local display_number attempt
    # A display number of its own, picked at random: the lowest free one (Xvfb -displayfd)
    # may have been freed a moment ago by another test's server, whose socket then still
    # answers and disappears with it.
    for attempt in 1 2 3 4 5; do
        display_number=$((RANDOM % 30000 + 100))
        [ -e "/tmp/.X$display_number-lock" ] && continue
        # -noreset: by default the server resets when its last client leaves, and a client
        # connecting at that moment (a slow program starting while xdotool polls) is
        # dropped with "could not connect to display".
        Xvfb ":$display_number" -screen 0 "${X_SCREEN:-1024x768x24}" -nolisten tcp -noreset 2>/dev/null &
        x_server_pid=$!
        export DISPLAY=":$display_number"
        unset WAYLAND_DISPLAY
        export QT_QPA_PLATFORM=xcb
        for _ in $(seq 100); do
            kill -0 "$x_server_pid" 2>/dev/null || break
            timeout 5 xdpyinfo >/dev/null 2>&1 && return 0
            sleep 0.1
        done
        stop_process "$x_server_pid"
    done
    fail "Xvfb did not answer on any of five displays, ten seconds each"
}

start_program() {
    "$@" &
    program_pid=$!
}

wait_for_window() {
    local name=$1 id seconds=30 start=$SECONDS
    # Generous: a sanitizer build on a busy two-core machine starts slowly.
    while (( SECONDS - start < seconds )); do
        id=$(timeout 5 xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        program_is_running || fail "the program ended before showing a window titled '$name'"
        sleep 0.1
    done
    fail "no visible window titled '$name' after $seconds s"
}

focus_window() {
    # `windowfocus --sync` waits for the focus event without end if it never comes.
    for _ in 1 2 3; do
        timeout 3 xdotool windowfocus --sync "$1" && return 0
    done
    fail "window $1 did not take the keyboard focus in three tries of 3 s"
}

screenshot() {
    bounded 20 "screenshot $1" import -window root "$1"
}

set_clipboard() {
    # xclip stays behind to serve the selection until another client takes it; with its
    # output on our pipe a caller's $(...) would wait for it, without end if the program
    # never takes the clipboard.
    printf '%s' "$1" | timeout 10 xclip -selection clipboard -i >/dev/null 2>&1 \
        || fail "xclip did not take the clipboard within 10 s"
}

clipboard_text() {
    local got=""
    for _ in $(seq 20); do
        got=$(timeout 2 xclip -o -selection clipboard 2>/dev/null </dev/null || true)
        [ -n "$got" ] && break
        sleep 0.1
    done
    printf '%s' "$got"
}

# Idle: its main thread asleep, waiting for events, three times in a row a tenth of a
# second apart (a process starved of CPU shows as runnable, not asleep).
wait_until_idle() {
    local pid=$1 what=$2 asleep=0
    for _ in $(seq 100); do
        if [ "$(awk '{print $3}' "/proc/$pid/task/$pid/stat" 2>/dev/null)" = S ]; then
            asleep=$((asleep + 1))
            (( asleep >= 3 )) && return 0
        else
            asleep=0
        fi
        sleep 0.1
    done
    fail "$what still busy after 10 s"
}

program_is_running() {
    kill -0 "$program_pid" 2>/dev/null
}

# Waits up to fifteen seconds for the program to end; its exit status goes to $program_exit.
# (Not a function to call in $(...): a subshell cannot wait for the program.)
wait_for_program_end() {
    local seconds=15 start=$SECONDS
    while (( SECONDS - start < seconds )) && program_is_running; do
        sleep 0.1
    done
    program_is_running && fail "the program (pid $program_pid) is still running after $seconds s"
    program_exit=0
    wait "$program_pid" || program_exit=$?
    program_pid=""
}
