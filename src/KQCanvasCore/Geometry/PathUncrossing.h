// The region a path fills by its own rule as contours that neither cross nor overlap, for callers
// that must hand that region on under another fill rule.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"

#include <optional>

namespace KQCanvasCore {

// The path cut where its contours cross, coincide with or overlap each other or themselves, and the
// pieces that bound what its rule fills chained again into closed contours under the non-zero rule,
// the filled region on each segment's left. Nothing when no such place was found: then turning
// whole contours is enough to fill the same region under another rule.
std::optional<Path> uncrossedPath(const Path& path);

} // namespace KQCanvasCore
