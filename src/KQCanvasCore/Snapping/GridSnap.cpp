/*
 * Rounds points to grid intersections and finds the smallest move that brings one of a set of
 * features onto one. correction measures its candidates through quantize, so both share the same
 * floor and rounding.
 */
#include "KQCanvasCore/Snapping/GridSnap.h"

#include "KQCanvasCore/Snapping/SnapFeature.h"

#include <cmath>
#include <limits>

namespace KQCanvasCore {

using platform::Point;

Point GridSnap::quantize(Point point) const
{
    // The field can be written directly, so the floor is applied again here.
    const double width = std::max(spacing.width, 0.001);
    const double height = std::max(spacing.height, 0.001);
    // Rounding is relative to the origin: with spacing 10 and origin 3, an x of 17 gives
    // round(1.4) * 10 + 3 = 13.
    return {std::round((point.x - origin.x) / width) * width + origin.x,
        std::round((point.y - origin.y) / height) * height + origin.y};
}

Point GridSnap::correction(std::span<const SnapFeature> features) const
{
    Point best;
    double bestLength = std::numeric_limits<double>::infinity();
    auto consider = [&](Point candidate) {
        const Point delta = quantize(candidate) - candidate;
        const double length = std::hypot(delta.x, delta.y);
        // A NaN or infinite length fails this test, so such a point cannot become the best.
        if (length < bestLength) {
            bestLength = length;
            best = delta;
        }
    };
    for (const SnapFeature& feature : features) {
        if (const Point* point = feature.geometry.point()) {
            consider(*point);
        } else if (const SnapSegment* segment = feature.geometry.segment()) {
            consider(segment->start);
            consider(segment->end);
        } else if (const SnapLine* line = feature.geometry.line()) {
            consider(line->through);
        }
    }
    // The length is still infinite if no candidate was accepted, as with bare directions only.
    return std::isfinite(bestLength) ? best : Point {};
}

} // namespace KQCanvasCore
