#!/usr/bin/env bash
# Installs what is missing, builds the libraries, programs and tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite, then a short fuzzing pass over every
# reader of outside input (scripts/fuzz.sh --ci). It also builds the editor optimised, as
# scripts/run.sh does, and runs the tests that drive it in a private X server on that build too,
# and compiles the sources changed since the merge base once without unity batches.
# Extra arguments go to ctest (for example -R UndoManager), and skip the fuzzing and the optimised
# build. The benchmarks are built and run by scripts/bench.sh.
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

# The editor as users build it (optimised, with jemalloc), for the tests that drive it in an X
# server: under the sanitizers, freed memory sits in quarantine, so a read of it inside Qt's own
# (uninstrumented) code goes unseen there and crashes only the optimised program; and for the tests
# of the allocator's settings, which the sanitizers' own allocator replaces. Warnings are errors
# here too: the full optimisation inlines more than the sanitized build does, and GCC 12 reports
# there what the sanitized build never sees; its false reports inside the standard headers are
# silenced at their one statement each, with the reason beside it.
opt_dir=${ORVANE_OPT_TEST_BUILD_DIR:-build/opt}
opt_status=0
if [ $# -eq 0 ]; then
  opt_jobs=$(scripts/build-jobs.sh)
  cmake -S . -B "$opt_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DORVANE_WARNINGS_AS_ERRORS=ON \
    -DORVANE_BUILD_TESTS=ON \
    -DORVANE_BUILD_BENCHMARKS=OFF \
    -DORVANE_UNITY_BUILD=ON
  mapfile -t opt_programs < <(scripts/optimised-test-programs.py "$opt_dir")
  cmake --build "$opt_dir" --parallel "$opt_jobs" --target "${opt_programs[@]}"
fi

# The batches hide a source that does not include what it uses (its batch-mates' includes stand in):
# the sources and headers changed since the merge base compile once more on their own, without
# batches (scripts/check-includes.py); a failure fails the run once the tests have run.
includes_status=0
if [ $# -eq 0 ]; then
  scripts/check-includes.py --jobs "$(scripts/build-jobs.sh)" || includes_status=$?
fi

# Three minutes of fuzzing, its build included, before the tests so that their summary closes the
# output; a fault it finds fails the run once the tests have run.
fuzz_status=0
if [ $# -eq 0 ]; then
  scripts/fuzz.sh --ci 180 || fuzz_status=$?
fi
if [ $# -eq 0 ]; then
  ctest --test-dir "$opt_dir" -L '^(x11|optimised)$' --output-on-failure --timeout 900 || opt_status=$?
fi
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --timeout 900 "$@"
if [ "$opt_status" -ne 0 ]; then
  echo "The optimised build's tests failed: see their output above"
  exit "$opt_status"
fi
if [ "$includes_status" -ne 0 ]; then
  echo "Sources or headers do not compile on their own: see their output above"
  exit "$includes_status"
fi
if [ "$fuzz_status" -ne 0 ]; then
  echo "Fuzzing found faults: see its output above"
  exit "$fuzz_status"
fi
