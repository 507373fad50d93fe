#!/usr/bin/env bash
# Installs what is missing, builds the libraries, programs and tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite, then a short fuzzing pass over every
# reader of outside input (scripts/fuzz.sh --ci). Extra arguments go to ctest (for example
# -R UndoManager), and skip the fuzzing. The benchmarks are built and run by scripts/bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build_dir=${ORVANE_TEST_BUILD_DIR:-build/test}
# Let ccache share results between checkouts in different folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# Memory, not cores, bounds the sanitizer build: scripts/build-jobs.sh sizes the job count and the
# pool of memory-heavy steps (test sources and test links) from the memory available now.
# The sanitizers need some optimisation to run the suite quickly, not the full -O2, and line
# tables are enough for their reports: -Og -g1 takes half the compile time and memory of -O2 -g
# (test sources compile without optimisation or debug information, cmake/OrvaneModule.cmake).
# Each module's sources compile in batches (unity builds): a third of the processor time.
test_flags="-Og -g1 -DNDEBUG"
read -r jobs heavy_jobs < <(scripts/build-jobs.sh --sanitized)
echo "Building with $jobs jobs, at most $heavy_jobs of them test compiles or links"

cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$test_flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$test_flags" \
  -DORVANE_SANITIZE=ON \
  -DORVANE_WARNINGS_AS_ERRORS=ON \
  -DORVANE_BUILD_TESTS=ON \
  -DORVANE_BUILD_BENCHMARKS=OFF \
  -DORVANE_UNITY_BUILD=ON \
  -DORVANE_HEAVY_JOBS="$heavy_jobs"
cmake --build "$build_dir" --parallel "$jobs"

# Three minutes of fuzzing, its build included, before the tests so that their summary closes the
# output; a fault it finds fails the run once the tests have run.
fuzz_status=0
if [ $# -eq 0 ]; then
  scripts/fuzz.sh --ci 180 || fuzz_status=$?
fi
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --timeout 900 "$@"
if [ "$fuzz_status" -ne 0 ]; then
  echo "Fuzzing found faults: see its output above"
  exit "$fuzz_status"
fi
