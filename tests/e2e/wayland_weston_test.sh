#!/usr/bin/env bash
# The real program on Wayland, under weston's desktop shell: its first frame is skinned and
# undecorated at 337 x 416; dragging the title bar moves it; the window menu, opened with
# Alt+Space, moves it with Move (نقل) and the next press; minimize hides it; the close
# button ends the program with status 0.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/skin_window_manager.sh" # pixel_of
source "$here/weston_session.sh"
title="الحاسبة الزهلوفية"
shots=${E2E_SCREENSHOT_DIR:-/tmp}

start_x_server
start_weston

# Waits for the window to leave x0 y0 and checks it moved by dx dy, give or take 3 pixels.
expect_moved_by() {
    local what=$1 x0=$2 y0=$3 dx=$4 dy=$5 x1 y1 w h
    for _ in $(seq 50); do
        read -r x1 y1 w h < <(toplevel_geometry "$title")
        [ "$x1,$y1" != "$x0,$y0" ] && break
        sleep 0.1
    done
    (( x1 - x0 - dx <= 3 && x0 - x1 + dx <= 3 && y1 - y0 - dy <= 3 && y0 - y1 + dy <= 3 )) \
        || fail "$what by $dx,$dy moved the window from $x0,$y0 to $x1,$y1"
}

# The shell places a new window anywhere, so drags go towards the output's middle, where
# the pointer stays inside the output: 60 across and 30 down or up.
drag_x() { (( $1 + 168 < weston_output_width / 2 )) && echo 60 || echo -60; }
drag_y() { (( $1 + 208 < weston_output_height / 2 )) && echo 30 || echo -30; }

drag_from() { # x y dx dy: presses at x y and moves by dx dy in five steps
    weston_point "$1" "$2"
    xdotool mousedown 1
    for step in 1 2 3 4 5; do
        xdotool mousemove --sync $(($1 + $3 * step / 5)) $(($2 + $4 * step / 5))
        sleep 0.05
    done
    xdotool mouseup 1
}

start_program "$program"
read -r x y width height < <(wait_for_toplevel "$title")
[ "$width x $height" = "337 x 416" ] || fail "mapped at $width x $height, not 337 x 416 (decorated?)"

# The first frame the compositor shows is the skin's: navy capsule, white caption area,
# lavender client background, and never the unskinned window's grey.
is_navy() { (( $3 > $1 + 40 && $1 < 90 && $3 > 80 && $3 < 180 )); }
is_white() { (( $1 > 245 && $2 > 245 && $3 > 245 )); }
is_lavender() { (( $1 > 200 && $3 > 235 && $3 > $1 + 10 )); }
is_grey() { (( $1 > 200 && $3 - $1 < 6 && $1 - $3 < 6 )); }
shot="$shots/wayland_weston_first_frame.png"
skinned=""
for attempt in $(seq 40); do
    screenshot "$shot"
    read -r cr cg cb < <(pixel_of "$shot" $((x + 40)) $((y + 10)))
    read -r wr wg wb < <(pixel_of "$shot" $((x + 60)) $((y + 10)))
    read -r br bg bb < <(pixel_of "$shot" $((x + 20)) $((y + 60)))
    is_grey "$br" "$bg" "$bb" && fail "shown unskinned: background $br,$bg,$bb (see $shot)"
    if is_navy "$cr" "$cg" "$cb" && is_white "$wr" "$wg" "$wb" && is_lavender "$br" "$bg" "$bb"; then
        skinned=$attempt
        break
    fi
    sleep 0.05
done
[ -n "$skinned" ] || fail "not skinned: capsule $cr,$cg,$cb caption $wr,$wg,$wb background $br,$bg,$bb (see $shot)"
# The window on the desktop, for the README.
convert "$shot" -crop $((width + 40))x$((height + 40))+$((x > 20 ? x - 20 : 0))+$((y > 20 ? y - 20 : 0)) +repage \
    "$shots/wayland_weston_window.png"

# Drag by the caption area, between the orb and the buttons.
dx=$(drag_x "$x") dy=$(drag_y "$y")
drag_from $((x + 200)) $((y + 14)) "$dx" "$dy"
expect_moved_by "dragging the title bar" "$x" "$y" "$dx" "$dy"
read -r x y _ _ < <(toplevel_geometry "$title")

# Alt+Space opens the window menu, with Move highlighted; Enter chooses it, and the next
# press anywhere in the window starts the compositor's move, here over the multiply button.
weston_point $((x + 238)) $((y + 229))
xdotool key alt+space
wait_for_popup
xdotool key Return
wait_for_no_popup
dx=$(drag_x "$x") dy=$(drag_y "$y")
drag_from $((x + 238)) $((y + 229)) "$dx" "$dy"
expect_moved_by "Move from the window menu, then a drag" "$x" "$y" "$dx" "$dy"
read -r x y _ _ < <(toplevel_geometry "$title")

# Minimize, at (297,7)-(308,18).
weston_point $((x + 302)) $((y + 12))
xdotool click 1
for _ in $(seq 50); do
    [ -z "$(toplevel_geometry "$title")" ] && break
    sleep 0.1
done
[ -z "$(toplevel_geometry "$title")" ] || fail "minimize left the window shown"
program_is_running || fail "minimize ended the program"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=""

# Close, at (321,7)-(332,18).
start_program "$program"
read -r x y _ _ < <(wait_for_toplevel "$title")
# A busy machine may still be starting the program when its window shows: the press goes
# in once it has settled.
wait_until_idle "$program_pid" "the program settling after its start"
weston_point $((x + 326)) $((y + 12))
xdotool click 1
wait_for_program_end
[ "$program_exit" = "0" ] || fail "the close button ended the program with status $program_exit"
echo "PASS"
