#!/bin/bash
# Peak memory of `skintool dump` on large streams, against the stream's own size
# and against `skintool check` of the same stream (which must hold it once), over RUNS
# interleaved runs; medians. With BASELINE, another build of skintool (an older one, say)
# is measured in the same runs.
#   dump_memory.sh SKINTOOL LARGE_SKIN STORED_SKIN [RUNS] [BASELINE]
set -euo pipefail
skintool=$1
large_skin=$2
stored=$3
runs=${4:-5}
baseline=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peak() { # peak resident kilobytes, seconds and exit status of one run
  local status=0
  /usr/bin/time -f '%M %e' -o "$work/time" "$@" >/dev/null 2>"$work/err" || status=$?
  echo "$(cat "$work/time" | tail -1) $status"
}
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print v[int((NR + 1) / 2)] }'; }

report() { # name, stream bytes, file of dump runs
  awk -v name="$1" -v s="$2" -v d="$(median "$3" 1)" -v c="$(median "$work/check" 1)" \
      -v ds="$(median "$3" 2)" -v st="$(median "$3" 3)" 'BEGIN {
    printf "%-32s stream %6.1f MB  dump %7.1f MB = %5.2f x stream, %5.2f x check, %5.2f s, exit %d\n",
           name, s / 1e6, d * 1024 / 1e6, d * 1024 / s, d / c, ds, st
  }'
}

measure() { # name, then large_skin's arguments
  local name=$1
  shift
  "$large_skin" "$stored" "$work/large.skin" "$@"
  local stream
  stream=$(stat -c %s "$work/large.skin")
  : >"$work/dump"
  : >"$work/baseline"
  : >"$work/check"
  for ((i = 0; i < runs; i++)); do
    rm -rf "$work/out"
    peak "$skintool" dump "$work/large.skin" "$work/out" >>"$work/dump"
    if [[ -n $baseline ]]; then
      rm -rf "$work/out"
      peak "$baseline" dump "$work/large.skin" "$work/out" >>"$work/baseline"
    fi
    peak "$skintool" check "$work/large.skin" >>"$work/check"
  done
  report "$name" "$stream" "$work/dump"
  [[ -z $baseline ]] || report "  baseline" "$stream" "$work/baseline"
}

echo "medians of $runs runs"
measure "one 8192x6400 image" image 8192 6400
measure "40000 small images" images 40000
measure "100M-unit author" text 100000000
measure "16M-unit author" text 16000000
