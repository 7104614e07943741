#!/bin/sh
# The README's Slurm recipe, tried for real: installs Slurm and MUNGE from
# Debian when missing, starts a one-node cluster on 127.0.0.1 (munged,
# slurmctld, slurmd, all under a scratch folder, on their own ports), runs the
# job array of 4 tasks on a table of 2,000 links with the dependent merge job,
# checks that every part holds rows, compares the merged result with one run
# of the whole table, and, also when interrupted, cancels the jobs it
# submitted, stops the daemons it started by their process ids and removes
# its scratch folder.
#
#   scripts/slurm-check.sh [BUILD_DIR] [GEODATA_DIR]
set -eu

build=$(cd "${1:-build}" && pwd)
[ -x "$build/src/tav-calc" ] || { echo "slurm-check: no $build/src/tav-calc" >&2; exit 2; }
if [ ! -f "${2:-../shared/GeoData}/SRTM3/N57E011.hgt.zip" ]; then
    echo "slurm-check: skipped, the GeoData folder with tile N57E011 is absent: ${2:-../shared/GeoData}"
    exit 0
fi
geodata=$(cd "${2:-../shared/GeoData}" && pwd)/
if ! command -v slurmctld >/dev/null 2>&1 || ! command -v munged >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends slurm-wlm munge
fi

work=$(mktemp -d /tmp/tav-slurm-check.XXXXXX)
pids=""
jobs=""
# The jobs first, while slurmd can still end their steps: a daemon stopped
# under a running job leaves its slurmstepd behind.
stop_jobs() {
    [ -n "$jobs" ] || return 0
    for job in $jobs; do scancel "$job" 2>/dev/null || true; done
    tries=0
    while [ "$tries" -lt 100 ] && squeue -h -j "$(echo $jobs | tr ' ' ,)" 2>/dev/null | grep -q .; do
        tries=$((tries + 1))
        sleep 0.2
    done
}
stop_daemons() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    for pid in $pids; do
        while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
    done
}
clean_up() {
    stop_jobs
    stop_daemons
    cd / && rm -rf "$work"
}
trap clean_up EXIT
trap 'exit 2' INT TERM

# MUNGE with a key of its own, on a socket of its own.
dd if=/dev/urandom of="$work/munge.key" bs=1024 count=1 2>/dev/null
chmod 400 "$work/munge.key"
munged --force --key-file="$work/munge.key" --socket="$work/munge.socket" --pid-file="$work/munged.pid" \
    --log-file="$work/munged.log" --seed-file="$work/munge.seed"
pids="$pids $(cat "$work/munged.pid")"

mkdir -p "$work/state" "$work/spool"
cat > "$work/slurm.conf" <<CONF
ClusterName=tavcheck
SlurmctldHost=localhost(127.0.0.1)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$work/munge.socket
CredType=cred/munge
SlurmctldPort=16817
SlurmdPort=16818
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
MpiDefault=none
NodeName=localhost NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN
PartitionName=check Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF="$work/slurm.conf"
slurmctld -f "$SLURM_CONF"
while [ ! -s "$work/slurmctld.pid" ]; do sleep 0.2; done
pids="$pids $(cat "$work/slurmctld.pid")"
slurmd -f "$SLURM_CONF" -N localhost
while [ ! -s "$work/slurmd.pid" ]; do sleep 0.2; done
pids="$pids $(cat "$work/slurmd.pid")"
tries=0
until sinfo -h -o %T 2>/dev/null | grep -q idle; do
    tries=$((tries + 1))
    [ "$tries" -lt 150 ] || { echo "slurm-check: the node did not come up" >&2; tail "$work"/*.log >&2; exit 2; }
    sleep 0.2
done

# 2,000 links of 2-40 km on the tile N57E011, from a fixed seed.
cd "$work"
awk 'BEGIN {
    srand(2001); pi = atan2(0, -1)
    print "stationName1,latitude1,longitude1,frequencyGHz1,txPowerDbm1,antennaHeightM1,antennaGainDbi1," \
          "sensitivityDbm1,stationName2,latitude2,longitude2,frequencyGHz2,txPowerDbm2,antennaHeightM2," \
          "antennaGainDbi2,sensitivityDbm2,season,polarisation,availabilityPercent"
    for (k = 0; k < 2000; k++) {
        lat = 57.3 + 0.4 * rand(); lon = 11.35 + 0.3 * rand(); half = 1 + 19 * rand(); az = 2 * pi * rand()
        dlat = half / 111.2 * cos(az); dlon = half / (111.2 * cos(lat * pi / 180)) * sin(az)
        printf "A%d,%.6f,%.6f,5.25,30,20,15,-85,B%d,%.6f,%.6f,6.4,30,30,15,-85,%d,%s,99.9\n",
               k, lat - dlat, lon - dlon, k, lat + dlat, lon + dlon, k % 2, (k % 3 ? "V" : "H")
    }
}' > links.csv

# The README's recipe, with this GeoData folder.
cat > shard.sh <<JOB
#!/bin/sh
#SBATCH --array=0-3
#SBATCH --cpus-per-task=2
K=\$SLURM_ARRAY_TASK_ID
mkdir -p "shard\$K" && cd "shard\$K" || exit 2
tav-calc batch ../links.csv --geodata $geodata --threads "\$SLURM_CPUS_PER_TASK" \\
  --shard "\$K/4" --out "../part\$K.csv" --resume
status=\$?
[ "\$status" -le 1 ] || exit "\$status"
JOB
export PATH="$build/src:$PATH"
start=$(date +%s)
jobid=$(sbatch --parsable shard.sh)
jobs="$jobid"
mergeid=$(sbatch --parsable --dependency=afterany:"$jobid" --wrap \
    'tav-calc merge --table links.csv --out results.csv part0.csv part1.csv part2.csv part3.csv')
jobs="$jobs $mergeid"
while squeue -h -j "$jobid,$mergeid" 2>/dev/null | grep -q .; do sleep 1; done
jobs=""
echo "slurm-check: array $jobid and merge $mergeid ended in $(($(date +%s) - start)) s"
[ -f results.csv ] || { echo "slurm-check: no merged result" >&2; cat slurm-*.out >&2; exit 1; }
for k in 0 1 2 3; do
    rows=$(($(wc -l < "part$k.csv") - 1))
    echo "slurm-check: part$k.csv holds $rows rows"
    [ "$rows" -gt 0 ] || { echo "slurm-check: part$k.csv holds no row: the shards do not share the work" >&2; exit 1; }
done

mkdir -p one && (cd one && tav-calc batch ../links.csv --geodata "$geodata" --threads 2 --out ../one.csv) || [ $? -le 1 ]
if cmp -s results.csv one.csv; then
    echo "slurm-check: merged result of 4 tasks ($(($(wc -l < results.csv) - 1)) rows) equals one run"
else
    echo "slurm-check: merged result differs from one run" >&2
    exit 1
fi
