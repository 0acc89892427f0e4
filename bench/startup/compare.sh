#!/usr/bin/env bash
# Start-up to first skinned frame: runs the baseline and the candidate alternately under a
# private Xvfb and prints the medians of map time, last-paint time and peak memory, with
# the candidate/baseline ratios.
# usage: compare.sh FIRST_FRAME BASELINE CANDIDATE [RUNS]
set -euo pipefail
harness=$1 baseline=$2 candidate=$3 runs=${4:-21}
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work

# One untimed run each warms the page cache and the font cache.
"$harness" "$baseline" >/dev/null; "$harness" "$candidate" >/dev/null
for i in $(seq "$runs"); do
  if [ $((i % 2)) -eq 0 ]; then order=(base cand); else order=(cand base); fi
  for tag in "${order[@]}"; do
    prog=$baseline; [ "$tag" = cand ] && prog=$candidate
    echo "$tag $("$harness" "$prog")" >>"$work/samples"
  done
done

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
col() { awk -v t="$1" -v c="$2" '$1==t {print $c}' "$work/samples" | median; }
bm=$(col base 2) bp=$(col base 3) br=$(col base 4)
cm=$(col cand 2) cp=$(col cand 3) cr=$(col cand 4)
printf 'runs each: %s (interleaved)\n' "$runs"
printf '%-28s %12s %12s %8s\n' "median" "baseline" "candidate" "ratio"
printf '%-28s %12.1f %12.1f %8.3f\n' "window mapped (ms)" "$bm" "$cm" "$(echo "$cm / $bm" | bc -l)"
printf '%-28s %12.1f %12.1f %8.3f\n' "last paint (ms)" "$bp" "$cp" "$(echo "$cp / $bp" | bc -l)"
printf '%-28s %12.0f %12.0f %8s\n' "peak RSS (kB)" "$br" "$cr" "+$((cr - br))"
