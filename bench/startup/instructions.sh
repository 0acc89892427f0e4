#!/usr/bin/env bash
# Start-up in instructions: each program started once under callgrind on a private Xvfb and
# session bus (as compare.sh: STARTUP_SESSION_BUS), stopped after SECONDS_PER_START seconds
# (its window long settled), and the instructions it ran in all its threads printed with
# the ratio to the first. Unlike the timings, the count does not move with the machine's
# load, so a change of a few per cent shows in one run.
# usage: instructions.sh BASELINE PROGRAM... (SECONDS_PER_START in the environment, default 6)
set -euo pipefail
. "$(dirname "$0")/private_session.sh"
on_session_bus "$@"
command -v valgrind >/dev/null || { echo "needs valgrind: apt-get install valgrind" >&2; exit 2; }
start_private_display
first=""
for program in "$@"; do
  timeout -s INT 1 "$program" >/dev/null 2>&1 || true # warms the page cache
  timeout -s INT "${SECONDS_PER_START:-6}" valgrind --tool=callgrind --callgrind-out-file="$work/out" \
    "$program" >/dev/null 2>"$work/log" || true
  count=$(awk '/Collected :/ {print $NF}' "$work/log")
  [ -n "$count" ] || { echo "no count for $program" >&2; cat "$work/log" >&2; exit 1; }
  first=${first:-$count}
  printf '%-40s %12s instructions %8.3f\n' "$(basename "$program")" "$count" "$(echo "$count / $first" | bc -l)"
done
