// Bounds from below and from above on the distance from a point to a loop, read off the loop's
// segments cut into pieces, for proofs that ask for them at hundreds of points.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace OrvaneCore {

// A loop's segments cut into pieces, each with the box of its control points and its chord. A piece
// lies within its box, which bounds the distance to the loop from below; and its every point
// projects onto the chord, so that each point of the chord lies within the control points' reach
// off the chord of a point of the piece, which bounds the distance from above. The proofs ask for
// these bounds at hundreds of points, so each segment also keeps the box of its pieces' boxes:
// a segment whose box lies farther than the nearest piece found so far holds no nearer piece, and
// skipping it leaves both bounds as they are.
class LoopDistances {
public:
    explicit LoopDistances(const std::vector<KQCanvasCore::CubicSegment>& segments);

    // No more than the distance from the point to the loop.
    double atLeast(platform::Point point) const;

    // No less than the distance from the point to the loop.
    double atMost(platform::Point point) const;

private:
    struct Chord {
        platform::Point from;
        platform::Point to;
        double spread = 0;
    };

    // The extremes of a segment's piece boxes as those boxes give them, so that the distance to
    // them is never more than the distance to any of the boxes.
    struct Bounds {
        double minX = std::numeric_limits<double>::infinity();
        double minY = std::numeric_limits<double>::infinity();
        double maxX = -std::numeric_limits<double>::infinity();
        double maxY = -std::numeric_limits<double>::infinity();

        void include(const platform::Rect& box)
        {
            minX = std::min(minX, box.minX());
            minY = std::min(minY, box.minY());
            maxX = std::max(maxX, box.maxX());
            maxY = std::max(maxY, box.maxY());
        }

        // The distance, or where either offset alone already exceeds `beyond` that offset, which
        // the distance exceeds too: the callers only ask whether it exceeds `beyond`.
        double distance(platform::Point point, double beyond) const
        {
            return cutDistance(std::max({minX - point.x, 0.0, point.x - maxX}),
                std::max({minY - point.y, 0.0, point.y - maxY}), beyond);
        }
    };

    static double cutDistance(double dx, double dy, double beyond)
    {
        const double larger = std::max(dx, dy);
        return larger > beyond ? larger : std::hypot(dx, dy);
    }

    // The distance to the box, or, when it exceeds `beyond`, some length that does too.
    static double boxDistance(const platform::Rect& box, platform::Point point, double beyond)
    {
        const double dx = std::max({box.minX() - point.x, 0.0, point.x - box.maxX()});
        const double dy = std::max({box.minY() - point.y, 0.0, point.y - box.maxY()});
        return cutDistance(dx, dy, beyond);
    }

    static constexpr int pieces = 16;
    static constexpr double chordRounding = 1e-9;
    std::vector<platform::Rect> boxes_;
    std::vector<Chord> chords_;
    std::vector<Bounds> segmentBounds_;
};

} // namespace OrvaneCore
