// The document fills every outline by the non-zero rule. An SVG outline filled even-odd becomes the
// same picture under non-zero by turning each contour to match its nesting depth: contours at even
// depth run one way, the holes and islands inside them the other. Node counts and order within a
// contour stay, so corresponding outlines of several weights stay point for point alike.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"

namespace OrvaneAppKit::EvenOddOutline {

// The path with its contours turned so that the non-zero rule fills what even-odd fills, ruled
// non-zero. Exact for contours that do not cross each other; a path ruled non-zero, or with one
// contour, comes back unchanged.
KQCanvasCore::Path nonZeroEquivalent(const KQCanvasCore::Path& path);

// The contour drawn the other way round, from the same points.
KQCanvasCore::Subpath reversed(const KQCanvasCore::Subpath& subpath);

} // namespace OrvaneAppKit::EvenOddOutline
