#!/bin/sh
# Runs per second of `frostline sweep` at 1, 2, 4, 8 and 15 jobs: each count
# is swept REPEATS times over the same seeds and the best is kept, as the
# machine may be busy. Usage: sweep_throughput.sh FROSTLINE [RUNS] [REPEATS]
set -eu
frostline=$1
runs=${2:-60}
repeats=${3:-3}
single=""
for jobs in 1 2 4 8 15; do
  best=0
  for _ in $(seq "$repeats"); do
    rate=$("$frostline" sweep --seeds "1..$runs" --jobs "$jobs" 2>&1 >/dev/null | sed -n 's/.* \([0-9.]*\) runs per second$/\1/p')
    best=$(awk -v a="$rate" -v b="$best" 'BEGIN { print (a > b) ? a : b }')
  done
  [ -n "$single" ] || single=$best
  awk -v j="$jobs" -v r="$best" -v s="$single" \
    'BEGIN { printf "sweep_throughput jobs=%-2d runs_per_second=%.1f speedup=%.2fx of_linear=%.2f\n", j, r, r / s, r / s / j }'
done
