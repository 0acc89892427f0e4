#!/usr/bin/env bash
# The key sequences both programs share (box_sequences.txt), typed into the Windows program
# under wine, one freshly started program each: the keys into Text1 and Text2, the
# command's button pressed, then the error report, if any, and the three boxes read back.
#
#   box_sequences_test.sh ZAHLAWIYA.EXE WINDOW_TEXTS.EXE BOX_SEQUENCES.TXT
#
# Run by with_x_display --host: DISPLAY and a fresh WINEPREFIX are set, openbox runs.
set -euo pipefail
program=$1 probe=$2 sequences=$3
source "$(dirname "$0")/wine_session.sh"

# A character typed by its code point (U200E) takes xdotool's spare key for the keystroke:
# wine reads no text from keys added to the map for good, as the Linux script adds them.
keys() { [ $# -eq 0 ] || bounded 20 "pressing $*" xdotool key --delay 60 "$@"; sleep 0.2; }
trim() { local s=$1; s=${s#"${s%%[! ]*}"}; printf '%s' "${s%"${s##*[! ]}"}"; }
boxes() { bounded 20 "reading the boxes" wine "$probe" boxes | tr -d '\r' | paste -sd '|'; }
report() { bounded 20 "looking for the report" wine "$probe" report 2>/dev/null | tr -d '\r' | paste -sd '|' || true; }
# From Text2, the command's button, by tab index.
declare -A to_button=([add]="shift+Tab shift+Tab shift+Tab shift+Tab" [subtract]="shift+Tab shift+Tab shift+Tab"
                      [multiply]="shift+Tab shift+Tab" [divide]="Tab" [clear]="Tab Tab Tab")

failures=0 count=0
while IFS='|' read -r name first second command text1 text2 text3 message; do
    name=$(trim "$name")
    { [ -z "$name" ] || [ "${name:0:1}" = "#" ]; } && continue
    count=$((count + 1))
    command=$(trim "$command") message=$(trim "$message")
    start_program "$program"
    window=$(wait_for_window)
    focus_window "$window"
    sleep 0.3
    keys Tab Tab Tab # Text1
    # shellcheck disable=SC2046
    keys $(trim "$first")
    keys Tab
    # shellcheck disable=SC2046
    keys $(trim "$second")
    # shellcheck disable=SC2086
    keys ${to_button[$command]} space
    got_report=""
    for _ in $(seq 20); do got_report=$(report); [ -n "$got_report" ] && break; [ -z "$message" ] && break; sleep 0.1; done
    if [ -n "$got_report" ]; then
        keys Return # the report's one button
        for _ in $(seq 30); do [ -z "$(report)" ] && break; sleep 0.1; done
    fi
    got=$(boxes)
    want="$(printf '%b' "$(trim "$text1")")|$(printf '%b' "$(trim "$text2")")|$(printf '%b' "$(trim "$text3")")"
    want_report=""
    [ -n "$message" ] && want_report="$title|$message"
    if [ "$got" != "$want" ] || [ "$got_report" != "$want_report" ]; then
        echo "FAIL: $name: boxes '$got', expected '$want'; report '$got_report', expected '$want_report'" >&2
        failures=$((failures + 1))
    else
        echo "ok: $name ($got)"
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        [ -z "$(timeout 5 xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true)" ] && break
        sleep 0.1
    done
done < "$sequences"
trap - EXIT
[ "$count" -gt 0 ] || fail "no sequence read from $sequences"
[ "$failures" -eq 0 ] || fail "$failures of $count sequences failed"
echo "PASS"
