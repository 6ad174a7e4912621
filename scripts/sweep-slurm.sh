#!/bin/sh
# A balance sweep on a Slurm cluster: an array job of N tasks, each playing
# one of N equal slices of the seeds (`frostline sweep --part K/N`) into a
# part of its own in a shared folder, then a merge job that reports the
# parts as one sweep, the same report byte for byte as one sweep of the
# whole range on one machine would print.
#
#   scripts/sweep-slurm.sh A..B N [--content DIR] [--out DIR] [--allow-partial] [--wait]
#                          [--sbatch 'OPTIONS'] [sweep options: --free, --die-at L, --scenario FILE,
#                          --offline, --jobs N]
#
#   --out DIR        the shared folder for the parts and the report (default: ./sweep-DATE-PID); every
#                    node must see it at the same path
#   --allow-partial  a task that failed or was cancelled leaves its seeds out of the report, which
#                    says which are missing; without it the merge fails, naming the task
#   --wait           wait for the merge, print the report and exit 0 once it is written (1 if not);
#                    what was submitted then goes to stderr
#   --sbatch 'OPTS'  more options for every job (--partition, --account, --time, --exclusive, ...)
#
# The program is $FROSTLINE, else `frostline` on PATH. Each task plays
# --jobs runs at a time, by default as many as the CPUs Slurm gave it on its
# node. Only Slurm's commands are used: sbatch to submit, scontrol to read
# the tasks' states (accounting may be off) and to wait.
set -eu

usage() {
    sed -n 's/^#   \{0,1\}//p' "$0" | sed -n '/^scripts\/sweep-slurm.sh/,/^--sbatch/p' >&2
    exit 2
}
fail() {
    echo "sweep-slurm.sh: $*" >&2
    exit 2
}
# A word as the shell reads it back, for the scripts written below.
quoted() {
    printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}
absolute() {
    case $1 in /*) printf '%s' "$1" ;; *) printf '%s/%s' "$(pwd)" "$1" ;; esac
}

[ $# -ge 2 ] || usage
seeds=$1
parts=$2
shift 2
first=${seeds%%..*}
last=${seeds#*..}
[ "$seeds" != "$first" ] || last=$first
# Shell arithmetic is 64 bits with a sign: seeds of up to 18 digits.
for number in "$first" "$last" "$parts"; do
    case $number in '' | *[!0-9]*) fail "expected A..B N with whole numbers, got $seeds $parts" ;; esac
    [ ${#number} -le 18 ] || fail "$number: seeds and parts here have at most 18 digits"
done
first=$((first + 0)) last=$((last + 0)) parts=$((parts + 0))
[ "$first" -le "$last" ] || fail "expected A..B with A <= B, got $seeds"
count=$((last - first + 1))
[ "$parts" -ge 1 ] || fail "give at least 1 part"
[ "$parts" -le "$count" ] || fail "$parts parts of $count seeds would leave a part empty"

out=""
allow_partial=""
wait_for_it=""
sbatch_options=""
sweep_options=""
while [ $# -gt 0 ]; do
    case $1 in
    --out) [ $# -ge 2 ] || fail "--out needs a folder"; out=$2; shift ;;
    --allow-partial) allow_partial=--allow-partial ;;
    --wait) wait_for_it=yes ;;
    --sbatch) [ $# -ge 2 ] || fail "--sbatch needs its options"; sbatch_options=$2; shift ;;
    --content | --scenario)
        [ $# -ge 2 ] || fail "$1 needs a path"
        [ -e "$2" ] || fail "$1 $2: no such file or folder"
        sweep_options="$sweep_options $1 $(quoted "$(absolute "$2")")"
        shift ;;
    --die-at | --jobs)
        [ $# -ge 2 ] || fail "$1 needs a number"
        sweep_options="$sweep_options $1 $(quoted "$2")"
        shift ;;
    --free | --offline) sweep_options="$sweep_options $1" ;;
    --seeds | --part | --json | --html | --merge | --compare)
        fail "$1: the script gives each task its seeds and the merge its files; it writes report.txt and report.html" ;;
    *) fail "$1: not an option of the script or of a sweep (see the top of $0)" ;;
    esac
    shift
done
case $sweep_options in *"--jobs "*) jobs_given=yes ;; *) jobs_given="" ;; esac

frostline=${FROSTLINE:-$(command -v frostline || true)}
[ -n "$frostline" ] || fail "no frostline on PATH: install it, or name it in \$FROSTLINE"
frostline=$(absolute "$frostline")
[ -x "$frostline" ] || fail "$frostline: not a program"
command -v sbatch > /dev/null || fail "sbatch was not found: run this where Slurm's commands are"

[ -n "$out" ] || out=sweep-$(date +%Y%m%d-%H%M%S)-$$
mkdir -p "$out/parts" "$out/logs"
out=$(cd "$out" && pwd)
[ -z "$(ls -A "$out/parts")" ] || fail "$out/parts already holds parts: give another --out"

# One task: its part is written beside its place and put there once the
# sweep has ended with a report (0: every run completed, 1: some did not,
# which the report tells). Anything else fails the task, and its part stays
# a .partial file the merge does not read.
cat > "$out/task.sh" << EOF
#!/bin/sh
set -u
k=\$SLURM_ARRAY_TASK_ID
jobs="--jobs \${SLURM_CPUS_PER_TASK:-\${SLURM_CPUS_ON_NODE:-1}}"
[ -z "$jobs_given" ] || jobs=""
part=$(quoted "$out")/parts/part-\$k.jsonl
$(quoted "$frostline") sweep --seeds $first..$last --part "\$k/$parts" --json \$jobs $sweep_options > "\$part.partial"
code=\$?
[ \$code -le 1 ] || exit \$code
mv "\$part.partial" "\$part"
EOF

# The merge: every task that left no part is named with its seeds and what
# Slurm says of it; then the parts are merged, or the merge fails.
cat > "$out/merge.sh" << EOF
#!/bin/sh
set -u
out=$(quoted "$out")
states=\$(scontrol -o show job "\$1" 2> /dev/null || true)
missing=0
k=1
while [ \$k -le $parts ]; do
    if [ ! -f "\$out/parts/part-\$k.jsonl" ]; then
        from=\$(($first + $count * (k - 1) / $parts))
        to=\$(($first + $count * k / $parts - 1))
        state=\$(printf '%s\n' "\$states" | grep " ArrayTaskId=\$k " | sed -n 's/.* JobState=\([^ ]*\).* ExitCode=\([^ ]*\).*/\1, exit code \2/p')
        echo "task \$k of job \$1 (seeds \$from..\$to) did not complete: \${state:-cancelled before it ran}" >&2
        missing=\$((missing + 1))
    fi
    k=\$((k + 1))
done
if [ \$missing -gt 0 ] && [ -z "$allow_partial" ]; then
    echo "the sweep is not whole: \$missing of $parts tasks failed; no report (give --allow-partial to report the runs there are)" >&2
    exit 1
fi
[ \$missing -lt $parts ] || { echo "no task left a part: nothing to report" >&2; exit 1; }
$(quoted "$frostline") sweep --merge $allow_partial --html "\$out/report.html" "\$out"/parts/part-*.jsonl > "\$out/report.txt.partial"
code=\$?
[ \$code -le 1 ] || exit \$code
mv "\$out/report.txt.partial" "\$out/report.txt"
echo "report: \$out/report.txt and \$out/report.html"
EOF
chmod +x "$out/task.sh" "$out/merge.sh"

# shellcheck disable=SC2086 # the --sbatch options are words of their own
submit() { sbatch --parsable --chdir="$out" $sbatch_options "$@" | cut -d';' -f1; }
array=$(submit --job-name=frostline-sweep --array="1-$parts" --output="$out/logs/task-%a.log" "$out/task.sh")
# The merge runs once every task has ended well; if one did not, its twin
# runs instead, to name it (and to report the rest with --allow-partial).
# Slurm cancels whichever of the two can no longer run.
merge=$(submit --job-name=frostline-merge --dependency="afterok:$array" --kill-on-invalid-dep=yes \
    --output="$out/merge.log" --open-mode=append "$out/merge.sh" "$array")
after_failure=$(submit --job-name=frostline-merge --dependency="afternotok:$array" --kill-on-invalid-dep=yes \
    --output="$out/merge.log" --open-mode=append "$out/merge.sh" "$array")
# With --wait the report is what comes out; where it is, beside it.
{
    echo "sweep of the seeds $first..$last in $parts tasks: array job $array, merge job $merge (job $after_failure if a task fails)"
    echo "the report will be in $out/report.txt and $out/report.html; the merge's output in $out/merge.log"
} >&$([ -n "$wait_for_it" ] && echo 2 || echo 1)

[ -n "$wait_for_it" ] || exit 0
ended() {
    for job in "$@"; do
        state=$(scontrol -o show job "$job" 2> /dev/null | sed -n 's/.* JobState=\([^ ]*\).*/\1/p')
        case $state in PENDING | RUNNING | CONFIGURING | COMPLETING | SUSPENDED | REQUEUED | RESIZING) return 1 ;; esac
    done
}
until ended "$merge" "$after_failure"; do sleep 1; done
if [ -f "$out/report.txt" ]; then
    cat "$out/report.txt"
    exit 0
fi
cat "$out/merge.log" >&2 2> /dev/null || true
exit 1
