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

// What an outline's fill becomes under the non-zero rule, and whether it fills exactly what the
// outline filled under its own rule.
struct NonZeroFill {
    KQCanvasCore::Path path;
    bool exact = true;

    bool operator==(const NonZeroFill&) const = default;
};

// nonZeroEquivalent where no contour crosses, touches or runs along another or itself. Where one
// does, turning whole contours cannot give the even-odd fill: the boolean engine cuts the contours
// there and chains the pieces that bound the fill into new ones, unless the contours must stay as
// drawn (`keepContours`, for an outline that is also stroked, whose stroke follows them) or the
// work would exceed a bound that keeps hostile files cheap. Then the contours are turned whole
// and the fill is not exact.
NonZeroFill nonZeroFill(const KQCanvasCore::Path& path, bool keepContours);

// The contour drawn the other way round, from the same points.
KQCanvasCore::Subpath reversed(const KQCanvasCore::Subpath& subpath);

} // namespace OrvaneAppKit::EvenOddOutline
