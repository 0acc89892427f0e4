#!/usr/bin/env bash
# The Windows program's "--help" and "--version" under wine, with standard output
# redirected as a console's starter does: the answer in lines ending CR LF, status 0,
# and no window.
# Usage: command_line_test.sh RUN_IN_WINE STATE_DIR PROGRAM.exe VERSION
set -euo pipefail
run_in_wine=$1
state=$2
program=$3
version=$4
source "$(dirname "$0")/../bounded.sh"

out=$(mktemp)
trap 'rm -f "$out"' EXIT
# argument | the first line of the answer
cases=(
    "--version#zahlawiya $version"
    "--help#Usage: zahlawiya [--help | --version]"
)
for case in "${cases[@]}"; do
    IFS='#' read -r argument first_line <<<"$case"
    status=0
    bounded 60 "zahlawiya.exe $argument" "$run_in_wine" "$state" "$program" "$argument" >"$out" || status=$?
    [ "$status" = 0 ] || fail "zahlawiya.exe $argument ended with status $status"
    got=$(head -n1 "$out")
    [ "$got" = "$first_line"$'\r' ] || fail "zahlawiya.exe $argument wrote '$got', not '$first_line' and CR LF"
done
echo "PASS"
