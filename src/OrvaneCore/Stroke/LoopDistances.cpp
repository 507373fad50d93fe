/*
 * Cuts each segment of a loop into 16 pieces once, then answers lower and upper distance bounds by
 * scanning the pieces. Boxes and chords lie in flat lists in step with each other, so the pieces
 * of segment 2 are entries 32 to 47 in both. Both queries return infinity for an empty loop.
 */
#include "OrvaneCore/Stroke/LoopDistances.h"

#include "KQCanvasCore/Geometry/PointMath.h"
#include "OrvaneCore/Stroke/OffsetLoopCrossing.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using platform::Point;

LoopDistances::LoopDistances(const std::vector<CubicSegment>& segments)
{
    for (const CubicSegment& segment : segments) {
        Bounds around;
        for (int k = 0; k < pieces; ++k) {
            const CubicSegment piece
                = OffsetLoopParts::subsegment(segment, k / double(pieces), (k + 1) / double(pieces));
            const platform::Rect box = OffsetLoopParts::controlBounds(piece, 0);
            around.include(box);
            boxes_.push_back(box);
            // The spread is the farther of the two inner control points from the chord; the outer
            // two lie on it.
            chords_.push_back({piece.start, piece.end,
                std::max(KQCanvasCore::PointMath::distanceToSegment(piece.control1, piece.start, piece.end),
                    KQCanvasCore::PointMath::distanceToSegment(piece.control2, piece.start, piece.end))});
        }
        segmentBounds_.push_back(around);
    }
}

double LoopDistances::atLeast(Point point) const
{
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t s = 0; s < segmentBounds_.size(); ++s) {
        // The running minimum serves as the cut-off, so skipping gets more effective as nearer
        // pieces turn up.
        if (segmentBounds_[s].distance(point, nearest) > nearest)
            continue;
        for (std::size_t k = s * pieces; k < (s + 1) * pieces; ++k)
            nearest = std::min(nearest, boxDistance(boxes_[k], point, nearest));
    }
    return nearest;
}

double LoopDistances::atMost(Point point) const
{
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t s = 0; s < segmentBounds_.size(); ++s) {
        // A chord lies within its piece's box; the allowance covers the rounding of the
        // distance to it.
        if (segmentBounds_[s].distance(point, nearest + chordRounding) > nearest + chordRounding)
            continue;
        for (std::size_t k = s * pieces; k < (s + 1) * pieces; ++k) {
            const Chord& chord = chords_[k];
            // A point 3 from a chord with spread 0.5 is at most 3.5 from the loop.
            nearest = std::min(nearest,
                KQCanvasCore::PointMath::distanceToSegment(point, chord.from, chord.to) + chord.spread);
        }
    }
    return nearest;
}

} // namespace OrvaneCore
