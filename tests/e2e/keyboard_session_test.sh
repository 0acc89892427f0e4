#!/usr/bin/env bash
# The built program under a private X server, driven from the keyboard alone: Tab to the
# boxes, type, Space on a button; the result read back through the clipboard.
set -euo pipefail
program=$1
source "$(dirname "$0")/x_session.sh"

title="الحاسبة الزهلوفية"
start_x_server
bounded 10 "adding ٣ to the keymap" python3 "$(dirname "$0")/add_keysym.py" "٣"
start_program "$program"
window=$(wait_for_window "$title")
focus_window "$window"
sleep 0.3

keys() { bounded 20 "pressing $*" xdotool key --delay 40 "$@"; sleep 0.2; }
typed() { bounded 20 "typing $1" xdotool type --delay 40 "$1"; sleep 0.2; }
visible_windows() { bounded 10 "listing the windows" xdotool search --onlyvisible --name "^$title\$" | wc -l; }
# Waits up to ten seconds for the count of visible windows titled as the program to pass
# the test given (e.g. "-ge 2"); prints the last count.
wait_for_windows() {
    local count
    for _ in $(seq 50); do
        count=$(visible_windows)
        [ "$count" "$@" ] && break
        sleep 0.2
    done
    echo "$count"
}
result_text() {
    # Empty the clipboard first, so that a copy that did not happen cannot pass as one.
    set_clipboard ""
    keys ctrl+a ctrl+c
    local got
    got=$(clipboard_text)
    if [ -z "$got" ]; then
        screenshot "${E2E_SCREENSHOT_DIR:-/tmp}/zahlawiya-nothing-copied.png"
        fail "the clipboard stayed empty after ctrl+a ctrl+c in Text3"
    fi
    printf '%s' "$got"
}

# The focus starts on Command1; Text1 is three stops on.
keys Tab Tab Tab
typed "12"
keys Tab
typed "٣" # an Arabic-Indic three, typed as the key's text
keys Tab space # Command4: divide
keys Tab       # Text3
got=$(result_text)
[ "$got" = "4" ] || fail "12 ÷ ٣ gave '$got'"

# Division by zero: reported, the program goes on and Text3 keeps its text.
keys shift+Tab shift+Tab # Text2
keys ctrl+a
typed "0"
keys Tab space
boxes=$(wait_for_windows -ge 2)
[ "$boxes" -ge 2 ] || fail "no error report on division by zero within 10 s"
screenshot "${E2E_SCREENSHOT_DIR:-/tmp}/zahlawiya-division-by-zero.png"
keys Return # the report's one button
program_is_running || fail "the program ended on division by zero"
boxes=$(wait_for_windows -eq 1)
[ "$boxes" -eq 1 ] || fail "the error report is still open 10 s after Return"
focus_window "$window"
keys Tab # Text3
got=$(result_text)
[ "$got" = "4" ] || fail "Text3 changed to '$got' on division by zero"

# Clear, then exit: Command5 and Command6 follow Text3.
keys Tab space
keys Tab space
wait_for_program_end
[ "$program_exit" = "0" ] || fail "exit ended the program with status $program_exit"
echo "PASS"
