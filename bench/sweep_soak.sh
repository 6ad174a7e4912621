#!/bin/sh
# A long sweep and its memory: `frostline sweep` over SEEDS seeds (10,000)
# on JOBS jobs (2, so that it runs for minutes), its process tree read
# every second. Only the memory the processes made counts, not their
# program's pages, which a busy machine drops and reads again. The tree's
# memory is the sum of its processes' proportional shares of it (a page
# that n of them share counts 1/n: the runs are forks of the sweep,
# sharing its content), taken as the median of the ten seconds to the
# first minute and of the last ten, and so is a run's own (the pages it
# wrote as it played); the sweep's own resident memory is taken at the
# same two times (it keeps the figures of the finished runs for its report).
#   Usage: sweep_soak.sh FROSTLINE [SEEDS] [JOBS]
set -eu
frostline=$1
seeds=${2:-10000}
jobs=${3:-2}
samples=$(mktemp)
trap 'rm -f "$samples"' EXIT

"$frostline" sweep --seeds "1..$seeds" --jobs "$jobs" > /dev/null 2>&1 &
sweep=$!
second=0
while kill -0 "$sweep" 2> /dev/null; do
  sleep 1
  second=$((second + 1))
  tree=0 private=0 count=0
  for pid in "$sweep" $(pgrep -P "$sweep" || true); do
    set -- $(awk '/^Pss_Anon:/ { p = $2 } /^Private_Dirty:/ { q = $2 } END { print p + 0, q + 0 }' \
               "/proc/$pid/smaps_rollup" 2> /dev/null || echo 0 0)
    tree=$((tree + $1))
    [ "$pid" = "$sweep" ] || { private=$((private + $2)); count=$((count + 1)); }
  done
  own=$(awk '/^RssAnon:/ { print $2 }' "/proc/$sweep/status" 2> /dev/null || echo 0)
  [ "$own" -gt 0 ] && echo "$second $tree $own $((count > 0 ? private / count : 0))" >> "$samples"
done
wait "$sweep" || true

awk -v seeds="$seeds" -v jobs="$jobs" '
  function median(list, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
    return list[int((n + 1) / 2)]
  }
  { t[NR] = $1; tree[NR] = $2; own[NR] = $3; runs[NR] = $4 }
  END {
    if (NR < 70) { print "sweep_soak: the sweep took under 70 s; give it more seeds or fewer jobs" > "/dev/stderr"; exit 2 }
    # A run lasts a few tens of milliseconds: a read may find none.
    for (i = 1; i <= NR; i++) if (t[i] >= 51 && t[i] <= 60) { first[++f] = tree[i]; firstAt = i; if (runs[i] > 0) firstRuns[++fr] = runs[i] }
    for (i = NR - 9; i <= NR; i++) { last[++l] = tree[i]; if (runs[i] > 0) lastRuns[++lr] = runs[i] }
    a = median(first, f); b = median(last, l); ra = median(firstRuns, fr); rb = median(lastRuns, lr)
    printf "sweep_soak seeds=%d jobs=%d seconds=%d tree_pss_kib_first_minute=%d tree_pss_kib_at_end=%d end_to_first_minute=%.3f", seeds, jobs, NR, a, b, b / a
    printf " run_private_kib_first_minute=%d run_private_kib_at_end=%d", ra, rb
    printf " sweep_rss_kib_first_minute=%d sweep_rss_kib_at_end=%d\n", own[firstAt], own[NR]
  }' "$samples"
