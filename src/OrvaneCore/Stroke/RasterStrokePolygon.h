// The polygon a rasterizer fills for the stroke of a closed subpath, and whether its nonzero fill
// leaves a hole where the stroke's reach would cover the paper. The stroker keeps an inner loop that
// the stroke overruns wherever renderers keep it, so that the outline draws what they draw.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"
#include "OrvaneCore/Values/StrokeJoin.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <vector>

namespace OrvaneCore {

// Both offset sides of a closed subpath as renderers build them: every segment flattened and offset
// half the width to either side, the outer side of a corner given its join, the inner side taken
// through the corner itself. A point is inked when the two sides' winding numbers differ.
class RasterStrokePolygon {
public:
    RasterStrokePolygon(const std::vector<KQCanvasCore::CubicSegment>& closedSubpath, double h,
        StrokeJoin join, double miterLimit);

    // Whether somewhere in the box a place more than `margin` wide is within the stroke's reach of
    // the centreline yet left bare by the fill: the hole a too-small contour keeps in renderers'
    // drawings, unless its joins cover it. The box is searched on a fixed grid of points, each
    // measured against the edges near it and the edges its row crosses, so that the cost grows with
    // the outline, not with the area of the box times the outline.
    bool leavesHoleWithin(const platform::Rect& box, double margin) const;

    // The edges that hole searches have measured a point against, over every polygon on every
    // thread since the program started: the work a test can bound where its time cannot be.
    static std::uint64_t measuredEdges();

    // A closed polyline, its last point joined back to its first, with the boxes of its edges in
    // runs of a fixed count, so that a search passes over the runs far from what it asks about.
    struct Outline {
        std::vector<platform::Point> points;
        std::vector<KQCanvasCore::SegmentBox> runs;

        // Boxes the runs of the points as they stand.
        void boxRuns();
    };

    const Outline& centreline() const { return m_centreline; }
    const Outline& left() const { return m_left; }
    const Outline& right() const { return m_right; }

private:
    double m_h;
    Outline m_centreline;
    Outline m_left;
    Outline m_right;
};

} // namespace OrvaneCore
