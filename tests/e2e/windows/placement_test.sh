#!/usr/bin/env bash
# The Windows program on a screen smaller than its window (200 % on 1280 x 800): its
# top-left corner, and so its title bar, is on the screen.
#
#   placement_test.sh ZAHLAWIYA.EXE WINDOW_TEXTS.EXE
#
# Run by with_x_display --host --dpi 192 with X_SCREEN=1280x800x24.
set -euo pipefail
program=$1 probe=$2
source "$(dirname "$0")/wine_session.sh"

start_program "$program"
wait_for_window >/dev/null
sleep 0.5
read -r shown left top right bottom < <(bounded 20 "reading the window's state" wine "$probe" window | tr -d '\r')
[ "$shown" = normal ] || fail "shown $shown"
(( bottom - top > 800 )) || fail "the window is $((bottom - top)) high: not taller than the screen, so this shows nothing"
(( top >= 0 && left >= 0 )) || fail "the window's top-left corner is at $left,$top, off the 1280x800 screen"
(( right <= 1280 )) || fail "the window reaches x $right, past the screen's right edge"
echo "ok: at 192 dpi the window is at $left,$top-$right,$bottom"
close_program() { bounded 10 "closing the window" xdotool key --clearmodifiers alt+F4 >/dev/null 2>&1 || true; }
close_program
wait_for_exit
echo "PASS"
