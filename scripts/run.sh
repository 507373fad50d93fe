#!/usr/bin/env bash
# Installs what is missing, builds an optimised Orvane (the editor and the programs it starts) and
# starts the editor from the build tree. Arguments go to the program: the documents to open (none
# opens a new untitled document).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'EOF'
usage: scripts/run.sh [--jobs N] [--build-only] [--] [FILE…]

Installs the Debian packages the editor needs (apt-get, as root or through sudo), builds an
optimised editor in build/release with the programs it starts (the previewer, the thumbnailer and
the symbol library's icon sources) and starts it with the documents given (none opens a new
untitled document). The first build compiles everything; later runs rebuild only what changed.

  --jobs N       compile N files at once (default: as many as the cores and the memory available
                 now allow, see scripts/build-jobs.sh)
  --build-only   build, but do not start the editor
  --help         show this text

Environment: ORVANE_RUN_BUILD_DIR (the build folder, default build/release).
EOF
}

jobs=""
start=true
while [ $# -gt 0 ]; do
  case "$1" in
    --help | -h)
      usage
      exit 0
      ;;
    --jobs)
      [ $# -ge 2 ] || { usage >&2; exit 2; }
      jobs=$2
      shift 2
      ;;
    --jobs=*)
      jobs=${1#--jobs=}
      shift
      ;;
    --build-only)
      start=false
      shift
      ;;
    --)
      shift
      break
      ;;
    -?*)
      echo "scripts/run.sh: unknown option \"$1\" (after --, a file's name may start with -)" >&2
      usage >&2
      exit 2
      ;;
    *)
      break
      ;;
  esac
done
if [ -n "$jobs" ] && ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "scripts/run.sh: --jobs takes a whole number of at least 1, not \"$jobs\"" >&2
  exit 2
fi

scripts/install-deps.sh

build_dir=${ORVANE_RUN_BUILD_DIR:-build/release}
# One optimised compile of an editor source needs up to about a gigabyte, so memory bounds the job
# count on machines with many cores and little memory, not only the cores.
if [ -z "$jobs" ]; then
  jobs=$(scripts/build-jobs.sh)
  available_kb=${ORVANE_MEMORY_AVAILABLE_KB:-$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)}
  reason="for $(nproc) cores and $((available_kb / 1048576)) GB of memory available"
else
  reason="as asked"
fi
if [ ! -f "$build_dir/apps/orvane/orvane" ]; then
  echo "Building Orvane in $build_dir with $jobs jobs $reason; the first build takes a while (see the README)"
else
  echo "Building what changed in $build_dir with $jobs jobs $reason"
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCHMARKS=OFF >/dev/null
# The editor and the programs it starts: the previewer, the thumbnailer and the symbol library's
# icon sources, whose manifests the build tree keeps under share/.
cmake --build "$build_dir" --parallel "$jobs" \
  --target orvane orvane-preview orvane-thumbnailer orvane-icon-sources
$start || exit 0
data_dirs=${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
export XDG_DATA_DIRS="$(cd "$build_dir" && pwd)/share:$data_dirs"
exec "$build_dir/apps/orvane/orvane" -- "$@"
