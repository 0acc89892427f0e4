#!/usr/bin/env bash
# The real program's first mapped frame is already skinned: undecorated, 337 x 416 and
# centred, with the navy title capsule, the white caption area and the lavender background
# where the skin puts them. Until the first paint lands the screen may still be black, but
# it must never show the unskinned window's grey.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/skin_window_manager.sh"

start_x_server
start_window_manager
start_program "$program"
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^الحاسبة الزهلوفية\$" | head -n1)
[ -n "$window" ] || fail "no visible window titled 'الحاسبة الزهلوفية' after 30 s"
shot=$(mktemp --suffix=.png)
screenshot "$shot"

read -r width height < <(timeout 10 xwininfo -id "$window" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
[ "$width x $height" = "337 x 416" ] || fail "first mapped at $width x $height"
extents=$(bounded 10 "reading the frame extents" xprop -id "$window" _NET_FRAME_EXTENTS)
[[ "$extents" == *"= 0, 0, 0, 0" ]] || fail "the window manager framed the window: $extents"
read -r x y < <(window_origin "$window")
(( x >= 342 && x <= 344 && y >= 175 && y <= 177 )) || fail "not centred: at $x,$y"

is_navy() { (( $3 > $1 + 40 && $1 < 90 && $3 > 80 && $3 < 180 )); }
is_white() { (( $1 > 245 && $2 > 245 && $3 > 245 )); }
is_lavender() { (( $1 > 200 && $3 > 235 && $3 > $1 + 10 )); }
is_grey() { (( $1 > 200 && $3 - $1 < 6 && $1 - $3 < 6 )); }

for attempt in $(seq 40); do
    read -r cr cg cb < <(pixel_of "$shot" $((x + 40)) $((y + 10)))    # title capsule
    read -r wr wg wb < <(pixel_of "$shot" $((x + 60)) $((y + 10)))    # caption area
    read -r br bg bb < <(pixel_of "$shot" $((x + 20)) $((y + 60)))    # client background
    if is_grey "$br" "$bg" "$bb"; then
        cp "$shot" "${E2E_SCREENSHOT_DIR:-/tmp}/skin_first_frame_unskinned.png"
        fail "shown unskinned: background $br,$bg,$bb"
    fi
    if is_navy "$cr" "$cg" "$cb" && is_white "$wr" "$wg" "$wb" && is_lavender "$br" "$bg" "$bb"; then
        echo "skinned from screenshot $attempt: capsule $cr,$cg,$cb caption $wr,$wg,$wb background $br,$bg,$bb"
        rm -f "$shot"
        echo "PASS"
        exit 0
    fi
    sleep 0.05
    screenshot "$shot"
done
cp "$shot" "${E2E_SCREENSHOT_DIR:-/tmp}/skin_first_frame_last.png"
fail "not skinned: capsule $cr,$cg,$cb caption $wr,$wg,$wb background $br,$bg,$bb"
