// An axis-aligned box by its low and high corners, as the geometry kit's searches compare boxes of
// segments and pieces: closed on every side for overlap, unlike platform::Rect's containment.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/SegmentBoxIndex.h"

#include <algorithm>

namespace KQCanvasCore {

struct SegmentBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    static SegmentBox of(const CubicSegment& segment) { return of(segment.bounds()); }
    static SegmentBox of(const platform::Rect& rect)
    {
        return {
            rect.origin.x, rect.origin.y, rect.origin.x + rect.size.width, rect.origin.y + rect.size.height};
    }
    // The box of the control points, which holds the curve without working out its extremes.
    static SegmentBox ofControls(const CubicSegment& segment)
    {
        return {std::min({segment.start.x, segment.control1.x, segment.control2.x, segment.end.x}),
            std::min({segment.start.y, segment.control1.y, segment.control2.y, segment.end.y}),
            std::max({segment.start.x, segment.control1.x, segment.control2.x, segment.end.x}),
            std::max({segment.start.y, segment.control1.y, segment.control2.y, segment.end.y})};
    }
    SegmentBox grown(double by) const { return {minX - by, minY - by, maxX + by, maxY + by}; }
    bool intersects(const SegmentBox& other) const
    {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
    // The platform's rectangle containment leaves out the upper edges.
    bool contains(platform::Point p) const { return p.x >= minX && p.x < maxX && p.y >= minY && p.y < maxY; }
    PathBoolean::SegmentBoxIndex::Box indexBox() const { return {minX, minY, maxX, maxY}; }
};

} // namespace KQCanvasCore
