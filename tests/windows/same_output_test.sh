#!/usr/bin/env bash
# A host program and its Windows build, given the same arguments, print the same lines:
# once without arguments, and once with each argument given.
# usage: same_output_test.sh RUN_IN_WINE WINE_STATE_DIR HOST_PROGRAM WINDOWS_PROGRAM.exe [ARG...]
set -euo pipefail
wine_run=$1 state=$2 host=$3 windows=$4; shift 4
status=0
compare() {
  local linux_out windows_out
  linux_out=$("$host" "$@")
  # The Windows program's path arguments as wine sees them: / is drive Z:.
  local args=()
  for arg in "$@"; do [ "${arg:0:1}" = / ] && args+=("Z:$arg") || args+=("$arg"); done
  windows_out=$("$wine_run" "$state" "$windows" "${args[@]}" | tr -d '\r')
  if [ "$linux_out" != "$windows_out" ]; then
    echo "FAIL: the outputs differ for: $(basename "$host") $*"
    diff <(echo "$linux_out") <(echo "$windows_out") | head -20
    status=1
  else
    echo "same $(echo "$linux_out" | wc -l) lines for: $(basename "$host") $*"
  fi
}
compare
for arg in "$@"; do compare "$arg"; done
exit $status
