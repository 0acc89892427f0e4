#!/usr/bin/env bash
# Start-up in instructions: each program started once under callgrind on a private Xvfb and
# session bus, stopped after SECONDS_PER_START seconds (its window long settled), and the instructions it ran
# in all its threads printed with the ratio to the first. Unlike the timings, the count
# does not move with the machine's load, so a change of a few per cent shows in one run.
# usage: instructions.sh BASELINE PROGRAM... (SECONDS_PER_START in the environment, default 6)
set -euo pipefail
if [ -z "${STARTUP_ON_PRIVATE_BUS:-}" ]; then
  exec dbus-run-session -- env STARTUP_ON_PRIVATE_BUS=1 "$0" "$@"
fi
command -v valgrind >/dev/null || { echo "needs valgrind: apt-get install valgrind" >&2; exit 2; }
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display") QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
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
