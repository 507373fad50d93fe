#!/usr/bin/env bash
# Runs every benchmark binary of two benchmark builds (an older tree's build/bench and a newer one's)
# alternately on the measurement cores, so that both sides of each comparison share the machine's
# load, and keeps each run's Google Benchmark JSON:
#     bench/compare-builds.sh OLD_BUILD NEW_BUILD OUT_DIR [BINARY...]
# OLD_BUILD and NEW_BUILD are build/bench folders (scripts/bench.sh or /work/tools/bbuild makes
# them); without BINARY names it runs every executable in NEW_BUILD/bench. A binary missing from
# OLD_BUILD is run on the newer build alone. Each round runs the older binary, then the newer one,
# the order swapped every other round; ROUNDS (default 3) rounds per binary. Every run holds
# LOCK (default /tmp/measure-0-3.lock) on its own, so that other measurements can take the cores
# between two runs, and runs under taskset -c CORES (default 0-3). MIN_TIME (seconds, default
# unset: each benchmark's own) shortens binaries that would run too long; REPETITIONS defaults to
# 3. Writes OUT_DIR/<binary>.<old|new>.r<round>.json, and OUT_DIR/<binary>.<old|new>.r<round>.log
# with the run's standard error and exit status, so that a crash shows which binary and round.
# Summarise with bench/compare-builds.py OUT_DIR.
set -uo pipefail
[ $# -ge 3 ] || { sed -n '2,15p' "$0"; exit 2; }
old=$(realpath "$1")
new=$(realpath "$2")
out=$3
shift 3
rounds=${ROUNDS:-3}
repetitions=${REPETITIONS:-3}
lock=${LOCK:-/tmp/measure-0-3.lock}
cores=${CORES:-0-3}
mkdir -p "$out"

if [ $# -gt 0 ]; then
    binaries=("$@")
else
    mapfile -t binaries < <(find "$new/bench" -maxdepth 1 -type f -executable -printf '%f\n' | sort)
fi

run() { # side binary-path name round
    local side=$1 binary=$2 name=$3 round=$4
    local json="$out/$name.$side.r$round.json" log="$out/$name.$side.r$round.log"
    local args=(--benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true
        --benchmark_format=json --benchmark_out_format=json --benchmark_out="$json")
    [ -n "${MIN_TIME:-}" ] && args+=(--benchmark_min_time="$MIN_TIME")
    local start=$SECONDS
    # The binaries read their fixtures relative to nothing but their own build, so the folder they
    # run in does not matter; their standard output repeats the JSON and is dropped.
    flock "$lock" taskset -c "$cores" "$binary" "${args[@]}" > /dev/null 2> "$log"
    local status=$?
    echo "exit=$status seconds=$((SECONDS - start))" >> "$log"
    printf '%-28s %-3s round %d: exit %d, %ds\n' "$name" "$side" "$round" "$status" $((SECONDS - start))
}

for name in "${binaries[@]}"; do
    for ((round = 1; round <= rounds; ++round)); do
        sides=(old new)
        ((round % 2 == 0)) && sides=(new old)
        for side in "${sides[@]}"; do
            if [ "$side" = old ]; then
                [ -x "$old/bench/$name" ] && run old "$old/bench/$name" "$name" "$round"
            else
                run new "$new/bench/$name" "$name" "$round"
            fi
        done
    done
done
