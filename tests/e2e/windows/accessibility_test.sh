#!/usr/bin/env bash
# The Windows program under wine as a screen reader sees it, from a process of its own:
# every part named with its role (the skin's title-bar buttons and orb as push buttons, the
# maximize one unavailable, the operation buttons, the labels as static text), add pressed
# by its default action computing the numbers typed, and the skin's close button, pressed
# the same way, ending the program with status 0.
#
#   accessibility_test.sh ZAHLAWIYA.EXE WINDOW_TEXTS.EXE ACCESSIBLE_PARTS.EXE
#
# Run by with_x_display --host: DISPLAY and a fresh WINEPREFIX are set, openbox runs.
set -euo pipefail
program=$1 probe=$2 reader=$3
source "$(dirname "$0")/wine_session.sh"

parts() { bounded 30 "reading the window's parts" wine "$reader" list | tr -d '\r'; }
press() { bounded 30 "pressing $1" wine "$reader" press "$1"; }
boxes() { bounded 20 "reading the boxes" wine "$probe" boxes | tr -d '\r' | paste -sd '|'; }

start_program "$program"
window=$(wait_for_window)
bounded 10 "activating the window" xdotool windowactivate --sync "$window" >/dev/null 2>&1 ||
    bounded 10 "focusing the window" xdotool windowfocus "$window"
sleep 0.5

seen=$(parts)
tab=$'\t'
expected=(
    "client${tab}الحاسبة الزهلوفية${tab}available"
    "push button${tab}قائمة النافذة${tab}available"
    "push button${tab}تصغير${tab}available"
    "push button${tab}تكبير${tab}unavailable"
    "push button${tab}إغلاق${tab}available"
)
for name in جمع طرح ضرب قسمة مسح خروج; do expected+=("push button${tab}${name}${tab}available"); done
for name in "بسم الله الرحمن الرحيم" "العدد الأول" "العدد الثاني" "النتيجة"; do
    expected+=("static text${tab}${name}${tab}available")
done
for line in "${expected[@]}"; do
    [ "$(grep -cxF "$line" <<<"$seen")" = 1 ] || fail "not one part '$line' among:"$'\n'"$seen"
    echo "ok: $line"
done

# The focus starts on add; the first box is three tab stops on.
bounded 20 "typing the numbers" xdotool key --delay 60 Tab Tab Tab type --delay 80 "12"
bounded 20 "typing the numbers" xdotool key --delay 60 Tab type --delay 80 "3"
press جمع
for _ in $(seq 30); do [ "$(boxes)" = "12|3|15" ] && break; sleep 0.1; done
[ "$(boxes)" = "12|3|15" ] || fail "add pressed by its default action: boxes hold '$(boxes)'"
echo "ok: add pressed by its default action gave 15"

press إغلاق
wait_for_exit 10
[ "$exit_status" = 0 ] || fail "the close button ended the program with status $exit_status"
echo "PASS"
