// The polygon a rasterizer fills for the stroke of a closed subpath, and whether its nonzero fill
// leaves a hole where the stroke's reach would cover the paper. The stroker keeps an inner loop that
// the stroke overruns wherever renderers keep it, so that the outline draws what they draw.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "OrvaneCore/Values/StrokeJoin.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <vector>

namespace OrvaneCore {

// Both offset sides of a closed subpath as renderers build them: every segment flattened and offset
// half the width to either side, the outer side of a corner given its join, the inner side taken
// through the corner itself. A point is inked when the two sides' winding numbers differ.
class RasterStrokePolygon {
public:
    RasterStrokePolygon(const std::vector<KQCanvasCore::CubicSegment>& closedSubpath, double h,
        StrokeJoin join, double miterLimit);

    // The nonzero winding of the stroke at the point: zero where it leaves the paper bare.
    int winding(platform::Point point) const;
    // How far the point lies from the nearest edge of either side.
    double distanceToEdges(platform::Point point) const;
    // How far the point lies from the flattened centreline.
    double distanceToCentreline(platform::Point point) const;

    // Whether somewhere in the box a place more than `margin` wide is within the stroke's reach of
    // the centreline yet left bare by the fill: the hole a too-small contour keeps in renderers'
    // drawings, unless its joins cover it.
    bool leavesHoleWithin(const platform::Rect& box, double margin) const;

    const std::vector<platform::Point>& left() const { return m_left; }
    const std::vector<platform::Point>& right() const { return m_right; }

private:
    double m_h;
    std::vector<platform::Point> m_centreline;
    std::vector<platform::Point> m_left;
    std::vector<platform::Point> m_right;
};

} // namespace OrvaneCore
