#!/usr/bin/env bash
# A paste that cannot fit in memory is reported and not made: the program started under
# `ulimit -v 400000`, "5" typed into the first box and selected, 50 MB of digits pasted
# over it. A report must show, the program go on, and the box still hold its "5".
# Usage: out_of_memory_paste_test.sh PROGRAM
# Exits 77 (skipped) for a sanitizer build, which cannot run with its address space limited.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x_session.sh"
skip_if_address_sanitized "$program"

make_test_folder out_of_memory_paste
folder=$test_folder
export DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/no-bus" # no bus to start per run
export XDG_RUNTIME_DIR="$folder/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_x_server
head -c 50000000 /dev/zero | tr '\0' '1' >"$folder/digits"
# The limit holds for everything started from here on; the helpers need far less.
ulimit -v 400000
start_program "$program"
window=$(wait_for_window "الحاسبة الزهلوفية")
focus_window "$window"
keys() { bounded 20 "pressing $*" xdotool key --delay 40 "$@"; }
windows() { timeout 5 xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }

bounded 20 "putting 50 MB on the clipboard" xclip -selection clipboard -i "$folder/digits" \
    >/dev/null 2>&1
keys Tab Tab Tab 5 ctrl+a ctrl+v
shown=no
for _ in $(seq 200); do
    program_is_running || fail "the program ended when 50 MB were pasted short of memory"
    [ "$(windows)" = 2 ] && { shown=yes; break; }
    sleep 0.1
done
[ "$shown" = yes ] || fail "no report 20 s after 50 MB were pasted short of memory"
keys Return
for _ in $(seq 50); do [ "$(windows)" = 1 ] && break; sleep 0.1; done
program_is_running || fail "the program ended after its report"

set_clipboard ""
keys ctrl+a ctrl+c
wait_until_idle "$program_pid" "copying the box"
held=$(bounded 20 "reading the clipboard" xclip -o -selection clipboard </dev/null)
[ "$held" = 5 ] || fail "the first box holds '${held:0:20}' ($(printf %s "$held" | wc -c) bytes), not its 5"
echo "PASS"
