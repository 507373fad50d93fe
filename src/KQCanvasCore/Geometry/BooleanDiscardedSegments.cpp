#include "KQCanvasCore/Geometry/BooleanDiscardedSegments.h"

#include "KQCanvasCore/Geometry/BooleanFillSide.h"
#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/SegmentBoxIndex.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore::PathBoolean {

namespace {

// Whether the curve stays out of the box, proved by halving it until each half's control polygon
// misses the box; false when that takes more halvings than allowed.
bool staysOutside(const CubicSegment& segment, const SegmentBox& box, int halvings)
{
    if (!SegmentBox::ofControls(segment).intersects(box))
        return true;
    const auto within = [&](platform::Point p) {
        return p.x >= box.minX && p.x <= box.maxX && p.y >= box.minY && p.y <= box.maxY;
    };
    // An end point in the box settles it at once; a curve running through the box would otherwise
    // be halved into every one of its pieces.
    if (halvings == 0 || within(segment.start) || within(segment.end))
        return false;
    // The halves exactly as split(0.5) makes them, worked out in place: a curve passing the box is
    // halved into many pieces, each of which would otherwise pay for a call and its copies.
    using PointMath::lerp;
    const platform::Point p01 = lerp(segment.start, segment.control1, 0.5);
    const platform::Point p12 = lerp(segment.control1, segment.control2, 0.5);
    const platform::Point p23 = lerp(segment.control2, segment.end, 0.5);
    const platform::Point p012 = lerp(p01, p12, 0.5);
    const platform::Point p123 = lerp(p12, p23, 0.5);
    const platform::Point middle = lerp(p012, p123, 0.5);
    return staysOutside(CubicSegment {segment.start, p01, p012, middle}, box, halvings - 1)
        && staysOutside(CubicSegment {middle, p123, p23, segment.end}, box, halvings - 1);
}

// How finely the other boundary and the operand's own segments are halved before a segment counts
// as too close to tell.
constexpr int boundaryHalvings = 10;
constexpr int pieceHalvings = 5;

} // namespace

std::vector<char> discardedSegments(const std::vector<CubicSegment>& segments, const Path& other,
    const platform::PathContainmentIndex& otherContainment, bool keptInside)
{
    std::vector<char> discarded(segments.size(), 0);
    const std::vector<CubicSegment> boundary = closedSegments(other);
    if (boundary.empty())
        return discarded;
    std::vector<SegmentBox> boundaryBoxes;
    boundaryBoxes.reserve(boundary.size());
    double otherSide = 0;
    for (const CubicSegment& segment : boundary) {
        boundaryBoxes.push_back(SegmentBox::ofControls(segment));
        const SegmentBox& box = boundaryBoxes.back();
        otherSide = std::max({otherSide, box.maxX - box.minX, box.maxY - box.minY});
    }
    if (!std::isfinite(otherSide))
        return discarded;
    SegmentBox extent = boundaryBoxes.front();
    for (const SegmentBox& box : boundaryBoxes)
        extent = {std::min(extent.minX, box.minX), std::min(extent.minY, box.minY),
            std::max(extent.maxX, box.maxX), std::max(extent.maxY, box.maxY)};
    const SegmentBoxIndex index(boundaryBoxes);

    // Whether no boundary of the other path comes within the margin of the piece, halving it where
    // its box comes too close (a long diagonal curve's box may hold a boundary that the curve itself
    // keeps well away from). Its halves are looked at only once the candidates' loop is done, so
    // they share one list of candidates with it.
    std::vector<std::size_t> near;
    const auto staysClear
        = [&](const auto& self, const CubicSegment& piece, double margin, int splits) -> bool {
        const SegmentBox own = SegmentBox::ofControls(piece);
        const SegmentBox grown = own.grown(margin);
        if (!std::isfinite(grown.minX) || !std::isfinite(grown.minY) || !std::isfinite(grown.maxX)
            || !std::isfinite(grown.maxY))
            return false;
        if (!grown.intersects(extent))
            return true;
        bool clear = true;
        index.candidates(grown, near);
        for (std::size_t k : near) {
            if (!staysOutside(boundary[k], grown, boundaryHalvings)) {
                clear = false;
                break;
            }
        }
        if (clear)
            return true;
        if (splits == 0)
            return false;
        const auto [first, second] = piece.split(0.5);
        return self(self, first, margin, splits - 1) && self(self, second, margin, splits - 1);
    };

    // The side of the previous segment while it stayed clear: 1 inside, 0 outside, -1 not known.
    int previousSide = -1;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SegmentBox own = SegmentBox::ofControls(segments[i]);
        const double side = std::max({otherSide, own.maxX - own.minX, own.maxY - own.minY});
        // Edge matching reaches twice the pair tolerance from an end point; twice that again
        // leaves room for rounding.
        const double margin = 4 * std::max(side * 0.002, 0.001);
        const bool follows = i > 0 && segments[i].start == segments[i - 1].end;
        if (!staysClear(staysClear, segments[i], margin, pieceHalvings)) {
            previousSide = -1;
            continue;
        }
        // The curve does not meet the other boundary, so all of it lies on one side, the side of
        // a clear segment it continues.
        if (!follows || previousSide < 0)
            previousSide
                = pathContains(otherContainment, other.fillRule, bezierMidpoint(segments[i])) ? 1 : 0;
        discarded[i] = (previousSide == 1) != keptInside;
    }
    return discarded;
}

std::size_t mostDiscardedSegments(const std::vector<CubicSegment>& segments, const Path& other,
    const platform::PathContainmentIndex& otherContainment, bool keptInside)
{
    // A marked segment keeps a margin from the other boundary, so that the question about its start
    // point is not one on the boundary, where the answer could differ from its midpoint's.
    std::size_t most = 0;
    for (const CubicSegment& segment : segments)
        if (pathContains(otherContainment, other.fillRule, segment.start) != keptInside)
            ++most;
    return most;
}

} // namespace KQCanvasCore::PathBoolean
