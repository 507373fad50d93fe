#!/bin/sh
# Times the booleans over the held-out icon corpus and the peer over the same pairs in one run, on
# the same core, five times each, so that the two sets of figures share the machine's load:
#   bench/pathkit/held-out-beside-peer.sh <path to geometry_booleans> [core]
# Run ./install.sh once first.
set -eu
bench=$1
core=${2:-0}
cd "$(dirname "$0")"
taskset -c "$core" "$bench" --benchmark_filter='booleansOnHeldOutIcons' --benchmark_min_time=0.2 \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
taskset -c "$core" node booleans-peer.js | sed -n '/held-out corpus/,$p'
