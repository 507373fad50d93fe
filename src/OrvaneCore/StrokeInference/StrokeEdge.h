// One edge of an analysed outline contour: a run of consecutive cubic segments that together form
// a straight line, a circular arc or a free curve, with its samples for the fitters.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "platform/graphics/Point.h"

#include <optional>
#include <vector>

namespace OrvaneCore {

struct StrokeEdge {
    enum class Kind { arc, line, free };

    Kind kind = Kind::free;
    // Arc edges only: the circle and the signed angle travelled from the first sample to the last
    // (positive counter-clockwise, y up).
    platform::Point centre;
    double radius = 0;
    double sweep = 0;
    // In travel order; after a wrap-around merge of a closed contour the list can run from its
    // last segments to its first.
    std::vector<int> segmentIndices;
    platform::Point start;
    platform::Point end;
    // Ten samples per segment, joint points kept once.
    std::vector<platform::Point> samples;

    bool isArc() const { return kind == Kind::arc; }
    bool isLine() const { return kind == Kind::line; }

    // A line when every sample and control lies within 0.06 of the chord, else an arc when the
    // samples fit a circle, else free.
    static StrokeEdge classify(const KQCanvasCore::CubicSegment& segment, int index);
    // Two lines within 0.02 rad of each other and 0.12 of one line, or two arcs of one circle;
    // nothing for any other pair.
    static std::optional<StrokeEdge> merged(const StrokeEdge& a, const StrokeEdge& b);
    // Merges neighbours in order and, for a closed contour, its last edge into its first.
    static std::vector<StrokeEdge> mergeAdjacent(std::vector<StrokeEdge> edges, bool isClosed);

    friend bool operator==(const StrokeEdge&, const StrokeEdge&) = default;
};

} // namespace OrvaneCore
