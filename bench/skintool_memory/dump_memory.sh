#!/bin/bash
# Peak memory of `skintool dump` on large streams, against the stream's own size
# and against `skintool check` of the same stream (which must hold it once), over RUNS
# interleaved runs; medians.
#   dump_memory.sh SKINTOOL LARGE_SKIN STORED_SKIN [RUNS]
set -euo pipefail
skintool=$1
large_skin=$2
stored=$3
runs=${4:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peak() { # peak resident kilobytes, seconds and exit status of one run
  local status=0
  /usr/bin/time -f '%M %e' -o "$work/time" "$@" >/dev/null 2>"$work/err" || status=$?
  echo "$(cat "$work/time" | tail -1) $status"
}
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print v[int((NR + 1) / 2)] }'; }

measure() { # name, then large_skin's arguments
  local name=$1
  shift
  "$large_skin" "$stored" "$work/large.skin" "$@"
  local stream
  stream=$(stat -c %s "$work/large.skin")
  : >"$work/dump"
  : >"$work/check"
  for ((i = 0; i < runs; i++)); do
    rm -rf "$work/out"
    peak "$skintool" dump "$work/large.skin" "$work/out" >>"$work/dump"
    peak "$skintool" check "$work/large.skin" >>"$work/check"
  done
  awk -v name="$name" -v s="$stream" -v d="$(median "$work/dump" 1)" -v c="$(median "$work/check" 1)" \
      -v ds="$(median "$work/dump" 2)" -v st="$(median "$work/dump" 3)" 'BEGIN {
    printf "%-22s stream %6.1f MB  dump %7.1f MB = %5.2f x stream, %5.2f x check, %5.2f s, exit %d\n",
           name, s / 1e6, d * 1024 / 1e6, d * 1024 / s, d / c, ds, st
  }'
}

echo "medians of $runs runs"
measure "one 8192x6400 image" image 8192 6400
measure "40000 small images" images 40000
measure "100M-unit author" text 100000000
measure "16M-unit author" text 16000000
