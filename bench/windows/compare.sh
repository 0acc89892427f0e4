#!/usr/bin/env bash
# Windows start-up under wine: runs the bare Win32 window and the calculator alternately in
# one private prefix whose wineserver stays warm, and prints the medians of the time to
# the window's mapping and to its last paint (the frame the user then sees, skinned for
# the calculator), peak memory, the candidate/baseline ratios, and both program files'
# sizes. Further programs after RUNS (an earlier build of the candidate, say) join the same
# rotation, and their medians and ratios to the baseline are printed too, so that a change
# is measured before and after in one run.
# usage: compare.sh FIRST_FRAME WINE_PREFIX_SCRIPT BASELINE.exe CANDIDATE.exe [RUNS [OTHER.exe...]]
set -euo pipefail
harness=$1 prefix_script=$2 baseline=$3 candidate=$4 runs=${5:-21}
others=("${@:6}")
work=$(mktemp -d)
trap '"$prefix_script" cleanup "$work/state"; rm -rf "$work"' EXIT
"$prefix_script" setup "$work/state" >/dev/null
export WINEPREFIX DISPLAY WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEARCH=win32
WINEPREFIX=$(cat "$work/state/prefix")
DISPLAY=$(cat "$work/state/display")

measure() { "$harness" wine "$1"; }
# One untimed run each fills the page cache and starts wine's desktop process.
# Tags: base, cand, then other1, other2...; each run starts the rotation one further on.
tags=(base cand) progs=("$baseline" "$candidate")
for k in "${!others[@]}"; do tags+=("other$((k + 1))"); progs+=("${others[$k]}"); done
for prog in "${progs[@]}"; do measure "$prog" >/dev/null; done
n=${#progs[@]}
for i in $(seq "$runs"); do
  for k in $(seq 0 $((n - 1))); do
    j=$(((k + i) % n))
    echo "${tags[$j]} $(measure "${progs[$j]}")" >>"$work/samples"
  done
done

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
col() { awk -v t="$1" -v c="$2" '$1==t {print $c}' "$work/samples" | median; }
bm=$(col base 2) bp=$(col base 3) br=$(col base 4)
cm=$(col cand 2) cp=$(col cand 3) cr=$(col cand 4)
bs=$(stat -c %s "$baseline") cs=$(stat -c %s "$candidate")
printf 'runs each: %s (interleaved, one warm wineserver)\n' "$runs"
printf '%-28s %12s %12s %8s\n' "median" "baseline" "candidate" "ratio"
printf '%-28s %12.1f %12.1f %8.3f\n' "window mapped (ms)" "$bm" "$cm" "$(echo "$cm / $bm" | bc -l)"
printf '%-28s %12.1f %12.1f %8.3f\n' "last paint (ms)" "$bp" "$cp" "$(echo "$cp / $bp" | bc -l)"
printf '%-28s %12.0f %12.0f %+8.0f\n' "peak RSS (kB)" "$br" "$cr" "$(echo "$cr - $br" | bc -l)"
printf '%-28s %12d %12d %8.3f\n' "program file (bytes)" "$bs" "$cs" "$(echo "$cs / $bs" | bc -l)"
printf 'program file: %.2f MiB\n' "$(echo "$cs / 1048576" | bc -l)"
for k in "${!others[@]}"; do
  om=$(col "other$((k + 1))" 2) op=$(col "other$((k + 1))" 3) or=$(col "other$((k + 1))" 4)
  printf '%s: mapped %.1f ms (%.3f), last paint %.1f ms (%.3f), peak RSS %.0f kB (%+.0f)\n' \
    "$(basename "${others[$k]}")" "$om" "$(echo "$om / $bm" | bc -l)" "$op" "$(echo "$op / $bp" | bc -l)" \
    "$or" "$(echo "$or - $br" | bc -l)"
done
