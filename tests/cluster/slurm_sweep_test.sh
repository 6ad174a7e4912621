#!/bin/sh
# The sweep on a real Slurm cluster, made for the test and taken down after
# it: munged, slurmctld and four slurmd (node1 to node4, each on its own
# port of 127.0.0.1) in the foreground, with their key, configuration,
# sockets, state, spool and logs under one temporary folder. It runs
# scripts/sweep-slurm.sh 1..400 4 and checks that the merged report is,
# byte for byte, what one sweep of 1..400 on this machine prints; then that
# a failed task is named and fails the merge, or with --allow-partial leaves
# its seeds out of a report that says so. It stops exactly the daemons it
# started, however it ends (a scheduler that never runs the jobs ends it
# after a few minutes, not the test's own time-out).
#
#   slurm_sweep_test.sh FROSTLINE SOURCE_DIR
set -eu
frostline=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source=$(cd "$2" && pwd)

# Debian's slurm-wlm and munge (make test installs them with the rest);
# installing them starts no daemon.
"$source/scripts/install-deps" slurm-wlm munge

# Short: munge's socket path must fit a socket address.
T=$(mktemp -d /tmp/frostline-slurm.XXXXXX)
chmod 755 "$T"  # munged wants its socket's folder open to all
daemons=""
stop() {
    code=$?
    trap - EXIT
    if [ "$code" -ne 0 ]; then
        echo "--- the cluster's logs (the test failed with $code)" >&2
        for log in "$T"/log/*; do [ -f "$log" ] && { echo "== $log"; tail -n 20 "$log"; } >&2; done
        scancel --quiet --user="$(id -un)" 2> /dev/null || true
    fi
    for pid in $daemons; do kill "$pid" 2> /dev/null || true; done
    for pid in $daemons; do wait "$pid" 2> /dev/null || true; done
    [ -n "${FROSTLINE_KEEP_CLUSTER:-}" ] || rm -rf "$T"
    exit "$code"
}
trap stop EXIT
trap 'exit 1' INT TERM HUP

# Running: neither gone nor a zombie (a stopped daemon lingers as one for a moment).
alive() { case $(sed -n 's/^[0-9]* (.*) \(.\) .*/\1/p' "/proc/$1/stat" 2> /dev/null) in '' | Z | X) return 1 ;; esac; }
started() {  # NAME PID: the daemon is up, or the test ends with its log
    sleep 0.2
    alive "$2" || { echo "$1 did not start" >&2; exit 1; }
}

# Six free ports, asked of the system at once.
set -- $(perl -MIO::Socket::INET -e 'my @s = map { IO::Socket::INET->new(LocalAddr => "127.0.0.1", Listen => 1)
                                          or die "no port: $!" } 1 .. 6; print join(" ", map { $_->sockport } @s)')
ctld_port=$1 slurmd_port=$2 ports="$3 $4 $5 $6"
user=$(id -un)
cores=$(nproc)
cpus=$(( cores / 4 > 0 ? cores / 4 : 1 ))

mkdir -p "$T/log" "$T/state" "$T/run" "$T/spool/node1" "$T/spool/node2" "$T/spool/node3" "$T/spool/node4"
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
up=$(now)
mungekey --create --keyfile="$T/munge.key"
munged --foreground --socket="$T/munge.sock" --key-file="$T/munge.key" --pid-file="$T/run/munged.pid" \
    --seed-file="$T/munge.seed" > "$T/log/munged.log" 2>&1 &
daemons="$daemons $!"
started munged $!

{
    echo "ClusterName=frostline"
    echo "SlurmctldHost=localhost(127.0.0.1)"
    echo "SlurmctldPort=$ctld_port"
    echo "SlurmdPort=$slurmd_port"
    echo "SlurmUser=$user"
    echo "SlurmdUser=$user"
    echo "AuthType=auth/munge"
    echo "CredType=cred/munge"
    echo "AuthInfo=socket=$T/munge.sock"
    echo "StateSaveLocation=$T/state"
    echo "SlurmdSpoolDir=$T/spool/%n"
    echo "SlurmctldPidFile=$T/run/slurmctld.pid"
    echo "SlurmdPidFile=$T/run/slurmd-%n.pid"
    echo "SlurmctldLogFile=$T/log/slurmctld.log"
    echo "SlurmdLogFile=$T/log/slurmd-%n.log"
    # No cgroups and no accounting: states are read with scontrol.
    echo "ProctrackType=proctrack/linuxproc"
    echo "TaskPlugin=task/none"
    echo "SelectType=select/cons_tres"
    echo "SelectTypeParameters=CR_CPU"
    echo "AccountingStorageType=accounting_storage/none"
    echo "JobAcctGatherType=jobacct_gather/none"
    echo "JobCompType=jobcomp/none"
    echo "MpiDefault=none"
    # No seconds between the waves of an array.
    echo "SchedulerParameters=batch_sched_delay=0"
    # The nodes are as configured, whatever the machine under them.
    echo "SlurmdParameters=config_overrides"
    echo "ReturnToService=2"
    k=1
    for port in $ports; do
        echo "NodeName=node$k NodeHostname=localhost NodeAddr=127.0.0.1 Port=$port CPUs=$cpus"
        k=$((k + 1))
    done
    # LLN: each task to the least loaded node, so that the array spreads over them.
    echo "PartitionName=sweep Nodes=ALL Default=YES MaxTime=INFINITE State=UP LLN=YES OverSubscribe=NO"
} > "$T/slurm.conf"
export SLURM_CONF="$T/slurm.conf"

slurmctld -D -f "$SLURM_CONF" > "$T/log/slurmctld.out" 2>&1 &
daemons="$daemons $!"
started slurmctld $!
for k in 1 2 3 4; do
    slurmd -D -N "node$k" -f "$SLURM_CONF" > "$T/log/slurmd-node$k.out" 2>&1 &
    daemons="$daemons $!"
    started "slurmd node$k" $!
done
i=0
until [ "$(sinfo -h -N -o '%T' 2> /dev/null | grep -c '^idle$')" -eq 4 ]; do
    i=$((i + 1))
    [ $i -le 300 ] || { echo "the four nodes did not come up idle" >&2; sinfo -N >&2 || true; exit 1; }
    sleep 0.1
done
echo "cluster: 4 nodes of $cpus CPUs each, up and idle in $(seconds "$up" "$(now)") s"


# The sweep across the nodes, and the same sweep here.
began=$(now)
FROSTLINE=$frostline timeout 240 "$source/scripts/sweep-slurm.sh" 1..400 4 --sbatch "--cpus-per-task=$cpus" --out "$T/sweep" --wait > "$T/cluster.txt" \
    2> "$T/submitted.txt"
ended=$(now)
"$frostline" sweep --seeds 1..400 > "$T/local.txt" 2> "$T/local.err"
cmp "$T/cluster.txt" "$T/local.txt" || { diff "$T/cluster.txt" "$T/local.txt" | head -20 >&2; exit 1; }
cmp "$T/cluster.txt" "$T/sweep/report.txt"
test -s "$T/sweep/report.html"
grep -q "^the report will be in $T/sweep/report.txt and $T/sweep/report.html" "$T/submitted.txt"
grep -q '^sweep: 400 runs of the story, ' "$T/local.txt"
cluster_seconds=$(seconds "$began" "$ended")
echo "the array's report is the local one, byte for byte: $(head -n 1 "$T/local.txt")"
echo "throughput: the array of 4 tasks on $cores cores, 400 runs in $cluster_seconds s from submission to report" \
     "($(awk -v s="$cluster_seconds" 'BEGIN { printf "%.1f", 400 / s }') runs per second; the tasks alone:" \
     "$(sed -n 's/.* \([0-9.]*\) runs per second$/\1/p' "$T"/sweep/logs/task-*.log | awk '{ s += $1 } END { printf "%.1f", s }')" \
     "runs per second);" \
     "here alone: $(sed -n 's/.* \([0-9.]*\) runs per second$/\1/p' "$T/local.err") runs per second"

# A task that fails (its program ends with 3) is named, and the merge fails...
cat > "$T/failing-frostline" << EOF
#!/bin/sh
case "\$*" in *"--part 2/4 "*) echo "task 2 falls over" >&2; exit 3 ;; esac
exec "$frostline" "\$@"
EOF
chmod +x "$T/failing-frostline"
if FROSTLINE="$T/failing-frostline" timeout 120 "$source/scripts/sweep-slurm.sh" 1..8 4 --out "$T/failed" --wait \
    > "$T/failed.txt" 2> "$T/failed.err"; then
    echo "a sweep with a failed task reported as whole" >&2
    exit 1
fi
grep -q '^task 2 of job [0-9]* (seeds 3..4) did not complete: FAILED, exit code 3:0$' "$T/failed/merge.log"
grep -q '^the sweep is not whole: 1 of 4 tasks failed; no report' "$T/failed/merge.log"
test ! -e "$T/failed/report.txt"
# ... or with --allow-partial reports the rest, saying which seeds are missing.
FROSTLINE="$T/failing-frostline" timeout 120 "$source/scripts/sweep-slurm.sh" 1..8 4 --out "$T/partial" --allow-partial \
    --wait > "$T/partial.txt"
grep -q '^sweep: 6 runs of the story, .* (partial: of the seeds 1..8, no file held 3..4)$' "$T/partial.txt"
grep -q '^task 2 of job [0-9]* (seeds 3..4) did not complete: FAILED' "$T/partial/merge.log"
echo "a failed task is named; the merge fails, or with --allow-partial reports the seeds it lacks"
