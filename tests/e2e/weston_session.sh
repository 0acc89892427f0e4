# A Wayland desktop for end-to-end tests: weston's desktop shell in a window of the test's
# own X server, so that xdotool's pointer and keys on that server reach the compositor.
# Source after x_session.sh and call start_weston after start_x_server.
#   start_weston                  starts weston, exports WAYLAND_DISPLAY for the program
#   weston_point X Y              puts the compositor's pointer at X Y (output coordinates)
#   toplevel_geometry TITLE       prints "x y width height" of the window titled TITLE
#   wait_for_toplevel TITLE       the same once the window is mapped, or fails
#   wait_for_popup / wait_for_no_popup   a popup (menu) mapped, or none
# The output sits at the X screen's top-left corner, so output and screen coordinates are
# the same; the screen is larger, which leaves room to take the pointer out of the output.
weston_pid=""
weston_output_width=800
weston_output_height=600

stop_weston() {
    local status=$?
    # The program before its compositor, which it would otherwise report as lost.
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
    program_pid=""
    if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi
    if [ -n "${weston_runtime_dir:-}" ]; then rm -rf "$weston_runtime_dir"; fi
    # x_session.sh's own clean-up, which stops the X server and exits with $?: the
    # script's status, set here without ending the trap under `set -e`.
    set +e
    (exit "$status")
    stop_everything
}
trap stop_weston EXIT

# The compositor's state as its debug protocol reports it (needs weston --debug).
scene_graph() {
    timeout 5 weston-debug scene-graph 2>/dev/null
}

start_weston() {
    command -v weston >/dev/null || fail "weston is not installed (tools/require-packages)"
    weston_runtime_dir=$(mktemp -d)
    export XDG_RUNTIME_DIR=$weston_runtime_dir
    export WAYLAND_DISPLAY=zahlawiya-test
    weston --backend=x11-backend.so --use-pixman --no-config --idle-time=0 --debug \
        --width=$weston_output_width --height=$weston_output_height \
        --socket="$WAYLAND_DISPLAY" --log="$weston_runtime_dir/weston.log" \
        2>>"$weston_runtime_dir/weston.log" &
    weston_pid=$!
    local output=""
    for _ in $(seq 200); do
        kill -0 "$weston_pid" 2>/dev/null || fail "weston ended at start: $(tail -n 5 "$weston_runtime_dir/weston.log")"
        output=$(xwininfo -root -tree 2>/dev/null | awk '/"Weston Compositor/ {print $1; exit}')
        # Ready once its shell has drawn the desktop's background.
        if [ -n "$output" ] && scene_graph | grep -q 'background for output'; then
            # Keys go to the focused X window: the output's.
            focus_window "$output"
            export QT_QPA_PLATFORM=wayland
            return 0
        fi
        sleep 0.1
    done
    fail "weston's output and desktop did not show within twenty seconds: $(tail -n 5 "$weston_runtime_dir/weston.log")"
}

# weston's X11 output follows the X pointer by relative motion and takes its absolute
# place only when the pointer enters the output, so the pointer leaves it first.
weston_point() {
    xdotool mousemove --sync $((weston_output_width + 50)) $((weston_output_height + 50))
    xdotool mousemove --sync "$1" "$2"
    sleep 0.1
}

toplevel_geometry() {
    scene_graph | awk -v title="$1" '
        index($0, "role xdg_toplevel") && index($0, "top-level window '\''" title "'\''") { found = 1; next }
        found && /position:/ {
            gsub(/->/, " "); gsub(/[(),]/, " ")
            print $2, $3, $4 - $2, $5 - $3
            exit
        }'
}

wait_for_toplevel() {
    local geometry
    for _ in $(seq 300); do
        geometry=$(toplevel_geometry "$1")
        if [ -n "$geometry" ]; then
            echo "$geometry"
            return 0
        fi
        sleep 0.1
    done
    fail "no window titled '$1' mapped within thirty seconds"
}

popup_count() {
    scene_graph | grep -c 'role xdg_popup' || true
}

wait_for_popup() {
    for _ in $(seq 50); do
        [ "$(popup_count)" -gt 0 ] && return 0
        sleep 0.1
    done
    fail "no popup mapped within five seconds"
}

wait_for_no_popup() {
    for _ in $(seq 50); do
        [ "$(popup_count)" -eq 0 ] && return 0
        sleep 0.1
    done
    fail "a popup still mapped after five seconds"
}
