#!/usr/bin/env bash
# The program started short of what it needs, on a private X server: with its address
# space limited, it shows its window or ends within seconds with status 1 and one line
# saying why (never an abort, never a wait without end); with no font at all it says so
# once and runs; with standard error a pipe nobody reads, it runs.
# Usage: scarce_resources_test.sh PROGRAM
# Exits 77 (skipped) for a sanitizer build, which cannot run with its address space limited.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x_session.sh"
skip_if_address_sanitized "$program"

make_test_folder scarce_resources
folder=$test_folder
title="الحاسبة الزهلوفية"
# A session bus that is not there: without one the program's toolkit would start a bus
# for each run, which outlives the test.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/no-bus"
export XDG_RUNTIME_DIR="$folder/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_x_server

# Waits up to 20 s for the program to show its window ("window") or to end ("ended").
window_or_end() {
    for _ in $(seq 200); do
        if [ -n "$(timeout 5 xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" ]; then
            echo window
            return
        fi
        program_is_running || { echo ended; return; }
        sleep 0.1
    done
    echo neither
}

# From a limit too low to load the libraries' start to one that leaves room to spare.
# (Around 93 MB the toolkit itself once waited without end inside its start.) Then, more
# coarsely, the limits where the fonts' configuration is read on a thread of its own,
# whose stack and heap take some 136 MB more of the address space.
windows=0
refusals=0
for limit in $(seq 84000 3000 144000) $(seq 160000 16000 336000); do
    (ulimit -v "$limit" && exec "$program") 2>"$folder/err" &
    program_pid=$!
    outcome=$(window_or_end)
    echo "$limit kB: $outcome"
    case $outcome in
    window)
        windows=$((windows + 1))
        stop_process "$program_pid"
        program_pid=""
        ;;
    ended)
        wait_for_program_end
        errors=$(cat "$folder/err")
        # The dynamic loader's own refusal, before any code of ours, is the one other end.
        if ! { [ "$program_exit" = 1 ] && [[ $errors =~ ^zahlawiya:\ (not\ enough\ memory\ to\ start|cannot\ start\ a\ thread:\ .+)$ ]]; } \
            && ! { [ "$program_exit" = 127 ] && [[ $errors == *"error while loading shared libraries"* ]]; }; then
            fail "limited to $limit kB the program ended with status $program_exit saying '$errors'"
        fi
        refusals=$((refusals + 1))
        ;;
    *)
        fail "limited to $limit kB the program neither showed its window nor ended in 20 s"
        ;;
    esac
done
# Both ends of the range must have been reached, or the range tells nothing.
[ "$windows" -gt 0 ] || fail "no limit up to 144000 kB let the program show its window"
[ "$refusals" -gt 0 ] || fail "even 84000 kB let the program show its window"

# No font at all: fontconfig reads an empty configuration and keeps its cache here.
mkdir "$folder/cache"
cat >"$folder/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$folder/cache</cachedir></fontconfig>
EOF
FONTCONFIG_FILE="$folder/fonts.conf" XDG_CACHE_HOME="$folder/cache" "$program" 2>"$folder/err" &
program_pid=$!
window=$(wait_for_window "$title")
sleep 1
program_is_running || fail "with no fonts the program ended"
warnings=$(grep -c "no fonts found" "$folder/err" || true)
[ "$warnings" = 1 ] || fail "with no fonts the program warned $warnings times, not once: $(cat "$folder/err")"
stop_process "$program_pid"
program_pid=""

# Standard error a pipe whose reader has gone, with SIGPIPE as a shell leaves it; the
# toolkit's debug messages, turned on, are written there at once.
QT_LOGGING_RULES="qt.qpa.*=true" python3 -c '
import os, signal, sys
read_end, write_end = os.pipe()
os.close(read_end)
os.dup2(write_end, 2)
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$program" &
program_pid=$!
window=$(wait_for_window "$title")
sleep 1
program_is_running || { wait_for_program_end; fail "with standard error a closed pipe the program ended with status $program_exit"; }
echo "PASS ($windows limits showed the window, $refusals refused to start)"
