#!/usr/bin/env bash
# The key sequences of box_sequences.txt typed into the built program under a private X
# server, one freshly started program each: the keys into Text1 and Text2, the command's
# button pressed, then the three boxes read back through the clipboard.
set -euo pipefail
program=$1
sequences=${2:-$(dirname "$0")/box_sequences.txt}
source "$(dirname "$0")/x_session.sh"

title="الحاسبة الزهلوفية"
start_x_server
# Every character the sequences type by its code point gets a key of its own in the map.
characters=$(grep -o 'U[0-9A-F]\{4\}' "$sequences" | sort -u | while read -r u; do printf "\\u${u#U}"; done)
bounded 10 "adding the typed characters to the keymap" python3 "$(dirname "$0")/add_keysym.py" "$characters"

keys() { [ $# -eq 0 ] || bounded 20 "pressing $*" xdotool key --delay 40 "$@"; sleep 0.2; }
trim() { local s=$1; s=${s#"${s%%[! ]*}"}; printf '%s' "${s%"${s##*[! ]}"}"; }
framed_windows() {
    local id count=0
    for id in $(bounded 10 "listing the program's windows" xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
        bounded 10 "reading window $id" xwininfo -id "$id" -all 2>/dev/null | grep -q "Override Redirect State: yes" ||
            count=$((count + 1))
    done
    echo "$count"
}
wait_for_framed() { # count
    for _ in $(seq 30); do
        [ "$(framed_windows)" -eq "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
# The focused box's text: selected and copied, over a clipboard holding a mark no box holds.
box_text() {
    set_clipboard "<unchanged>"
    keys ctrl+a ctrl+c
    local got
    got=$(clipboard_text)
    [ "$got" = "<unchanged>" ] && got=""
    printf '%s' "$got"
}
# From Text2, the command's button, by tab index; and from the button on to Text1 (the tab
# order: Command1, Command2, Command3, Text1, Text2, Command4, Text3, Command5, Command6).
declare -A to_button=([add]="shift+Tab shift+Tab shift+Tab shift+Tab" [subtract]="shift+Tab shift+Tab shift+Tab"
                      [multiply]="shift+Tab shift+Tab" [divide]="Tab" [clear]="Tab Tab Tab")
declare -A to_text1=([add]="Tab Tab Tab" [subtract]="Tab Tab" [multiply]="Tab" [divide]="Tab Tab Tab Tab Tab Tab Tab"
                     [clear]="Tab Tab Tab Tab Tab")

failures=0
count=0
while IFS='|' read -r name first second command text1 text2 text3 report; do
    name=$(trim "$name")
    [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
    count=$((count + 1))
    command=$(trim "$command")
    start_program "$program"
    window=$(wait_for_window "$title")
    focus_window "$window"
    sleep 0.3
    keys Tab Tab Tab # Text1
    # shellcheck disable=SC2046
    keys $(trim "$first")
    keys Tab
    keys $(trim "$second")
    keys ${to_button[$command]} space
    reported=no
    if [ -n "$(trim "$report")" ]; then
        wait_for_framed 2 && reported=yes
        keys Return # the report's one button
        wait_for_framed 1 || fail "$name: the report is still open after Return"
        focus_window "$window"
    else
        sleep 0.3
        [ "$(framed_windows)" -eq 1 ] || reported=unexpected
    fi
    # The focus is back on the button: on to each box in turn.
    keys ${to_text1[$command]}
    got1=$(box_text)
    keys Tab
    got2=$(box_text)
    keys Tab Tab
    got3=$(box_text)
    want1=$(printf '%b' "$(trim "$text1")") want2=$(printf '%b' "$(trim "$text2")") want3=$(printf '%b' "$(trim "$text3")")
    if [ "$got1|$got2|$got3" != "$want1|$want2|$want3" ] || { [ -n "$(trim "$report")" ] && [ "$reported" != yes ]; } ||
        [ "$reported" = unexpected ]; then
        echo "FAIL: $name: boxes '$got1|$got2|$got3', expected '$want1|$want2|$want3'; report: $reported" >&2
        screenshot "${E2E_SCREENSHOT_DIR:-/tmp}/zahlawiya-box-sequence-$count.png"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
    stop_process "$program_pid"
    program_pid=""
done < "$sequences"
[ "$count" -gt 0 ] || fail "no sequence read from $sequences"
[ "$failures" -eq 0 ] || fail "$failures of $count sequences failed"
echo "PASS"
