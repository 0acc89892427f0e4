#!/usr/bin/env bash
# The built program under a private X server, driven from the keyboard alone: Tab to the
# boxes, type, Space or Enter on a button, Alt+Space for the window menu, the keypad's
# decimal key on a decimal-comma layout; the result read back through the clipboard.
set -euo pipefail
program=$1
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/skin_window_manager.sh" # window_origin; no window manager is started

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

# The program's windows on screen: the window menu is the one popup (override-redirect),
# a report box a second framed window.
program_windows() { # prints "popup" or "framed" for each visible window of the program
    local id
    for id in $(bounded 10 "listing the program's windows" xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
        if bounded 10 "reading window $id" xwininfo -id "$id" -all 2>/dev/null | grep -q "Override Redirect State: yes"; then
            echo popup
        else
            echo framed
        fi
    done
}
count_of() { program_windows | grep -c "^$1\$" || true; }
wait_for_count() { # kind count what
    for _ in $(seq 30); do
        [ "$(count_of "$1")" -eq "$2" ] && return 0
        sleep 0.1
    done
    fail "$3"
}
# Alt+Space opens the window menu and presses or types nothing; Esc closes it again.
alt_space_then_escape() { # where
    keys alt+space
    wait_for_count popup 1 "Alt+Space on $1 opened no window menu"
    keys Escape
    wait_for_count popup 0 "Esc left the window menu open"
    [ "$(count_of framed)" -eq 1 ] || fail "Alt+Space on $1 ran a command (a report is open)"
}

# The focus starts on Command1, where a press would report the missing numbers.
alt_space_then_escape "the add button"

# The menu's Move, chosen from the keyboard: with no window manager to move it, the window
# follows the pointer until the next click, which presses nothing (the pointer stays over
# the add button, which would report the missing numbers).
read -r x0 y0 < <(window_origin "$window")
bounded 10 "moving the pointer over the add button" xdotool mousemove --sync $((x0 + 230)) $((y0 + 115))
keys alt+space
wait_for_count popup 1 "Alt+Space opened no window menu"
keys Return # Move is highlighted
wait_for_count popup 0 "Enter left the window menu open"
for step in 1 2 3 4; do
    bounded 10 "moving the pointer, step $step" xdotool mousemove --sync $((x0 + 230 + 10 * step)) $((y0 + 115 + 5 * step))
    sleep 0.05
done
sleep 0.2
bounded 10 "clicking to end the move" xdotool click 1
read -r x1 y1 < <(window_origin "$window")
[ "$((x1 - x0)),$((y1 - y0))" = "40,20" ] || fail "Move followed the pointer's 40,20 from $x0,$y0 to $x1,$y1"
[ "$(count_of framed)" -eq 1 ] || fail "the click that ends the move ran a command"
focus_window "$window"

# Text1 is three stops on.
keys Tab Tab Tab
typed "12"
alt_space_then_escape "a text box"
got=$(result_text)
[ "$got" = "12" ] || fail "Alt+Space in Text1 changed its text to '$got'"
keys Tab
typed "٣" # an Arabic-Indic three, typed as the key's text
keys Tab space # Command4: divide
keys Tab       # Text3
got=$(result_text)
[ "$got" = "4" ] || fail "12 ÷ ٣ gave '$got'"

# Division by zero, pressed with Enter: reported, the program goes on and Text3 keeps
# its text.
keys shift+Tab shift+Tab # Text2
keys ctrl+a
typed "0"
keys Tab Return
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

# A German layout with Num Lock on puts a comma on the keypad's decimal key; in the box it
# types the point the conversion reads: 12 / 1.5. (With Num Lock on, the keys xdotool
# knows as KP_End, KP_Delete and KP_Begin type 1, the decimal key and 5.)
bounded 10 "switching to the German layout" setxkbmap de
keys Num_Lock
keys shift+Tab shift+Tab # Text2
keys ctrl+a KP_End KP_Delete KP_Begin
keys Tab Return # divide
keys Tab
got=$(result_text)
[ "$got" = "8" ] || fail "12 / 1,5 typed on the keypad gave '$got'"
# The main keyboard's comma is still typed as a comma, which the conversion rejects.
keys shift+Tab shift+Tab
keys ctrl+a 1 comma 5
keys Tab Return
wait_for_count framed 2 "no report on a comma from the main keyboard"
keys Return
wait_for_count framed 1 "the report on the comma is still open"
keys Num_Lock
bounded 10 "switching back to the US layout" setxkbmap us
focus_window "$window"

# Clear with Space, then exit with Enter: Command5 and Command6 follow Text3.
keys Tab
keys Tab space
keys Tab Return
wait_for_program_end
[ "$program_exit" = "0" ] || fail "exit ended the program with status $program_exit"
echo "PASS"
