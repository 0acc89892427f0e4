#!/usr/bin/env bash
# The undo history's memory in the real program: under a private Xvfb, Ctrl+A and Ctrl+V of
# a 10 MB text into the first box, again and again, each text new; the program's resident
# memory after each paste, against what it was with the first text alone. The history's
# budget is twice the text's bytes (UTF-16), so the program should stay under what it held
# at the start plus the text and that budget.
#   bench/text_box_history.sh build/release/app/zahlawiya [PASTES] [CHARACTERS]
set -euo pipefail
program=$1 pastes=${2:-24} size=${3:-10000000}
source "$(dirname "$0")/../tests/e2e/x_session.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"; stop_everything' EXIT
export XDG_RUNTIME_DIR=$work
resident() { awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$program_pid/status"; }
peak() { awk '/^VmHWM:/ {printf "%.1f", $2 / 1024}' "/proc/$program_pid/status"; }

start_x_server
start_program "$program"
window=$(wait_for_window "الحاسبة الزهلوفية")
focus_window "$window"
bounded 10 "going to the first box" xdotool key --delay 40 Tab Tab Tab
wait_until_idle "$program_pid" "the program at start"
start=$(resident)
echo "start: $start MB"
for i in $(seq "$pastes"); do
    python3 -c "import sys; sys.stdout.write(chr(ord('a') + $i % 26) * $size)" >"$work/text"
    timeout 60 xclip -selection clipboard -i "$work/text" >/dev/null 2>&1 || fail "xclip did not take the text"
    bounded 30 "select all and paste $i" xdotool key --delay 40 ctrl+a ctrl+v
    sleep 0.5
    wait_until_idle "$program_pid" "paste $i"
    now=$(resident)
    [ "$i" -eq 1 ] && first=$now
    echo "paste $i: $now MB"
done
text=$(echo "$size * 2 / 1000000" | bc -l)
last=$(resident)
echo "start $start MB, one text $first MB, after $pastes pastes $last MB (peak $(peak) MB, the clipboard's transfer included)"
printf 'held above the start: %.1f MB; the text (%.0f MB) and the history'"'"'s budget (%.0f MB): %.0f MB\n' \
    "$(echo "$last - $start" | bc -l)" "$text" "$(echo "2 * $text" | bc -l)" "$(echo "3 * $text" | bc -l)"
