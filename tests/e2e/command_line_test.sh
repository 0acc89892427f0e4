#!/usr/bin/env bash
# The program's command line and its start without a display, with no X server of ours:
# "--help" and "--version" alone answer on standard output with status 0 and need no
# display; any other command line is ignored, and a display that cannot be opened is told
# in one line on standard error with status 1.
# Usage: command_line_test.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
source "$(dirname "$0")/bounded.sh"

folder=$(mktemp -d "$PWD/command_line.XXXXXX")
trap 'rm -rf "$folder"' EXIT
runtime="$folder/runtime" # a runtime folder with no Wayland socket in it
mkdir -m 700 "$runtime"
# A display number no server answers on.
free_display=""
for n in $(seq 29000 29100); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then free_display=":$n"; break; fi
done
[ -n "$free_display" ] || fail "no free display number between 29000 and 29100"

no_display="zahlawiya: cannot open an X display: DISPLAY is not set"
usage_start="Usage: zahlawiya [--help | --version]"

# environment # arguments # status # standard output (its first line) # standard error
cases=(
    "#--help#0#$usage_start#"
    "#--version#0#zahlawiya $version#"
    "DISPLAY=$free_display#--version#0#zahlawiya $version#"
    "##1##$no_display"
    "#--help --version#1##$no_display"
    "#--version extra#1##$no_display"
    "#-h#1##$no_display"
    "#--HELP#1##$no_display"
    "#--version=1#1##$no_display"
    "#help#1##$no_display"
    "DISPLAY=$free_display##1##zahlawiya: cannot open display '$free_display'"
    "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$runtime##1##zahlawiya: cannot open the Wayland display '$runtime/wayland-0'"
    "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nowhere XDG_RUNTIME_DIR=$runtime##1##zahlawiya: cannot open the Wayland display '$runtime/nowhere'"
    "QT_QPA_PLATFORM=wayland;xcb XDG_RUNTIME_DIR=$runtime##1##zahlawiya: cannot open the Wayland display '$runtime/wayland-0' nor an X display: DISPLAY is not set"
    "XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$runtime##1##zahlawiya: cannot open the Wayland display '$runtime/wayland-0' nor an X display: DISPLAY is not set"
    "XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$runtime DISPLAY=$free_display##1##zahlawiya: cannot open the Wayland display '$runtime/wayland-0' nor display '$free_display'"
)

failures=0
for case in "${cases[@]}"; do
    IFS='#' read -r environment arguments status first_line errors <<<"$case"
    read -ra environment_words <<<"$environment"
    read -ra argument_words <<<"$arguments"
    got_status=0
    # A bare environment: nothing of the caller's session (DISPLAY, WAYLAND_DISPLAY,
    # XDG_SESSION_TYPE) reaches the program unless the case gives it.
    bounded 20 "zahlawiya $arguments" env -i PATH="$PATH" HOME="$folder" "${environment_words[@]}" \
        "$program" "${argument_words[@]}" >"$folder/out" 2>"$folder/err" || got_status=$?
    got_first_line=$(head -n1 "$folder/out")
    got_errors=$(cat "$folder/err")
    if [ "$got_status" != "$status" ] || [ "$got_first_line" != "$first_line" ] || [ "$got_errors" != "$errors" ]; then
        echo "FAIL: [$environment] zahlawiya $arguments: status $got_status (wanted $status)," \
            "output '$got_first_line' (wanted '$first_line'), errors '$got_errors' (wanted '$errors')" >&2
        failures=$((failures + 1))
    fi
done

# The help tells both options; an answer that cannot be written is a failure.
grep -q -- "--version" <(env -i PATH="$PATH" "$program" --help) || fail "--help does not tell --version"
got_status=0
bounded 20 "--version into a full device" env -i PATH="$PATH" "$program" --version >/dev/full 2>/dev/null || got_status=$?
[ "$got_status" = 1 ] || fail "--version into /dev/full ended with status $got_status, not 1"

[ "$failures" = 0 ] || fail "$failures of ${#cases[@]} command lines went wrong"
echo "PASS"
