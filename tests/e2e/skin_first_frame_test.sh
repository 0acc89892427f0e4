#!/usr/bin/env bash
# The real program's first mapped frame is already skinned: undecorated, 337 x 416 and
# centred, with the navy title capsule, the white caption area and the lavender background
# where the skin puts them. Until the first paint lands the screen may still be black, but
# it must never show the unskinned window's grey; and the first screen that shows the skin
# shows the whole window at once: the invocation, the boxes, the buttons and the footer
# are drawn in it, with no black left anywhere in the client area.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/skin_window_manager.sh"

start_x_server
start_window_manager

# A screenshot can come tens of milliseconds after the map, when a control painted late is
# already there; so from before the start the screen where the window will be is read
# without pause, and the first reading that shows the skin is kept.
first=$(mktemp --suffix=.ppm) ready=$(mktemp -u) origin_file=$(mktemp)
python3 - "$first" "$ready" >"$origin_file" <<'PY' &
import ctypes, sys, time
# Polls the screen where the window is centred until it first shows the skin, and writes
# that screen as a PPM; prints the region's top-left corner. Usage: - OUT.ppm READY_FILE
out, ready = sys.argv[1], sys.argv[2]
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]

x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage = None  # a macro; the image's own destroy function is not needed here
x11.XFree.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
root = x11.XDefaultRootWindow(display)
rx, ry, rw, rh = 330, 160, 370, 450
open(ready, "w").close()
deadline = time.monotonic() + 30
while time.monotonic() < deadline:
    image = x11.XGetImage(display, root, rx, ry, rw, rh, 0xFFFFFFFF, 2).contents
    stride = image.bytes_per_line
    raw = ctypes.string_at(image.data, stride * rh)
    def rgb(x, y):
        i = (y - ry) * stride + (x - rx) * 4
        return raw[i + 2], raw[i + 1], raw[i]
    def skinned(wx, wy):
        cr, cg, cb = rgb(wx + 40, wy + 10)
        wr, wg, wb = rgb(wx + 60, wy + 10)
        br, bg, bb = rgb(wx + 20, wy + 60)
        return (cb > cr + 40 and cr < 90 and 80 < cb < 180 and min(wr, wg, wb) > 245
                and br > 200 and bb > 235 and bb > br + 10)
    if any(skinned(wx, wy) for wx in (342, 343, 344) for wy in (175, 176, 177)):
        with open(out, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (rw, rh))
            for y in range(rh):
                row = raw[y * stride:y * stride + rw * 4]
                f.write(bytes(b for p in range(rw) for b in (row[4 * p + 2], row[4 * p + 1], row[4 * p])))
        print(rx, ry)
        sys.exit(0)
    x11.XFree(ctypes.cast(image.data, ctypes.c_void_p))
    time.sleep(0.001)
sys.exit("the screen never showed the skinned window")
PY
watcher=$!
for _ in $(seq 200); do [ -e "$ready" ] && break; sleep 0.05; done
[ -e "$ready" ] || fail "the screen watcher did not start"
start_program "$program"
# Looked for without pause rather than with --sync, which polls twice a second: the first
# screenshot should come as close to the map as it can, so that a control painted late is
# seen missing from it.
window=
for _ in $(seq 1500); do
    window=$(xdotool search --onlyvisible --name "^الحاسبة الزهلوفية\$" 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    sleep 0.02
done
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

# How many pixels of a box of the window meet an -fx test, in an image holding the window
# at OX,OY. usage: count_in IMAGE OX OY X Y W H TEST
count_in() {
    timeout 20 convert "$1" -crop "$6x$7+$(($2 + $4))+$(($3 + $5))" +repage -fx "$8" \
        -format "%[fx:round(mean*w*h)]" info:
}
ink='(b > r + 0.2 && r < 0.45) ? 1 : 0'          # the skin's navy: label text, faces, borders
light='(r > 0.9 && g > 0.9 && b > 0.9) ? 1 : 0'  # white fields, lavender ground, captions
black='(r < 0.04 && g < 0.04 && b < 0.04) ? 1 : 0'
# Every control the first frame must already hold: "name X Y W H test at-least".
controls=(
    "invocation 107 45 137 33 ink 100"
    "invocation-ground 107 45 137 33 light 2000"
    "first-box-field 59 125 89 25 light 1500"
    "first-box-border 59 125 1 25 ink 20"
    "add-button-face 195 101 89 33 ink 1500"
    "add-button-caption 195 101 89 33 light 5"
    "exit-button-face 59 325 89 33 ink 1500"
    "footer 147 373 185 17 ink 40"
    "address 19 373 121 17 ink 40"
)
# usage: whole_frame IMAGE OX OY
whole_frame() {
    local name bx by bw bh test least n
    for control in "${controls[@]}"; do
        read -r name bx by bw bh test least <<<"$control"
        n=$(count_in "$1" "$2" "$3" "$bx" "$by" "$bw" "$bh" "${!test}")
        (( n >= least )) || { echo "$name: $n pixels ($test), expected at least $least"; return 1; }
    done
    n=$(count_in "$1" "$2" "$3" 3 29 331 366 "$black")
    (( n == 0 )) || { echo "$n black pixels in the client area"; return 1; }
}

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
        # The first frame the screen showed with the skin, as the watcher caught it.
        wait "$watcher" || fail "the screen watcher never saw the skinned window"
        read -r rx ry <"$origin_file"
        if ! missing=$(whole_frame "$first" $((x - rx)) $((y - ry))); then
            convert "$first" "${E2E_SCREENSHOT_DIR:-/tmp}/skin_first_frame_partial.png"
            fail "the first skinned frame is incomplete: $missing"
        fi
        if ! missing=$(whole_frame "$shot" "$x" "$y"); then
            cp "$shot" "${E2E_SCREENSHOT_DIR:-/tmp}/skin_first_frame_partial.png"
            fail "the skinned window is incomplete: $missing"
        fi
        rm -f "$shot" "$first" "$ready" "$origin_file"
        echo "PASS"
        exit 0
    fi
    sleep 0.05
    screenshot "$shot"
done
cp "$shot" "${E2E_SCREENSHOT_DIR:-/tmp}/skin_first_frame_last.png"
fail "not skinned: capsule $cr,$cg,$cb caption $wr,$wg,$wb background $br,$bg,$bb"
