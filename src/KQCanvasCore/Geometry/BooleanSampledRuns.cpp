#include "KQCanvasCore/Geometry/BooleanSampledRuns.h"

#include "KQCanvasCore/Geometry/BooleanCurvedRuns.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace KQCanvasCore::PathBoolean {

using platform::Point;

bool runsAlongWithin(const CubicSegment& a, const CubicSegment& b, const SegmentBox& boundsB,
    std::span<const double> samples, double tolerance, int* pointsTaken)
{
    // A hair more than the tolerance, against the rounding of the bounds.
    double reach = tolerance * (1 + 1e-9) + 1e-12;
    // The cheap tests first for every sample: only a sample next to another that passes them
    // can make a near pair, so only those pay for the closest-point search.
    constexpr std::size_t held = 16;
    if (samples.size() > held)
        return runsAlong(a, b, samples, tolerance);
    const std::size_t count = samples.size();
    // Coordinates apart rather than points, which would be zeroed first: only those worked out
    // are read.
    std::array<double, held> xs;
    std::array<double, held> ys;
    std::array<bool, held> inBounds;
    int taken = 0;
    const auto takeSample = [&](std::size_t k) {
        Point p = a.point(samples[k]);
        ++taken;
        xs[k] = p.x;
        ys[k] = p.y;
        inBounds[k] = p.x >= boundsB.minX - reach && p.x <= boundsB.maxX + reach
            && p.y >= boundsB.minY - reach && p.y <= boundsB.maxY + reach;
    };
    // Every two consecutive samples hold one at an odd place, so those are worked out first: where
    // none lies within the bounds, no two consecutive ones do, and nothing is near. A sample at an
    // even place matters only beside one at an odd place within the bounds; any other is left out
    // of the bounds, which tells the tests below the same.
    bool oddInBounds = false;
    for (std::size_t k = 1; k < count; k += 2) {
        takeSample(k);
        oddInBounds = oddInBounds || inBounds[k];
    }
    if (!oddInBounds) {
        if (pointsTaken)
            *pointsTaken = taken;
        return false;
    }
    for (std::size_t k = 0; k < count; k += 2) {
        const bool besideBounded = (k > 0 && inBounds[k - 1]) || (k + 1 < count && inBounds[k + 1]);
        if (besideBounded)
            takeSample(k);
        else
            inBounds[k] = false;
    }
    if (pointsTaken)
        *pointsTaken = taken;
    // The hull is asked only of a sample beside another within the bounds: one without such a
    // neighbour is never part of a near pair, and no neighbour of it is either.
    std::array<bool, held> inReach;
    for (std::size_t k = 0; k < count; ++k) {
        bool boundedNeighbour = (k > 0 && inBounds[k - 1]) || (k + 1 < count && inBounds[k + 1]);
        inReach[k] = inBounds[k] && boundedNeighbour && !fartherThanFromHull({xs[k], ys[k]}, b, reach);
    }
    // A sample matters only as one of a near pair: with the one before it if that was near, or with
    // the next if that may be. Neither, and its search would tell nothing. A sample farther than
    // the reach from the hulls of both halves of b (tighter than b's own) is farther from b too; a
    // margin for the rounding of the halves and of the search's points, which lie within a few
    // units in the last place of the largest coordinate, keeps that answer the search's own.
    double largest = 0;
    for (Point q : {b.start, b.control1, b.control2, b.end})
        largest = std::max({largest, std::abs(q.x), std::abs(q.y)});
    const double halvesReach = reach + 1e-14 * largest;
    std::optional<std::pair<CubicSegment, CubicSegment>> halves;
    const auto nearB = [&](Point p) {
        if (std::isfinite(halvesReach)) {
            if (!halves)
                halves = b.split(0.5);
            if (fartherThanFromHull(p, halves->first, halvesReach)
                && fartherThanFromHull(p, halves->second, halvesReach))
                return false;
        }
        return withinReachOf(p, b, tolerance);
    };
    bool previousNear = false;
    for (std::size_t k = 0; k < count; ++k) {
        bool nextInReach = k + 1 < count && inReach[k + 1];
        bool neighbourInReach = (k > 0 && inReach[k - 1]) || nextInReach;
        bool near = inReach[k] && neighbourInReach && (previousNear || nextInReach) && nearB({xs[k], ys[k]});
        if (near && previousNear)
            return true;
        previousNear = near;
    }
    return false;
}

namespace {

// How far y lies beyond the band of x's control points along x's chord line, scaled by the chord's
// length, and that length squared; both ends lie on the line, up to a rounding of the chord that
// the margin covers. Not positive where y reaches into the band.
struct BandGap {
    double gap;
    double chordSquared;
};

[[gnu::always_inline]] inline BandGap gapBeyondTheBandOf(const CubicSegment& x, const CubicSegment& y)
{
    using namespace PointMath;
    const Point d = minus(x.end, x.start);
    const double offset1 = cross(d, minus(x.control1, x.start));
    const double offset2 = cross(d, minus(x.control2, x.start));
    const double low = std::min(0.0, std::min(offset1, offset2));
    const double high = std::max(0.0, std::max(offset1, offset2));
    const double o0 = cross(d, minus(y.start, x.start));
    const double o1 = cross(d, minus(y.control1, x.start));
    const double o2 = cross(d, minus(y.control2, x.start));
    const double o3 = cross(d, minus(y.end, x.start));
    const double otherLow = std::min(std::min(o0, o1), std::min(o2, o3));
    const double otherHigh = std::max(std::max(o0, o1), std::max(o2, o3));
    return {std::max(otherLow - high, low - otherHigh), dot(d, d)};
}

} // namespace

bool apartAcrossEitherChord(const CubicSegment& a, const CubicSegment& b, double reach)
{
    if (!(reach >= 0))
        return false;
    // The margin, and whether every coordinate is a number, are worked out only for a gap wider
    // than the reach: most pairs asked reach into each other's bands.
    const auto apartBy = [&](const BandGap& band) {
        if (!(band.gap > 0 && band.gap * band.gap > reach * reach * band.chordSquared))
            return false;
        double largest = 0;
        bool finite = true;
        for (const CubicSegment* segment : {&a, &b}) {
            for (Point p : {segment->start, segment->control1, segment->control2, segment->end}) {
                finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
                largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
            }
        }
        if (!finite || !(largest < 1e100))
            return false;
        // Points worked out on a segment lie within a few units in the last place of the largest
        // coordinate of its hull, and the offsets are off by as little beside the chord's length.
        const double margined = reach * (1 + 1e-9) + 1e-12 * largest;
        return band.gap * band.gap > margined * margined * band.chordSquared;
    };
    return apartBy(gapBeyondTheBandOf(a, b)) || apartBy(gapBeyondTheBandOf(b, a));
}

} // namespace KQCanvasCore::PathBoolean
