#!/usr/bin/env bash
# Runs every benchmark binary of two benchmark builds (an older tree's build/bench and a newer one's)
# alternately on the measurement cores, so that both sides of each comparison share the machine's
# load, and keeps each run's Google Benchmark JSON:
#     bench/compare-builds.sh OLD_BUILD NEW_BUILD OUT_DIR [BINARY...]
# OLD_BUILD and NEW_BUILD are build/bench folders (scripts/bench.sh makes one in each checkout);
# without BINARY names it runs every executable in NEW_BUILD/bench. A binary missing from
# OLD_BUILD is run on the newer build alone. Each round runs the older binary, then the newer one,
# the order swapped every other round; rounds FIRST_ROUND (default 1) to ROUNDS (default 3), so
# that a later call can add rounds to an earlier one's. The runs hold LOCK (default
# /tmp/measure-0-3.lock), taken afresh once HOLD seconds (default 0: every run on its own) of runs
# have passed, so that other measurements can take the cores between them; each runs under
# taskset -c CORES (default 0-3). MIN_TIME (seconds, default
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
first_round=${FIRST_ROUND:-1}
repetitions=${REPETITIONS:-3}
lock=${LOCK:-/tmp/measure-0-3.lock}
cores=${CORES:-0-3}
hold=${HOLD:-0}
mkdir -p "$out"

if [ $# -gt 0 ]; then
    binaries=("$@")
else
    mapfile -t binaries < <(find "$new/bench" -maxdepth 1 -type f -executable -printf '%f\n' | sort)
fi

# The runs in order: each round goes over every binary, so that a binary's rounds lie apart in
# time and meet different loads.
jobs=()
for ((round = first_round; round <= rounds; ++round)); do
    for name in "${binaries[@]}"; do
        sides=(old new)
        ((round % 2 == 0)) && sides=(new old)
        for side in "${sides[@]}"; do
            [ "$side" = old ] && [ ! -x "$old/bench/$name" ] && continue
            jobs+=("$side $name $round")
        done
    done
done

exec {lock_fd}> "$lock"
held_since=
for job in "${jobs[@]}"; do
    read -r side name round <<< "$job"
    if [ -z "$held_since" ]; then
        flock "$lock_fd"
        held_since=$SECONDS
    fi
    if [ "$side" = old ]; then binary=$old/bench/$name; else binary=$new/bench/$name; fi
    json="$out/$name.$side.r$round.json"
    log="$out/$name.$side.r$round.log"
    args=(--benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true
        --benchmark_format=json --benchmark_out_format=json --benchmark_out="$json")
    [ -n "${MIN_TIME:-}" ] && args+=(--benchmark_min_time="$MIN_TIME")
    start=$SECONDS
    # Standard output repeats the JSON and is dropped.
    taskset -c "$cores" "$binary" "${args[@]}" > /dev/null 2> "$log"
    status=$?
    echo "exit=$status seconds=$((SECONDS - start))" >> "$log"
    printf '%-28s %-3s round %d: exit %d, %ds\n' "$name" "$side" "$round" "$status" $((SECONDS - start))
    # Past HOLD seconds the lock goes back, so that other measurements get their turn.
    if ((SECONDS - held_since >= hold)); then
        flock -u "$lock_fd"
        held_since=
        sleep 1
    fi
done
