#!/usr/bin/env bash
# Start-up to first skinned frame: runs the baseline and the candidate alternately under a
# private Xvfb and prints the medians of map time, settled-frame time (the last paint) and
# peak memory, with the candidate/baseline ratios and the spread of each (the middle half
# of the runs, first to third quartile). Further programs after RUNS (an earlier build of
# the candidate, say) join the same rotation and are printed against the baseline too, so
# that a change is measured before and after in one run.
# usage: compare.sh FIRST_FRAME BASELINE CANDIDATE [RUNS [OTHER...]]
#
# The programs run on a session bus of their own, as on a desktop; STARTUP_SESSION_BUS=none
# runs them with none (private_session.sh says what that changes).
set -euo pipefail
. "$(dirname "$0")/private_session.sh"
on_session_bus "$@"
harness=$1 baseline=$2 candidate=$3 runs=${4:-21}
others=("${@:5}")
start_private_display

# Tags: base, cand, then other1, other2...; each run starts the rotation one further on.
tags=(base cand) progs=("$baseline" "$candidate")
for k in "${!others[@]}"; do tags+=("other$((k + 1))"); progs+=("${others[$k]}"); done
# One untimed run each warms the page cache and the font cache.
for prog in "${progs[@]}"; do "$harness" "$prog" >/dev/null; done
n=${#progs[@]}
for i in $(seq "$runs"); do
  for k in $(seq 0 $((n - 1))); do
    j=$(((k + i) % n))
    echo "${tags[$j]} $("$harness" "${progs[$j]}")" >>"$work/samples"
  done
done

# The value at fraction q of the sorted column (linear between neighbours).
quantile() { sort -g | awk -v q="$1" '{a[NR]=$1} END {p=1+(NR-1)*q; i=int(p); f=p-i; print (i<NR) ? a[i]+f*(a[i+1]-a[i]) : a[i]}'; }
col() { awk -v t="$1" -v c="$2" '$1==t {print $c}' "$work/samples" | quantile "${3:-0.5}"; }
spread() { printf '%.1f-%.1f' "$(col "$1" "$2" 0.25)" "$(col "$1" "$2" 0.75)"; }
bm=$(col base 2) bp=$(col base 3) br=$(col base 4)
printf 'runs each: %s (interleaved), session bus: %s\n' "$runs" "${STARTUP_SESSION_BUS:-private}"
printf '%-16s %-22s %10s %13s %8s\n' "program" "median" "value" "quartiles" "vs base"
row() { # tag name
  local m p r
  m=$(col "$1" 2) p=$(col "$1" 3) r=$(col "$1" 4)
  printf '%-16s %-22s %10.1f %13s %8.3f\n' "$2" "window mapped (ms)" "$m" "$(spread "$1" 2)" "$(echo "$m / $bm" | bc -l)"
  printf '%-16s %-22s %10.1f %13s %8.3f\n' "$2" "settled frame (ms)" "$p" "$(spread "$1" 3)" "$(echo "$p / $bp" | bc -l)"
  printf '%-16s %-22s %10.0f %13s %+8.0f\n' "$2" "peak RSS (kB)" "$r" "" "$(echo "$r - $br" | bc -l)"
}
row base baseline
row cand candidate
for k in "${!others[@]}"; do row "other$((k + 1))" "$(basename "${others[$k]}")"; done
