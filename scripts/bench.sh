#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks optimised and runs them one after another.
# Arguments name the benchmarks to run (default: all); ORVANE_BENCH_ARGS goes to each of them,
# for example ORVANE_BENCH_ARGS=--benchmark_filter=Union scripts/bench.sh geometry_booleans
# ORVANE_BENCH_CPUS lists processor sets to run each benchmark on in turn, "all" for no pinning,
# for example ORVANE_BENCH_CPUS="0 0-3 all" runs it on one, four and every processor (the pools
# follow the pinning; ORVANE_WORKER_THREADS fixes their width instead).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build_dir=${ORVANE_BENCH_BUILD_DIR:-build/bench}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build_dir" --parallel "$(scripts/build-jobs.sh)"

if [ $# -eq 0 ]; then
  # The peer judge beside them is a filter that the peer comparison feeds, not a benchmark.
  mapfile -t names < <(find "$build_dir/bench" -maxdepth 1 -type f -executable ! -name boolean_peer_judge \
    -printf '%f\n' | sort)
else
  names=("$@")
fi
read -r -a cpu_sets <<<"${ORVANE_BENCH_CPUS:-all}"
for name in "${names[@]}"; do
  for cpus in "${cpu_sets[@]}"; do
    if [ "$cpus" = all ]; then
      echo "== $name"
      # shellcheck disable=SC2086
      "$build_dir/bench/$name" ${ORVANE_BENCH_ARGS:-}
    else
      echo "== $name on processors $cpus"
      # shellcheck disable=SC2086
      taskset -c "$cpus" "$build_dir/bench/$name" ${ORVANE_BENCH_ARGS:-}
    fi
  done
done
