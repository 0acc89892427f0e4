#!/usr/bin/env bash
# The Windows program's first mapped frame under wine is already skinned: undecorated,
# 337 x 416, with the navy title capsule, the white caption area and the lavender
# background where the skin puts them. Until the first paint lands the screen may still
# be black, but it must never show the unskinned window's grey.
#
#   first_frame_test.sh ZAHLAWIYA.EXE WINDOW_TEXTS.EXE
#
# Run by with_x_display --host: DISPLAY and a fresh WINEPREFIX are set, openbox runs.
set -euo pipefail
program=$1
source "$(dirname "$0")/wine_session.sh"

pixel_of() { bounded 20 "reading a pixel" convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]\n" info:; }
is_navy() { (( $3 > $1 + 40 && $1 < 90 && $3 > 80 && $3 < 180 )); }
is_white() { (( $1 > 245 && $2 > 245 && $3 > 245 )); }
is_lavender() { (( $1 > 200 && $3 > 235 && $3 > $1 + 10 )); }
is_grey() { (( $1 > 200 && $3 - $1 < 6 && $1 - $3 < 6 )); }

shot=$(mktemp --suffix=.png)
start_program "$program"
trap 'kill $pid 2>/dev/null || true; rm -f "$shot"' EXIT
window=$(wait_for_window)
bounded 20 "taking a screenshot" import -window root "$shot"

eval "$(bounded 10 "reading the window's geometry" xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH x $HEIGHT" = "337 x 416" ] || fail "first mapped at $WIDTH x $HEIGHT"
extents=$(bounded 10 "reading the frame extents" xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null || true)
[[ -z "$extents" || "$extents" == *"not found"* || "$extents" == *"= 0, 0, 0, 0" ]] ||
    fail "the window manager framed the window: $extents"

for attempt in $(seq 40); do
    read -r cr cg cb < <(pixel_of "$shot" $((X + 40)) $((Y + 10)))    # title capsule
    read -r wr wg wb < <(pixel_of "$shot" $((X + 60)) $((Y + 10)))    # caption area
    read -r br bg bb < <(pixel_of "$shot" $((X + 20)) $((Y + 60)))    # client background
    is_grey "$br" "$bg" "$bb" && fail "shown unskinned: background $br,$bg,$bb"
    if is_navy "$cr" "$cg" "$cb" && is_white "$wr" "$wg" "$wb" && is_lavender "$br" "$bg" "$bb"; then
        echo "skinned from screenshot $attempt: capsule $cr,$cg,$cb caption $wr,$wg,$wb background $br,$bg,$bb"
        echo "PASS"
        exit 0
    fi
    sleep 0.05
    bounded 20 "taking a screenshot" import -window root "$shot"
done
fail "not skinned: capsule $cr,$cg,$cb caption $wr,$wg,$wb background $br,$bg,$bb"
