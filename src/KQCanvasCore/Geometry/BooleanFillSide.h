// On which side of a segment a path is filled, told by points just beside the segment's middle
// asked of the path's containment.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/FillRule.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/PathContainmentIndex.h"

#include <optional>
#include <utility>

namespace KQCanvasCore::PathBoolean {

// On which side of the segment the path is filled: false for the left, true for the right, nothing
// when both or neither side is.
std::optional<bool> sideOfFill(const CubicSegment& segment, const platform::GraphicsPath& graphicsPath,
    FillRule fillRule, double offset);
// The same against a path's containment index, for many segments of one path.
std::optional<bool> sideOfFill(const CubicSegment& segment,
    const platform::PathContainmentIndex& graphicsPath, FillRule fillRule, double offset);

// The points at the offset to the left and to the right of the segment's middle, none where it
// has no direction there.
std::optional<std::pair<platform::Point, platform::Point>> sideProbes(
    const CubicSegment& segment, double offset);

// The Bézier midpoint, B(0.5).
platform::Point bezierMidpoint(const CubicSegment& segment);

// The containment index of the path's graphics path, built from its segments without that path.
platform::PathContainmentIndex containmentIndexOf(const Path& path);

// Whether the platform path holds the point under the rule.
bool pathContains(const platform::GraphicsPath& graphicsPath, FillRule fillRule, platform::Point point);
bool pathContains(
    const platform::PathContainmentIndex& graphicsPath, FillRule fillRule, platform::Point point);

} // namespace KQCanvasCore::PathBoolean
