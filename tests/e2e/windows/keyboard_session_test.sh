#!/usr/bin/env bash
# The Windows program under wine, driven by the keyboard alone as a user would: Tab and
# Shift+Tab by tab index, Arabic-Indic digits, Enter on each operation's button, the
# keypad's decimal key, division by zero reported in a second window and the program
# going on with what was typed, clear, and the exit button ending it with status 0.
#
#   keyboard_session_test.sh ZAHLAWIYA.EXE WINDOW_TEXTS.EXE
#
# Run by with_x_display --host: DISPLAY and a fresh WINEPREFIX are set, openbox runs.
# Only the texts are checked here; how the boxes lay them out, the box window's own tests
# check (tests/platform/win32/text_box_window_test.cpp).
set -euo pipefail
program=$1 probe=$2
source "$(dirname "$0")/wine_session.sh"

start_program "$program"
window=$(wait_for_window)
focus_window "$window"
sleep 0.5

boxes() { bounded 20 "reading the boxes" wine "$probe" boxes | tr -d '\r' | paste -sd '|'; }
report() { bounded 20 "looking for the report" wine "$probe" report 2>/dev/null | tr -d '\r' | paste -sd '|' || true; }
keys() { bounded 20 "pressing $*" xdotool key --delay 60 "$@"; sleep 0.3; }
typed() { bounded 20 "typing $1" xdotool type --delay 80 "$1"; }
expect_boxes() {
    local got
    for _ in $(seq 20); do
        got=$(boxes)
        [ "$got" = "$1" ] && { echo "ok: $2 ($got)"; return 0; }
        sleep 0.1
    done
    fail "$2: boxes hold '$got', expected '$1'"
}

# The focus starts on the add button; the first box is three tab stops on.
keys Tab Tab Tab
typed "١٢"
keys Tab
typed "3"
sleep 0.3
expect_boxes "١٢|3|" "the two numbers typed"

# Back to the add button, four stops back; then each operation by Enter on its button.
keys shift+Tab shift+Tab shift+Tab shift+Tab Return
expect_boxes "١٢|3|15" "add"
keys Tab Return
expect_boxes "١٢|3|9" "subtract"
keys Tab Return
expect_boxes "١٢|3|36" "multiply"
# The divide button comes after the second box.
keys Tab Tab Tab Return
expect_boxes "١٢|3|4" "divide"

# Division by zero: the report opens in a window of its own and the boxes keep their text.
keys shift+Tab
typed "0"
keys Tab Return
for _ in $(seq 30); do r=$(report); [ -n "$r" ] && break; sleep 0.1; done
[ "$r" = "الحاسبة الزهلوفية|لا يمكن القسمة على صفر." ] || fail "no report on division by zero within 3 s: '$r'"
echo "ok: division by zero reported ($r)"
keys Return
for _ in $(seq 30); do [ -z "$(report)" ] && break; sleep 0.1; done
[ -z "$(report)" ] || fail "the report was still open 3 s after its button"
expect_boxes "١٢|0|4" "the program goes on"

# The focus is back on the divide button. The keypad's decimal key types a point. (Under
# wine the key's character follows the X keymap, a point here, so this shows the key
# reaches the box as one point; that another layout's comma is replaced is the form's own
# doing, which the form tests cover as far as wine lets them.)
bounded 10 "pressing Num_Lock" xdotool key Num_Lock 2>/dev/null || true
keys shift+Tab shift+Tab
typed "1"
keys KP_Decimal
typed "5"
sleep 0.3
keys Tab
typed "2"
keys Tab Return
expect_boxes "1.5|2|0.75" "the keypad's decimal point, divide"

# Clear (past the result box), then exit: status 0.
keys Tab Tab Return
expect_boxes "||" "clear"
keys Tab Return
wait_for_exit
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
echo "PASS"
