#!/bin/sh
# The editor started from the build tree as scripts/run.sh starts it, with the build tree's data
# folder first among the data folders, finds the three icon-source programs beside its own source;
# on a fresh home, without a display or a network.
# usage: check-build-tree-sources.sh ORVANE BUILD_DIR
set -u
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" XDG_CACHE_HOME="$home/cache" \
  XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" XDG_DATA_DIRS="$2/share:/usr/share" \
  QT_QPA_PLATFORM=offscreen "$1" -ORVIconSourceSmokeTest YES >"$home/smoke.txt" 2>&1
expected='[icon-source-smoke] sources: builtin.sfsymbols, com.fernwick.orvane.IconifyFeed, com.fernwick.orvane.MaterialFeed, com.fernwick.orvane.PhosphorFeed'
grep -qxF "$expected" "$home/smoke.txt" && exit 0
echo "the editor from the build tree lists other sources:"
cat "$home/smoke.txt"
exit 1
