#!/usr/bin/env bash
# skintool render of the largest picture under address-space limits (ulimit -v) around the
# least it needs, found here by bisection: every run ends with the picture and nothing on
# standard error, or with status 1, the one message and no file; never by a signal.
#
# usage: render_memory_limit_test.sh <skintool> <skin> <scratch-dir>
set -uo pipefail
tool=$1
skin=$2
dir=$3
rm -rf "$dir"
mkdir -p "$dir"
out=$dir/out.png
message='skintool: render: not enough memory to draw a 8192 x 8192 picture (256 MiB); nothing written'

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Renders under a limit in KiB; sets `status`, and checks what the run left.
probe() {
  rm -f "$out"
  err=$(timeout 120 bash -c 'ulimit -v "$1" && exec "$2" render "$3" "$4" --size 8192x8192' \
        _ "$1" "$tool" "$skin" "$out" 2>&1 >/dev/null)
  status=$?
  case $status in
    0) [ -z "$err" ] && [ -s "$out" ] || fail "$1 KiB: exit 0, with [$err] and $(stat -c %s "$out" 2>/dev/null || echo no) bytes" ;;
    1) [ "$err" = "$message" ] || fail "$1 KiB: exit 1 with [$err]"
       [ ! -e "$out" ] || fail "$1 KiB: exit 1, yet $out was written" ;;
    124) fail "$1 KiB: still running after 120 s" ;;
    *) fail "$1 KiB: ended with status $status: [$err]" ;;
  esac
}

# The picture alone takes 256 MiB, so the lower bound cannot succeed; the upper is plenty.
low=262144
high=1048576
probe $low
[ "$status" -eq 1 ] || fail "$low KiB: expected the refusal"
probe $high
[ "$status" -eq 0 ] || fail "$high KiB: expected the picture"
[ "$failures" -eq 0 ] || exit 1
while [ $((high - low)) -gt 256 ]; do
  middle=$(((low + high) / 2))
  probe $middle
  if [ "$status" -eq 0 ]; then high=$middle; else low=$middle; fi
done
echo "the edge lies between $low and $high KiB"

# Around the edge, and where the painter used to fail inside Qt.
for limit in $((low - 4096)) $((low - 1024)) $((low - 64)) $low $high $((high + 64)) $((high + 1024)) \
             $((high + 4096)) 336000 338000 340000; do
  probe $limit
done
[ "$failures" -eq 0 ]
