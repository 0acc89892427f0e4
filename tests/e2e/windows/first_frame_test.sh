#!/usr/bin/env bash
# The Windows program's first mapped frame under wine is the finished window: undecorated,
# 337 x 416, and the first screenshot taken once it is seen on the screen (no later one)
# shows every part of it in the skin's look. Frame: the navy title capsule, the white
# caption area, the lavender ground. Controls: the invocation and the boxes' captions
# inked, each box's white field inside its navy border, the buttons navy pills with cream
# captions, the two footer lines. No part may be black (not yet painted) or the grey of
# the unskinned window.
#
#   first_frame_test.sh ZAHLAWIYA.EXE WINDOW_TEXTS.EXE
#
# Run by with_x_display --host: DISPLAY and a fresh WINEPREFIX are set, openbox runs.
set -euo pipefail
program=$1
source "$(dirname "$0")/wine_session.sh"

shot=$(mktemp --suffix=.png)
start_program "$program"
trap 'kill $pid 2>/dev/null || true; rm -f "$shot"' EXIT
# Asked for as often as the X server answers, so the screenshot follows the map closely.
deadline=$((SECONDS + 20)) window=""
while [ -z "$window" ] && [ $SECONDS -lt $deadline ]; do
    window=$(timeout 5 xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
done
[ -n "$window" ] || fail "no window titled $title within 20 s"
bounded 20 "taking the first screenshot" import -window root "$shot"

eval "$(bounded 10 "reading the window's geometry" xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH x $HEIGHT" = "337 x 416" ] || fail "first mapped at $WIDTH x $HEIGHT"
extents=$(bounded 10 "reading the frame extents" xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null || true)
[[ -z "$extents" || "$extents" == *"not found"* || "$extents" == *"= 0, 0, 0, 0" ]] ||
    fail "the window manager framed the window: $extents"

# The window's pixels as "x y r g b" lines, 0 to 255, read once.
pixels=$(bounded 20 "reading the screenshot" convert "$shot" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage \
    -depth 8 txt:- | sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p')
[ -n "$pixels" ] || fail "could not read the screenshot"

# check NAME LEFT TOP RIGHT BOTTOM LOOK: the part (window pixels, right and bottom
# exclusive) has no black and no grey pixel and the look, one of:
#   ground   lavender with ink: a caption on the skin's ground
#   box      a white field inside a navy border, the field's middle white
#   button   a navy pill with a cream caption
#   capsule  navy; caption: white; field: lavender
failures=()
check() {
    local verdict
    verdict=$(awk -v l="$2" -v t="$3" -v r="$4" -v b="$5" -v look="$6" '
        $1 >= l && $1 < r && $2 >= t && $2 < b {
            n++; R = $3; G = $4; B = $5
            if (R < 24 && G < 24 && B < 24) black++
            if (R > 150 && R < 235 && R - B < 6 && B - R < 6 && G - R < 6 && R - G < 6) grey++
            if (R > 245 && G > 245 && B > 245) white++
            if (B > R + 40 && R < 90 && B > 60) navy++
            if (R > 200 && B > 235 && B > R + 10) lavender++
            if (R > 230 && G > 220 && B > 190 && R > B + 10) cream++
            if (R + G + B < 300) ink++
        }
        END {
            if (!n) { print "outside the window"; exit }
            if (black) { print black " black pixels"; exit }
            if (grey > n / 4) { print "grey (unskinned)"; exit }
            if (look == "ground" && !(lavender > n / 2 && ink > 0)) { print "no caption on the ground"; exit }
            if (look == "box" && !(white > n / 2 && navy > 0)) { print "no white field in a navy border"; exit }
            if (look == "button" && !(navy > n / 2 && cream > 0)) { print "no navy pill with a caption"; exit }
            if (look == "capsule" && navy < n / 2) { print "not navy"; exit }
            if (look == "caption" && white < n / 2) { print "not white"; exit }
            if (look == "field" && lavender < n / 2) { print "not lavender"; exit }
            print "ok"
        }' <<<"$pixels")
    [ "$verdict" = ok ] || failures+=("$1 ($2,$3)-($4,$5): $verdict")
}

# Window pixels at 96 dpi: the frame's left and top margins are 3 and 29; each control at
# its design place (twips / 15) from there.
check "title capsule" 30 4 50 20 capsule
check "caption area" 60 8 100 14 caption
check "ground" 12 40 40 90 field
check "invocation" 107 45 244 78 ground
check "caption of Text1" 83 101 132 118 ground
check "caption of Text2" 75 165 132 182 ground
check "caption of Text3" 91 253 124 270 ground
check "Text1" 59 125 148 150 box
check "Text2" 59 189 148 214 box
check "Text3" 59 277 148 302 box
check "Command1" 199 105 280 130 button
check "Command2" 199 161 280 186 button
check "Command3" 199 217 280 242 button
check "Command4" 199 273 280 298 button
check "Command5" 199 329 280 354 button
check "Command6" 63 329 144 354 button
check "footer, left" 19 373 140 390 ground
check "footer, right" 147 373 332 390 ground

if [ ${#failures[@]} -gt 0 ]; then
    printf 'first frame: %s\n' "${failures[@]}" >&2
    fail "the first mapped frame is not the finished window (${#failures[@]} parts)"
fi
echo "PASS: every part finished in the first screenshot"
