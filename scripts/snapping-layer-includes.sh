#!/usr/bin/env bash
# Moves the canvas core's snapping headers to their layers and rewrites every include of their
# old paths. Idempotent: run it again after merging branches that still use the old paths.
# Usage: scripts/snapping-layer-includes.sh [repository root]
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
core="$root/src/KQCanvasCore"

moves=(
  "Layout/SelectionID.h Values/SelectionID.h"
  "Layout/StatusLabel.h Values/StatusLabel.h"
  "Layout/GridSnap.h Snapping/GridSnap.h"
  "Layout/GridSnap.cpp Snapping/GridSnap.cpp"
  "Snapping/SnapFeatureProviding.h Layout/SnapFeatureProviding.h"
  "Snapping/SnapTargetProvider.h Layout/SnapTargetProvider.h"
)

for move in "${moves[@]}"; do
  read -r from to <<<"$move"
  if [[ -e "$core/$from" && ! -e "$core/$to" ]]; then
    mkdir -p "$(dirname "$core/$to")"
    if git -C "$root" ls-files --error-unmatch "src/KQCanvasCore/$from" >/dev/null 2>&1; then
      git -C "$root" mv "src/KQCanvasCore/$from" "src/KQCanvasCore/$to"
    else
      mv "$core/$from" "$core/$to"
    fi
  fi
done

changed=()
while IFS= read -r -d '' file; do
  before=$(cksum <"$file")
  for move in "${moves[@]}"; do
    read -r from to <<<"$move"
    [[ "$from" == *.h ]] || continue
    sed -i "s|#include \"KQCanvasCore/$from\"|#include \"KQCanvasCore/$to\"|" "$file"
  done
  [[ "$(cksum <"$file")" == "$before" ]] || changed+=("$file")
done < <(find "$root/src" "$root/bench" "$root/apps" "$root/fuzz" "$root/tests" \
  \( -name build -prune \) -o \( -name '*.h' -o -name '*.cpp' \) -type f -print0 2>/dev/null)

# The rewritten lines may now sort elsewhere in their include block.
if ((${#changed[@]})) && command -v clang-format >/dev/null; then
  clang-format -i --style="file:$root/.clang-format" "${changed[@]}"
fi
printf '%s\n' "${changed[@]}"
