#!/usr/bin/env bash
# The skinned title bar of the Windows program under wine, used with the pointer: a drag
# by the title bar moves the window, the skin's minimize button minimizes it, its close
# button ends the program with status 0, and so does a double-click on the orb.
#
#   title_bar_test.sh ZAHLAWIYA.EXE WINDOW_TEXTS.EXE
#
# Run by with_x_display --host: DISPLAY and a fresh WINEPREFIX are set, openbox runs. The
# title-bar buttons stand where the stored skin puts them at 96 dpi: minimize and close at
# the right end of the title bar, 35 and 11 pixels in, 12 down.
set -euo pipefail
program=$1 probe=$2
source "$(dirname "$0")/wine_session.sh"

state() { bounded 20 "reading the window's state" wine "$probe" window | tr -d '\r'; }
pointer() { bounded 10 "moving the pointer: $*" xdotool "$@"; }

start_program "$program"
window=$(wait_for_window)
sleep 0.5

read -r shown left top right bottom < <(state)
[ "$shown" = normal ] || fail "shown $shown"
[ $((right - left)) = 337 ] || fail "$((right - left)) wide"

# A drag by the title bar, left of the caption.
pointer mousemove $((left + 80)) $((top + 10)) mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    pointer mousemove $((left + 80 + step * 6)) $((top + 10 + step * 4)); sleep 0.03
done
pointer mouseup 1
sleep 0.5
read -r shown left2 top2 _ _ < <(state)
[ $((left2 - left)) = 60 ] && [ $((top2 - top)) = 40 ] || fail "dragged to $left2,$top2 from $left,$top"
echo "ok: dragged by the title bar from $left,$top to $left2,$top2"

# The title-bar buttons, found by the probe's place of the window: minimize, then close.
right2=$((left2 + 337))
minimize_x=$((right2 - 35)) close_x=$((right2 - 11)) buttons_y=$((top2 + 12))
pointer mousemove $minimize_x $buttons_y click 1
for _ in $(seq 30); do [ "$(state | cut -d' ' -f1)" = minimized ] && break; sleep 0.1; done
[ "$(state | cut -d' ' -f1)" = minimized ] || fail "the minimize button had not minimized the window after 3 s"
echo "ok: minimized by the skin's button"
bounded 10 "mapping the window again" xdotool windowmap "$window" 2>/dev/null || true
bounded 10 "activating the window" xdotool windowactivate "$window" 2>/dev/null || true
for _ in $(seq 30); do [ "$(state | cut -d' ' -f1)" = normal ] && break; sleep 0.1; done
[ "$(state | cut -d' ' -f1)" = normal ] || fail "the window was not restored 3 s after mapping it"
sleep 0.5

pointer mousemove $close_x $buttons_y click 1
wait_for_exit
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
echo "ok: closed by the skin's button"

# A double-click on the orb: the first click opens the window menu, the second closes the
# window, as a double-click on a window's icon does.
start_program "$program"
window=$(wait_for_window)
sleep 0.5
read -r shown left top _ _ < <(state)
pointer mousemove $((left + 15)) $((top + 13))
sleep 0.3
pointer click --repeat 2 --delay 150 1
wait_for_exit
[ "$exit_status" = 0 ] || fail "the double-click on the orb: exit status $exit_status"
echo "ok: a double-click on the orb closed the window"
echo "PASS"
