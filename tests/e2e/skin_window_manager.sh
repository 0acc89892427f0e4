# A real window manager on the test's X server, for what only one can do (iconify, frame
# extents); source after x_session.sh and call start_window_manager after start_x_server.
window_manager_pid=""

start_window_manager() {
    command -v openbox >/dev/null || fail "openbox is not installed (tools/require-packages)"
    openbox --sm-disable >/dev/null 2>&1 &
    window_manager_pid=$!
    # Ready once it owns the screen's window manager selection.
    for _ in $(seq 50); do
        timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "openbox did not take the window manager selection within 5 s"
}

# The pixel at x y of a PNG as "r g b".
pixel_of() {
    timeout 20 convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]\n" info:
}

# The window's top-left corner on the screen as "x y".
window_origin() {
    timeout 10 xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}
