#!/usr/bin/env bash
# Installs what is missing, builds an optimised Orvane and starts the editor. Arguments go to the
# program: the documents to open (none opens a new untitled document).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build_dir=${ORVANE_RUN_BUILD_DIR:-build/release}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target orvane
exec "$build_dir/apps/orvane/orvane" "$@"
