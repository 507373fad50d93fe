#include "OrvaneCore/Stroke/ClippedBandArea.h"

#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "OrvaneCore/Geometry/NonZeroArea.h"
#include "OrvaneCore/Stroke/LoopOrientation.h"
#include "OrvaneCore/Stroke/OffsetLoopCrossing.h"
#include "OrvaneCore/Stroke/StrokeMath.h"
#include "OrvaneCore/Stroke/StrokedBandNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::Point;

namespace {

using StrokeMath::cross;
using StrokeMath::dot;
using StrokeMath::length;

// Twice the area of the region the path fills under the non-zero rule: its boundary is the set of
// segments that separate filled from unfilled, each with the fill on its left, so the shoelace sum
// over them does not depend on how they chain into loops.
double normalizedRegionShoelaceSum(const Path& path)
{
    double sum = 0;
    for (const CubicSegment& segment : KQCanvasCore::PathBoolean::preparedOperand(path, FillRule::nonZero)) {
        const std::vector<Point> points = segment.flattened(8);
        for (std::size_t k = 0; k + 1 < points.size(); ++k)
            sum += cross(points[k], points[k + 1]);
    }
    return sum;
}

// Whether a straight segment's control points run past an end of its chord, which the boundary
// resolution takes as the chord itself.
bool runsPastItsChord(const CubicSegment& segment)
{
    if (!segment.isLinear())
        return false;
    const Point chord = segment.end - segment.start;
    const double length = dot(chord, chord);
    return std::ranges::any_of(std::array {segment.control1, segment.control2}, [&](Point control) {
        const double along = dot(control - segment.start, chord);
        return along < 0 || along > length;
    });
}

// Whether a line through the joint has every control point of `before` (which ends at the joint) on
// one side and every one of `after` (which starts there) clearly on the other, or the other way
// round: the two then meet at the joint only, and no cut of either falls elsewhere.
bool meetOnlyAtJoint(const CubicSegment& before, const CubicSegment& after)
{
    const Point joint = after.start;
    std::array<Point, 3> first {before.start - joint, before.control1 - joint, before.control2 - joint};
    std::array<Point, 3> second {after.control1 - joint, after.control2 - joint, after.end - joint};
    // Clearly: by an angle a boundary resolution would not take for two pieces running along each
    // other from the joint.
    constexpr double clearSine = 0.05;
    const auto separates = [](Point line, const std::array<Point, 3>& near, const std::array<Point, 3>& far) {
        const double lineLength = length(line);
        if (!(lineLength > 0))
            return false;
        for (const double side : {1.0, -1.0}) {
            // Control points on the joint itself are on both sides.
            const bool nearHeld
                = std::ranges::all_of(near, [&](Point p) { return side * cross(line, p) <= 0; });
            const bool farClear = std::ranges::all_of(far, [&](Point p) {
                return p == Point {0, 0} || side * cross(line, p) > clearSine * lineLength * length(p);
            });
            if (nearHeld && farClear)
                return true;
        }
        return false;
    };
    // A separating line can be turned until it runs along one of the points, or, at a joint where
    // the two leave in opposite directions, across one.
    const auto either = [&](Point line) {
        return separates(line, first, second) || separates(line, second, first)
            || separates({-line.y, line.x}, first, second) || separates({-line.y, line.x}, second, first);
    };
    return std::ranges::any_of(first, either) || std::ranges::any_of(second, either);
}

// Whether the segment moves steadily along one direction, its chord's or one of its legs' (legs of
// no length aside): it then cannot cross itself.
bool cannotLoop(const CubicSegment& segment)
{
    const std::array<Point, 3> legs {segment.control1 - segment.start, segment.control2 - segment.control1,
        segment.end - segment.control2};
    return std::ranges::any_of(
        std::array {segment.end - segment.start, legs[0], legs[1], legs[2]}, [&](Point d) {
            return std::ranges::all_of(legs, [&](Point leg) {
                return leg == Point {0, 0} || dot(leg, d) > 0;
            });
        });
}

// Whether the control hulls of the two segments lie farther than `gap` apart, told by the axes
// across the lines through every two of one segment's control points (those across the hulls'
// edges among them), the segments halved a few times over where their hulls come nearer.
bool hullsApart(const CubicSegment& a, const CubicSegment& b, double gap, int halvings)
{
    const std::array<Point, 4> first {a.start, a.control1, a.control2, a.end};
    const std::array<Point, 4> second {b.start, b.control1, b.control2, b.end};
    const auto apartAlong = [&](Point axis) {
        const double size = length(axis);
        if (!(size > 0))
            return false;
        double lowA = std::numeric_limits<double>::infinity();
        double highA = -lowA;
        double lowB = lowA;
        double highB = -lowA;
        for (const Point p : first) {
            lowA = std::min(lowA, dot(p, axis));
            highA = std::max(highA, dot(p, axis));
        }
        for (const Point p : second) {
            lowB = std::min(lowB, dot(p, axis));
            highB = std::max(highB, dot(p, axis));
        }
        return lowB - highA > gap * size || lowA - highB > gap * size;
    };
    for (const std::array<Point, 4>* points : {&first, &second}) {
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t j = i + 1; j < 4; ++j) {
                const Point d = (*points)[j] - (*points)[i];
                if (apartAlong({-d.y, d.x}))
                    return true;
            }
        }
    }
    if (halvings <= 0)
        return false;
    const auto [a1, a2] = a.split(0.5);
    const auto [b1, b2] = b.split(0.5);
    return hullsApart(a1, b1, gap, halvings - 1) && hullsApart(a1, b2, gap, halvings - 1)
        && hullsApart(a2, b1, gap, halvings - 1) && hullsApart(a2, b2, gap, halvings - 1);
}

// Twice the largest pair tolerance the boundary resolution gives segments within `largest` across:
// how near two segments may come before it looks for their crossings, and how far it may weld a
// cut end. None when the band has gaps between its segments or points that are not finite. The
// lines closing the subpaths count, as the resolution closes them.
std::optional<double> resolutionReach(const Path& band)
{
    double largest = 0;
    const auto include = [&](const CubicSegment& s) {
        const std::array<Point, 4> points {s.start, s.control1, s.control2, s.end};
        if (!std::ranges::all_of(points, [](Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }))
            return false;
        const platform::Rect box = OffsetLoopParts::controlBounds(s, 0);
        largest = std::max({largest, box.width(), box.height()});
        return true;
    };
    for (const Subpath& subpath : band.subpaths) {
        for (std::size_t k = 0; k < subpath.segments.size(); ++k) {
            const CubicSegment& s = subpath.segments[k];
            if ((k > 0 && distance(subpath.segments[k - 1].end, s.start) > 0) || !include(s))
                return std::nullopt;
        }
        if (!subpath.segments.empty()
            && !include(CubicSegment::line(subpath.segments.back().end, subpath.segments.front().start)))
            return std::nullopt;
    }
    const platform::Rect extent = platform::Rect::make(0, 0, largest, largest);
    return 2 * KQCanvasCore::PathBoolean::pairTolerance(extent, extent);
}

// Twice the area the weld of both ends of a piece by `reach` may move its chords by.
double weldedEndsReach(const CubicSegment& segment, double reach)
{
    const auto leg = [](Point a, Point b) { return length(b - a); };
    const double legs = leg(segment.start, segment.control1) + leg(segment.control1, segment.control2)
        + leg(segment.control2, segment.end);
    return 4 * reach * (legs + reach);
}

// Twice the area, off both ways, by which the segment's flattening in the sweep and that of the
// parts the resolution may cut it into may lie from the curve.
double flattenedBothWaysReach(const FlatteningErrorBounds& bounds)
{
    return 2 * (bounds.own + bounds.parts);
}

double flattenedBothWaysReach(const CubicSegment& segment)
{
    return flattenedBothWaysReach(flatteningErrorBounds(segment, 8));
}

// The flattening bounds of every segment of the band, subpath by subpath, as the sweep and both
// reaches below read them.
std::vector<FlatteningErrorBounds> segmentFlatteningBounds(const Path& band)
{
    std::vector<FlatteningErrorBounds> bounds;
    for (const Subpath& subpath : band.subpaths) {
        for (const CubicSegment& segment : subpath.segments)
            bounds.push_back(flatteningErrorBounds(segment, 8));
    }
    return bounds;
}

// How far the sum the boundary resolution of the band gives (normalizedRegionShoelaceSum) may lie
// from twice the band's flattened non-zero area: every piece the resolution keeps is a part of a
// segment, its ends welded by at most its pair tolerance, and each flattening lies within its
// flattening bound of the curves. `bounds` are the band's segmentFlatteningBounds and `reach` its
// resolutionReach, which holds only for a band without gaps or points that are not finite.
double everySegmentReach(const Path& band, std::span<const FlatteningErrorBounds> bounds, double reach)
{
    double sum = 0;
    std::size_t index = 0;
    for (const Subpath& subpath : band.subpaths) {
        if (subpath.segments.empty())
            continue;
        for (const CubicSegment& segment : subpath.segments)
            sum += flattenedBothWaysReach(bounds[index++]) + weldedEndsReach(segment, reach);
        const Point last = subpath.segments.back().end;
        const Point first = subpath.segments.front().start;
        if (distance(last, first) > KQCanvasCore::GeometryTolerance::samePoint)
            sum += weldedEndsReach(CubicSegment::line(last, first), reach);
    }
    return sum;
}

// The same bound, taken only where the two may differ: the resolution hands back unchanged every
// segment it cuts nowhere, flattened as the sweep flattens it (but for a straight one, which the
// sweep takes as its chord). The segments it may cut are those coming near a segment that is no
// neighbour, crossing a neighbour away from their joint, looping on themselves or running past
// their chords.
double resolvedSumReach(const Path& band, std::span<const FlatteningErrorBounds> bounds, double reach)
{
    struct Member {
        CubicSegment segment;
        platform::Rect box;
        std::size_t previous = 0;
        std::size_t next = 0;
        // None for the line closing a subpath.
        const FlatteningErrorBounds* bounds = nullptr;
    };
    std::vector<Member> members;
    std::size_t index = 0;
    for (const Subpath& subpath : band.subpaths) {
        if (subpath.segments.empty())
            continue;
        const std::size_t first = members.size();
        for (const CubicSegment& segment : subpath.segments)
            members.push_back({segment, {}, 0, 0, &bounds[index++]});
        if (distance(subpath.segments.back().end, subpath.segments.front().start)
            > KQCanvasCore::GeometryTolerance::samePoint)
            members.push_back(
                {CubicSegment::line(subpath.segments.back().end, subpath.segments.front().start), {}, 0, 0});
        const std::size_t count = members.size() - first;
        for (std::size_t k = 0; k < count; ++k) {
            members[first + k].previous = first + (k + count - 1) % count;
            members[first + k].next = first + (k + 1) % count;
        }
    }
    for (Member& member : members)
        member.box = OffsetLoopParts::controlBounds(member.segment, 0);
    std::vector<char> mayBeCut(members.size(), 0);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& member = members[i];
        if (member.previous == i || !cannotLoop(member.segment) || runsPastItsChord(member.segment)
            || !meetOnlyAtJoint(members[member.previous].segment, member.segment)) {
            mayBeCut[i] = 1;
            mayBeCut[member.previous] = 1;
        }
    }
    std::vector<std::size_t> byLeft(members.size());
    for (std::size_t i = 0; i < byLeft.size(); ++i)
        byLeft[i] = i;
    std::ranges::sort(byLeft, {}, [&](std::size_t i) { return members[i].box.minX(); });
    for (std::size_t a = 0; a < byLeft.size(); ++a) {
        const Member& one = members[byLeft[a]];
        for (std::size_t b = a + 1; b < byLeft.size(); ++b) {
            const std::size_t j = byLeft[b];
            const Member& other = members[j];
            if (other.box.minX() > one.box.maxX() + reach)
                break;
            // Both already cut, the pair can mark nothing more.
            if (j == one.previous || j == one.next || (mayBeCut[byLeft[a]] && mayBeCut[j]))
                continue;
            if (other.box.minY() <= one.box.maxY() + reach && one.box.minY() <= other.box.maxY() + reach
                && !hullsApart(one.segment, other.segment, reach, 3)) {
                mayBeCut[byLeft[a]] = 1;
                mayBeCut[j] = 1;
            }
        }
    }
    double sum = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& member = members[i];
        // A weld at an end of a cut segment may also move the end a neighbour shares with it.
        if (mayBeCut[i] || flattensAsChord(member.segment))
            sum += member.bounds ? flattenedBothWaysReach(*member.bounds)
                                 : flattenedBothWaysReach(member.segment);
        if (mayBeCut[i] || mayBeCut[member.previous] || mayBeCut[member.next])
            sum += weldedEndsReach(member.segment, reach);
    }
    return sum;
}

} // namespace

bool clipMatchesBand(const Path& clipped, const Path& band)
{
    const Path kept = withoutSpecks(band, strokerSpeckReach);
    const double clippedArea = std::abs(flattenedShoelaceSum(clipped));
    // Resolving the band's boundary costs about as much as the clip, only to read its area: the
    // band's area measured by a sweep, with how far the resolved sum may lie from it, mostly
    // settles the comparison alone. The bound over every segment costs little and mostly does; the
    // one over the segments the resolution may cut is tried before giving up.
    if (const std::optional<double> reach = resolutionReach(kept)) {
        const std::vector<FlatteningErrorBounds> bounds = segmentFlatteningBounds(kept);
        const double twiceArea = 2 * nonZeroFlattenedArea(kept, 8, bounds).area;
        for (const auto& bound : {everySegmentReach, resolvedSumReach}) {
            // With a billionth of the area for the rounding of the two sums.
            const double slack = bound(kept, bounds, *reach) + 1e-9 * twiceArea;
            if (1.25 * (twiceArea - slack) >= clippedArea)
                return true;
            if (1.25 * (twiceArea + slack) < clippedArea)
                return false;
        }
    }
    const double bandArea = std::abs(normalizedRegionShoelaceSum(kept));
    return 1.25 * bandArea >= clippedArea;
}

} // namespace OrvaneCore
