#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build/fuzz and runs each for a bounded time on its seeds.
#   scripts/fuzz.sh [seconds] [target...]   every target (or the ones named), 60 s each
#   scripts/fuzz.sh --ci [seconds]          the test command's short pass: every target, the
#                                           given total (default 180 s) shared evenly between
#                                           them once they are built, and held to by the clock
#                                           (replaying a large corpus included); skipped with a
#                                           message when no suitable clang is installed
# ORVANE_FUZZ_PROGRAMS=DIR runs the fuzz-<target> programs found in DIR instead of building them.
# A run halts on the first fault: a crash, a sanitizer report, undefined behaviour, an input that
# takes more than 2 s (ORVANE_FUZZ_TIMEOUT sets another limit, in seconds) or one that needs more
# than 2 GB. The targets keep their slowest honest inputs well under 2 s under the sanitizers (the
# PDF target runs with a quarter of the clip budgets for that reason): a hang runs on far past the
# limit, they do not. The input is left in
# build/fuzz/findings/<target>/; keep it as fuzz/regressions/<target>/<what it shows>, where the
# ordinary tests replay it. Needs clang 17 or later (libstdc++'s <expected>) with its runtime
# libraries: Debian's clang-19 and libclang-rt-19-dev.
set -euo pipefail
cd "$(dirname "$0")/.."

ci=false
if [ "${1:-}" = "--ci" ]; then
  ci=true
  shift
fi
seconds=${1:-}
shift || true
targets=("$@")
# Every target fuzz/CMakeLists.txt declares, so that a new one is never left out.
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(sed -n 's/^orvane_fuzz_target(NAME \([^ ]*\) .*/\1/p' fuzz/CMakeLists.txt)
[ ${#targets[@]} -gt 0 ] || { echo "No fuzz targets found in fuzz/CMakeLists.txt"; exit 1; }

build_dir=build/fuzz
# Finds clang, builds the targets with it into $build_dir and sets $programs to where they are.
build_targets() {
  compiler=""
  for candidate in clang++-19 clang++-18 clang++-17 clang++; do
    command -v "$candidate" > /dev/null || continue
    major=$("$candidate" -dumpversion | cut -d. -f1)
    if [ "$major" -ge 17 ]; then
      compiler=$candidate
      break
    fi
  done
  if [ -z "$compiler" ]; then
    echo "Fuzzing skipped: no clang++ 17 or later (Debian: clang-19 libclang-rt-19-dev)"
    $ci && exit 0
    exit 1
  fi
  c_compiler=${compiler/clang++/clang}

  # Line tables are all a fault report needs, and cost a tenth of the build less than full
  # debug information.
  flags="-O1 -gline-tables-only"
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=()
  command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  jobs=${ORVANE_FUZZ_JOBS:-$(scripts/build-jobs.sh)}
  mkdir -p build
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_C_COMPILER="$c_compiler" "${launcher[@]}" \
    -DORVANE_FUZZ=ON -DORVANE_UNITY_BUILD=ON -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCHMARKS=OFF > "$build_dir.configure.log" 2>&1 ||
    { cat "$build_dir.configure.log"; exit 1; }
  cmake --build "$build_dir" --parallel "$jobs" --target "${targets[@]/#/fuzz-}"
  programs=$build_dir/fuzz
}

programs=${ORVANE_FUZZ_PROGRAMS:-}
if [ -n "$programs" ]; then
  # Built elsewhere: this run's corpora and findings go to a folder of its own.
  build_dir=$(mktemp -d)
  trap 'rm -rf "$build_dir"' EXIT
else
  build_targets
fi

if $ci; then
  total=${seconds:-180}
  per_target=$(( total / ${#targets[@]} ))
  [ "$per_target" -ge 1 ] || per_target=1
else
  per_target=${seconds:-60}
fi

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

# Seeds beyond each target's own corpus: the fixtures the unit tests read.
extra_seeds() {
  case "$1" in
    svg-reader | svg-canvas-import) echo tests/fixtures/icons ;;
    document-package) find src/OrvaneCore/Package/tests/fixtures -name data.json -printf '%h\n' ;;
    image-decode) echo src/KQCanvasRenderer/tests/golden ;;
  esac
}

failed=()
for target in "${targets[@]}"; do
  work="$build_dir/corpus/$target"
  findings="$build_dir/findings/$target"
  mkdir -p "$work" "$findings"
  seeds=(fuzz/corpus/"$target")
  [ -d "fuzz/regressions/$target" ] && seeds+=("fuzz/regressions/$target")
  while read -r extra; do [ -n "$extra" ] && seeds+=("$extra"); done < <(extra_seeds "$target")
  echo "== $target: $per_target s"
  # libFuzzer counts its time from the end of the seeds' replay, which takes a minute and more for
  # a target with thousands of seeds: the clock stops the run at its share all the same, with an
  # interrupt that lets it print its statistics. Stopped so, it found nothing in what it ran.
  status=0
  timeout --signal=INT --kill-after=5 "$per_target" \
    "$programs/fuzz-$target" -max_total_time="$per_target" -timeout="${ORVANE_FUZZ_TIMEOUT:-2}" -rss_limit_mb=2048 \
    -malloc_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$work" "${seeds[@]}" > "$findings.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 124 ]; then
    failed+=("$target")
    tail -n 60 "$findings.log"
    echo "== $target failed; the input is in $findings/"
  else
    grep -E "^stat::number_of_executed_units|^Done" "$findings.log" || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
echo "Fuzzing found nothing in: ${targets[*]}"
