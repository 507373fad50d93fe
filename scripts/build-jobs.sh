#!/usr/bin/env bash
# Prints how many build jobs this machine can run at once without running out of memory:
#   scripts/build-jobs.sh               one number: jobs for an unsanitized build
#   scripts/build-jobs.sh --sanitized   two numbers: all jobs, and the jobs of the heavy pool
#                                       (test compiles and test links, see cmake/OrvaneModule.cmake)
# The budgets are measured peak resident sizes with a margin (CONTRIBUTING.md gives the figures);
# ORVANE_JOB_MEMORY_KB, ORVANE_HEAVY_JOB_MEMORY_KB and ORVANE_MEMORY_RESERVE_KB override them.
# Memory is what the kernel says is available now, not the total: other programs count.
# ORVANE_MEMORY_AVAILABLE_KB stands in for it (to size a build for a smaller machine).
set -euo pipefail

available_kb=${ORVANE_MEMORY_AVAILABLE_KB:-$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)}
# Room for the build tool, library archiving and the rest of the system.
reserve_kb=${ORVANE_MEMORY_RESERVE_KB:-1500000}
usable_kb=$((available_kb - reserve_kb))
cores=$(nproc)

clamp() { # value low high
  local value=$1
  [ "$value" -gt "$3" ] && value=$3
  [ "$value" -lt "$2" ] && value=$2
  echo "$value"
}

if [ "${1:-}" != "--sanitized" ]; then
  light_kb=${ORVANE_JOB_MEMORY_KB:-1200000}
  clamp $((usable_kb / light_kb)) 1 "$cores"
  exit 0
fi

light_kb=${ORVANE_JOB_MEMORY_KB:-1900000}
heavy_kb=${ORVANE_HEAVY_JOB_MEMORY_KB:-3200000}
# Half the memory for heavy steps, the rest for library sources beside them; a heavy step never
# waits for a light one, so the worst case is every heavy slot and every other slot busy at once:
# heavy·heavy_kb + (jobs − heavy)·light_kb ≤ usable.
heavy=$(clamp $((usable_kb / 2 / heavy_kb)) 1 "$cores")
light=$(( (usable_kb - heavy * heavy_kb) / light_kb ))
[ "$light" -lt 0 ] && light=0
jobs=$(clamp $((heavy + light)) 1 "$cores")
echo "$jobs $heavy"
