#!/usr/bin/env bash
# Runs a program (a widget test or the editor itself) in a private X server, with Qt on its xcb
# platform: the way end-to-end tests see the program as a user would.
#     scripts/run-under-x.sh ./build/dev/apps/orvane/orvane
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 <program> [arguments...]" >&2
  exit 2
fi
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24 -nolisten tcp" \
  env QT_QPA_PLATFORM=xcb "$@"
