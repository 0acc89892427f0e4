#!/usr/bin/env bash
# A command that runs out of memory is reported like any other run-time error and the
# program goes on with what was typed: 50 MB of digits pasted into the first box, the
# program's address space then limited to less than a copy of that text needs, and add
# pressed. A report must show, the program go on, and the first box, copied once the limit
# is lifted, give back every digit.
# Usage: out_of_memory_command_test.sh PROGRAM
# Exits 77 (skipped) for a sanitizer build, which cannot run with its address space limited.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x_session.sh"
skip_if_address_sanitized "$program"

make_test_folder out_of_memory_command
folder=$test_folder
title="الحاسبة الزهلوفية"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/no-bus" # no bus to start per run
export XDG_RUNTIME_DIR="$folder/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_x_server
start_program "$program"
window=$(wait_for_window "$title")
focus_window "$window"
keys() { bounded 20 "pressing $*" xdotool key --delay 40 "$@"; }

# The focus starts on the add button; three Tabs reach the first box, one more the second.
head -c 50000000 /dev/zero | tr '\0' '1' >"$folder/digits"
bounded 20 "putting 50 MB on the clipboard" xclip -selection clipboard -i "$folder/digits" \
    >/dev/null 2>&1
keys Tab Tab Tab ctrl+v
wait_until_idle "$program_pid" "pasting 50 MB"
keys Tab 1

# Room for a report box, not for a second copy of the text (100 MB in UTF-16).
used_kb=$(awk '/^VmSize:/ {print $2}' "/proc/$program_pid/status")
bounded 10 "limiting the address space" prlimit --pid "$program_pid" --as=$(((used_kb + 40000) * 1024)):unlimited

# Add, pressed from the second box by Shift+Tab four times: a report box must show (the
# program's one other window), and Enter closes it, leaving the focus on the add button.
keys shift+Tab shift+Tab shift+Tab shift+Tab space
report_shown=no
for _ in $(seq 100); do
    program_is_running || fail "the program ended when add was pressed short of memory"
    if [ "$(timeout 5 xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)" = 2 ]; then
        report_shown=yes
        break
    fi
    sleep 0.1
done
[ "$report_shown" = yes ] || fail "no report 10 s after add was pressed short of memory"
keys Return
for _ in $(seq 50); do
    [ "$(timeout 5 xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)" = 1 ] && break
    sleep 0.1
done
program_is_running || fail "the program ended after its report"

# With the limit lifted, the first box gives back all that was pasted.
bounded 10 "lifting the limit" prlimit --pid "$program_pid" --as=unlimited:unlimited
focus_window "$window"
set_clipboard ""
keys Tab Tab Tab ctrl+a ctrl+c
wait_until_idle "$program_pid" "copying 50 MB"
bounded 60 "reading the clipboard" xclip -o -selection clipboard >"$folder/copied" </dev/null
cmp -s "$folder/digits" "$folder/copied" \
    || fail "the first box gave back $(wc -c <"$folder/copied") bytes, not the 50000000 digits pasted"
program_is_running || fail "the program ended after the copy"
echo "PASS"
