#include "KQCanvasCore/Geometry/BooleanSegmentPairs.h"

#include "KQCanvasCore/Geometry/BooleanCurvedRuns.h"
#include "KQCanvasCore/Geometry/BooleanNearestPointSearch.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

// Whether an end of a, and a point a little way in from it, both lie on b.
bool endRunsAlong(
    const CubicSegment& a, const CubicSegment& b, const SegmentBox& controlsOfB, double tolerance)
{
    // The curve lies within its control points' box: a point outside that box grown by the
    // tolerance is off the curve without a search, which settles most pairs the sweep brings.
    const double minX = controlsOfB.minX - tolerance;
    const double maxX = controlsOfB.maxX + tolerance;
    const double minY = controlsOfB.minY - tolerance;
    const double maxY = controlsOfB.maxY + tolerance;
    // The search starts from b's start and samples its end exactly where its points are finite,
    // and never reports more than the nearest distance it sampled: a point within the tolerance of
    // either end is on b. A point farther than the tolerance from the hull of b's points is farther
    // from all of b (a hair more, against the rounding of the hull). Most pairs the sweep brings
    // are neighbours around a contour, whose shared end settles one point and whose points a
    // little way in lie outside the other's hull, so few pay for the search.
    const bool endsSampled = std::isfinite(b.start.x) && std::isfinite(b.start.y)
        && std::isfinite(b.control1.x) && std::isfinite(b.control1.y) && std::isfinite(b.control2.x)
        && std::isfinite(b.control2.y);
    const double hullReach = tolerance * (1 + 1e-9) + 1e-12;
    enum class OnB { no, yes, unsettled };
    const auto cheaply = [&](Point p) {
        if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY)
            return OnB::no;
        if (std::sqrt(squaredDistance(b.start, p)) <= tolerance
            || (endsSampled && std::sqrt(squaredDistance(b.end, p)) <= tolerance))
            return OnB::yes;
        return fartherThanFromHull(p, b, hullReach) ? OnB::no : OnB::unsettled;
    };
    const auto onB = [&](Point p, OnB cheap) {
        if (cheap != OnB::unsettled)
            return cheap == OnB::yes;
        return b.closestPointWithin(p, closestSamples, closestRefinements, tolerance).distance <= tolerance;
    };
    // Both points cheaply first, so that neither pays for a search the other rules out.
    const auto runsFrom = [&](double end, double in) {
        const Point atEnd = a.point(end);
        const OnB endCheaply = cheaply(atEnd);
        if (endCheaply == OnB::no)
            return false;
        const Point inside = a.point(in);
        const OnB insideCheaply = cheaply(inside);
        return insideCheaply != OnB::no && onB(atEnd, endCheaply) && onB(inside, insideCheaply);
    };
    return runsFrom(0, 0.125) || runsFrom(1, 0.875);
}

bool sameSegments(
    const std::vector<CubicSegment>& first, const std::vector<CubicSegment>& second, double tolerance)
{
    if (first.size() != second.size() || first.empty())
        return false;
    std::vector<char> claimed(second.size(), 0);
    auto near = [tolerance](Point a, Point b) { return withinDistance(a, b, tolerance); };
    for (const CubicSegment& segment : first) {
        bool matched = false;
        for (std::size_t k = 0; k < second.size() && !matched; ++k) {
            const CubicSegment& other = second[k];
            if (!claimed[k] && near(segment.start, other.start) && near(segment.control1, other.control1)
                && near(segment.control2, other.control2) && near(segment.end, other.end)) {
                claimed[k] = 1;
                matched = true;
            }
        }
        if (!matched)
            return false;
    }
    return true;
}

bool endRunsAlong(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    return endRunsAlong(a, b, SegmentBox::ofControls(b), tolerance);
}

std::optional<CollinearOverlap> collinearOverlap(
    const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    if (!a.isLinear() || !b.isLinear())
        return std::nullopt;
    Point d = minus(a.end, a.start);
    double lengthSquared = dot(d, d);
    if (!(lengthSquared > 1e-12))
        return std::nullopt;
    double chord = std::sqrt(lengthSquared);
    auto offLine = [&](Point p) { return std::abs(cross(d, minus(p, a.start))) / chord; };
    if (!(offLine(b.start) <= tolerance && offLine(b.end) <= tolerance))
        return std::nullopt;
    auto u = [&](Point p) { return dot(minus(p, a.start), d) / lengthSquared; };
    double uStart = u(b.start);
    double uEnd = u(b.end);
    double low = std::max(std::min(uStart, uEnd), 0.0);
    double high = std::min(std::max(uStart, uEnd), 1.0);
    if (!(chord * (high - low) > tolerance))
        return std::nullopt;
    return CollinearOverlap {
        plus(a.start, times(d, low)), plus(a.start, times(d, high)), dot(minus(b.end, b.start), d) > 0};
}

namespace {

// Whether the boxes of the two curves' control points lie within the tolerance of each other on
// every side.
bool alikeControlExtents(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    const auto extent = [](const CubicSegment& s, double Point::*axis) {
        const double values[] {s.start.*axis, s.control1.*axis, s.control2.*axis, s.end.*axis};
        return std::pair {*std::ranges::min_element(values), *std::ranges::max_element(values)};
    };
    for (double Point::*axis : {&Point::x, &Point::y}) {
        const auto [lowA, highA] = extent(a, axis);
        const auto [lowB, highB] = extent(b, axis);
        if (!(std::abs(lowA - lowB) <= tolerance && std::abs(highA - highB) <= tolerance))
            return false;
    }
    return true;
}

// Whether b's middle lies off a, where their control points spread unlike each other. Kept out of
// line: matchDirection runs for every pair of segments whose boxes meet, and seldom gets here.
[[gnu::noinline]] bool secondMiddleOff(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    return !alikeControlExtents(a, b, tolerance)
        && a.closestPointWithin(b.point(0.5), closestSamples, closestRefinements, tolerance).distance
        > tolerance;
}

} // namespace

std::optional<bool> matchDirection(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    // Most pairs asked have no end near the other's ends. A radius no smaller than the tolerance or
    // the pair tolerance rules them out before the straightness of both and their boxes are worked
    // out: the extent of finite control points holds the box, and a thousandth more the rounding.
    // Every coordinate is looked at without branching on any: this runs for every pair of
    // segments whose boxes meet.
    const double xs[] {
        a.start.x, a.control1.x, a.control2.x, a.end.x, b.start.x, b.control1.x, b.control2.x, b.end.x};
    const double ys[] {
        a.start.y, a.control1.y, a.control2.y, a.end.y, b.start.y, b.control1.y, b.control2.y, b.end.y};
    double low[] {xs[0], ys[0]};
    double high[] {xs[0], ys[0]};
    bool finite = true;
    for (std::size_t k = 0; k < std::size(xs); ++k) {
        finite &= std::isfinite(xs[k]);
        finite &= std::isfinite(ys[k]);
        low[0] = std::min(low[0], xs[k]);
        low[1] = std::min(low[1], ys[k]);
        high[0] = std::max(high[0], xs[k]);
        high[1] = std::max(high[1], ys[k]);
    }
    if (finite) {
        double side = std::max(high[0] - low[0], high[1] - low[1]);
        double reach = 1.001 * std::max({tolerance, side * 0.002, 0.001});
        if (!(withinDistance(a.start, b.start, reach) && withinDistance(a.end, b.end, reach))
            && !(withinDistance(a.start, b.end, reach) && withinDistance(a.end, b.start, reach)))
            return std::nullopt;
    }
    bool bothStraight = a.isLinear() && b.isLinear();
    double used = bothStraight ? tolerance : pairTolerance(a, b);
    std::optional<bool> result;
    if (withinDistance(a.start, b.start, used) && withinDistance(a.end, b.end, used))
        result = true;
    else if (withinDistance(a.start, b.end, used) && withinDistance(a.end, b.start, used))
        result = false;
    if (result && !bothStraight
        && b.closestPointWithin(a.point(0.5), closestSamples, closestRefinements, used).distance > used)
        return std::nullopt;
    // The other way round too, where the curves' control points spread unlike each other: a short
    // curve whose middle lies on a long detour between the same ends is no copy of it. Curves whose
    // control points span alike within the tolerance are copies as soon as one middle lies on the
    // other.
    if (result && !bothStraight && secondMiddleOff(a, b, used))
        return std::nullopt;
    return result;
}

} // namespace KQCanvasCore::PathBoolean
