// The geometry kit's one box type besides platform::Rect: an axis-aligned box by its low and high
// corners, as the searches over segments and pieces (the box index, the sweep of a boundary, the
// crossing search, the cutting into edges) compare them. Closed on every side for overlap; its
// containment of a point leaves out the upper edges, as the platform's rectangle does.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"

#include <algorithm>
#include <cstddef>
#include <functional>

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
    // Inlined: searches that halve curves ask it of every piece.
    [[gnu::always_inline]] static SegmentBox ofControls(const CubicSegment& segment)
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
    // The longer of the two sides.
    double largestSide() const { return std::max(maxX - minX, maxY - minY); }

    bool operator==(const SegmentBox&) const = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::SegmentBox> {
    std::size_t operator()(const KQCanvasCore::SegmentBox& box) const noexcept;
};
