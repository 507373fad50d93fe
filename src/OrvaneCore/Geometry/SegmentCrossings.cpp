#include "OrvaneCore/Geometry/SegmentCrossings.h"

#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Rect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Subpath;
using platform::Point;
using platform::Rect;

namespace {

using KQCanvasCore::PointMath::cross;
using KQCanvasCore::PointMath::dot;
using KQCanvasCore::PointMath::length;

// The unit vector along v, or the zero vector when v is too short to give a direction.
Point unit(Point v)
{
    const double l = length(v);
    return l > 1e-12 ? v / l : Point {};
}

// The direction in which a segment leaves the point found at parameter t, looked at a little further along
// the curve.
Point directionAfter(const CubicSegment& segment, double t, Point from)
{
    const Point step = segment.point(std::min(t + 0.01, 1.0)) - from;
    // A crossing found right at the segment's end leaves no step to take; the direction the
    // segment arrives in stands in for it.
    if (length(step) <= 1e-9)
        return unit(segment.endDirection());
    return unit(step);
}

struct FlatSegment {
    const CubicSegment* segment = nullptr;
    std::size_t subpath = 0;
    std::size_t index = 0;
    std::size_t subpathCount = 0;
    Rect box;
};

bool adjacent(const FlatSegment& a, const FlatSegment& b)
{
    if (a.subpath != b.subpath)
        return false;
    const std::size_t n = a.subpathCount;
    return (a.index + 1) % n == b.index || (b.index + 1) % n == a.index;
}

bool nearJoint(Point point, const CubicSegment& a, const CubicSegment& b)
{
    for (Point end : {a.start, a.end, b.start, b.end}) {
        if (platform::distance(point, end) < 1e-6)
            return true;
    }
    return false;
}

std::vector<SegmentCrossing> straightCrossings(const CubicSegment& a, const CubicSegment& b)
{
    const Point dA = a.end - a.start;
    const Point dB = b.end - b.start;
    const double lA = length(dA);
    const double lB = length(dB);
    if (!(lA * lB > 1e-12))
        return {};
    const double c = cross(dA, dB);
    if (!(std::abs(c) > lA * lB * 1e-9))
        return {};
    const Point o = b.start - a.start;
    const double s = cross(o, dB) / c;
    const double u = cross(o, dA) / c;
    const auto within = [](double v) { return v >= -1e-9 && v <= 1.000000001; };
    if (!within(s) || !within(u))
        return {};
    return {{a.start + dA * s, unit(dA), unit(dB)}};
}

std::vector<SegmentCrossing> straightCurveCrossings(
    const CubicSegment& straight, const CubicSegment& curve, bool straightIsFirst)
{
    std::vector<SegmentCrossing> result;
    const Point lineDirection = unit(straight.end - straight.start);
    for (const LineCurveCrossing& hit : lineCurveCrossings(straight, curve)) {
        const Point curveDirection = directionAfter(curve, hit.curveParameter, hit.point);
        if (straightIsFirst)
            result.push_back({hit.point, lineDirection, curveDirection});
        else
            result.push_back({hit.point, curveDirection, lineDirection});
    }
    return result;
}

// The squared distance from the point to the segment between a and b.
double squaredDistanceToSegment(Point point, Point a, Point b)
{
    const Point ab = b - a;
    const double span = dot(ab, ab);
    const double t = span > 0 ? std::clamp(dot(point - a, ab) / span, 0.0, 1.0) : 0.0;
    const Point offset = point - (a + ab * t);
    return dot(offset, offset);
}

// Whether the point lies further than `reach` from the convex hull of the curve's control points,
// which holds every point of the curve. The hull is the union of the four triangles the control
// points make; a point near a triangle's edge is near the hull whatever its inside test says, so a
// rounding in that test never lets a near point through.
bool fartherThanFromHull(const CubicSegment& curve, Point point, double reach)
{
    const std::array<Point, 4> p {curve.start, curve.control1, curve.control2, curve.end};
    constexpr std::array<std::array<std::size_t, 3>, 4> triangles {
        {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}}};
    const double limit = reach * reach;
    for (const auto& [i, j, k] : triangles) {
        const double d1 = cross(p[j] - p[i], point - p[i]);
        const double d2 = cross(p[k] - p[j], point - p[j]);
        const double d3 = cross(p[i] - p[k], point - p[k]);
        const bool inside = (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
        if (inside)
            return false;
        if (!(squaredDistanceToSegment(point, p[i], p[j]) > limit)
            || !(squaredDistanceToSegment(point, p[j], p[k]) > limit)
            || !(squaredDistanceToSegment(point, p[k], p[i]) > limit))
            return false;
    }
    return true;
}

} // namespace

CrossingSurvey segmentCrossings(const std::vector<Subpath>& subpaths)
{
    std::vector<FlatSegment> flat;
    for (std::size_t s = 0; s < subpaths.size(); ++s) {
        const auto& segments = subpaths[s].segments;
        for (std::size_t k = 0; k < segments.size(); ++k)
            flat.push_back({&segments[k], s, k, segments.size(), segments[k].bounds().insetBy(-1e-6, -1e-6)});
    }
    std::vector<std::size_t> order(flat.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t l, std::size_t r) { return flat[l].box.minX() < flat[r].box.minX(); });

    CrossingSurvey survey;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const FlatSegment& first = flat[order[i]];
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const FlatSegment& other = flat[order[j]];
            if (other.box.minX() > first.box.maxX())
                break;
            if (!other.box.intersects(first.box))
                continue;
            const bool firstIsA = order[i] < order[j];
            const FlatSegment& a = firstIsA ? first : other;
            const FlatSegment& b = firstIsA ? other : first;
            const bool isAdjacent = adjacent(a, b);
            const bool runAlong = !a.segment->isLinear() && !b.segment->isLinear()
                && (curveRunsAlong(*a.segment, *b.segment) || curveRunsAlong(*b.segment, *a.segment));
            if (!isAdjacent && runAlong)
                survey.hasRunAlong = true;
            for (const SegmentCrossing& crossing : pairCrossings(*a.segment, *b.segment, runAlong)) {
                if (isAdjacent && nearJoint(crossing.point, *a.segment, *b.segment))
                    continue;
                survey.crossings.push_back(crossing);
                if (a.subpath == b.subpath)
                    survey.selfCrossingSubpaths.insert(a.subpath);
            }
        }
    }
    return survey;
}

std::vector<SegmentCrossing> pairCrossings(const CubicSegment& a, const CubicSegment& b, bool overlapping)
{
    const bool aStraight = a.isLinear();
    const bool bStraight = b.isLinear();
    if (aStraight && bStraight)
        return straightCrossings(a, b);
    if (aStraight)
        return straightCurveCrossings(a, b, true);
    if (bStraight)
        return straightCurveCrossings(b, a, false);
    if (overlapping)
        return {};
    std::vector<SegmentCrossing> result;
    for (const auto& crossing : a.crossings(b, 1e-6)) {
        result.push_back({crossing.point, directionAfter(a, crossing.t1, crossing.point),
            directionAfter(b, crossing.t2, crossing.point)});
    }
    return result;
}

std::vector<LineCurveCrossing> lineCurveCrossings(const CubicSegment& line, const CubicSegment& curve)
{
    const Point a = line.start;
    const Point b = line.end;
    const double l = length(b - a);
    if (l <= 1e-12)
        return {};
    const Point d = (b - a) / l;

    double dist[4];
    const Point points[4] = {curve.start, curve.control1, curve.control2, curve.end};
    for (int i = 0; i < 4; ++i)
        dist[i] = (points[i].y - a.y) * d.x - d.y * (points[i].x - a.x);
    const double c0 = dist[0];
    const double c1 = 3 * (dist[1] - dist[0]);
    const double c2 = 3 * (dist[2] - 2 * dist[1] + dist[0]);
    const double c3 = dist[3] - 3 * dist[2] + 3 * dist[1] - dist[0];
    const auto f = [&](double t) { return ((c3 * t + c2) * t + c1) * t + c0; };

    std::vector<double> breakpoints {0.0, 1.0};
    const auto addTurningPoint = [&](double t) {
        if (t > 0 && t < 1)
            breakpoints.push_back(t);
    };
    if (std::abs(3 * c3) > 1e-14) {
        const double discriminant = (2 * c2) * (2 * c2) - 4 * (3 * c3) * c1;
        if (discriminant >= 0) {
            const double root = std::sqrt(discriminant);
            addTurningPoint((-2 * c2 + root) / (2 * 3 * c3));
            addTurningPoint((-2 * c2 - root) / (2 * 3 * c3));
        }
    } else if (std::abs(2 * c2) > 1e-14) {
        addTurningPoint(-c1 / (2 * c2));
    }
    std::sort(breakpoints.begin(), breakpoints.end());

    double largest = 1;
    for (double value : dist)
        largest = std::max(largest, std::abs(value));
    const double tolerance = largest * 1e-9;

    std::vector<double> roots;
    for (std::size_t i = 0; i + 1 < breakpoints.size(); ++i) {
        double lo = breakpoints[i];
        double hi = breakpoints[i + 1];
        double fLo = f(lo);
        const double fHi = f(hi);
        if (std::abs(fLo) <= tolerance) {
            roots.push_back(lo);
        } else if (std::abs(fHi) <= tolerance) {
            roots.push_back(hi);
        } else if ((fLo < 0) != (fHi < 0)) {
            for (int step = 0; step < 60; ++step) {
                const double mid = (lo + hi) / 2;
                const double fMid = f(mid);
                if ((fLo < 0) != (fMid < 0)) {
                    hi = mid;
                } else {
                    lo = mid;
                    fLo = fMid;
                }
            }
            roots.push_back((lo + hi) / 2);
        }
    }

    std::vector<LineCurveCrossing> hits;
    for (double t : roots) {
        const Point p = curve.point(t);
        const double s = dot(p - a, d);
        if (!(s >= -1e-9 * l && s <= 1.000000001 * l))
            continue;
        const bool seen = std::any_of(hits.begin(), hits.end(),
            [&](const LineCurveCrossing& hit) { return platform::distance(hit.point, p) <= 5e-5; });
        if (!seen)
            hits.push_back({p, s / l, t});
    }
    return hits;
}

bool curveRunsAlong(const CubicSegment& a, const CubicSegment& b)
{
    const double minX = std::min({b.start.x, b.control1.x, b.control2.x, b.end.x});
    const double maxX = std::max({b.start.x, b.control1.x, b.control2.x, b.end.x});
    const double minY = std::min({b.start.y, b.control1.y, b.control2.y, b.end.y});
    const double maxY = std::max({b.start.y, b.control1.y, b.control2.y, b.end.y});
    const Rect box = Rect::make(minX - 0.002, minY - 0.002, maxX - minX + 0.004, maxY - minY + 0.004);

    // A point within 0.001 of a point on b lies within 0.001 of b's control box: the closest point
    // found is one of b's own, and those stay inside the box up to a rounding the slack covers. Only
    // such points need the costly search, and fewer than three of them settle the answer.
    const double slack
        = 1e-9 + 1e-12 * std::max({std::abs(minX), std::abs(maxX), std::abs(minY), std::abs(maxY)});
    const double reach = 0.001 + slack;
    const Rect near
        = Rect::make(minX - reach, minY - reach, maxX - minX + 2 * reach, maxY - minY + 2 * reach);
    std::array<Point, 9> candidates;
    std::size_t candidateCount = 0;
    for (int k = 1; k <= 9; ++k) {
        const Point p = a.point(k / 10.0);
        if (box.contains(p) && near.contains(p))
            candidates[candidateCount++] = p;
    }
    if (candidateCount < 3)
        return false;
    // The search finds a point of b, so a candidate clear of b's control hull is never close.
    std::size_t close = 0;
    for (std::size_t i = 0; i < candidateCount; ++i) {
        // Too few candidates left to reach three.
        if (close + (candidateCount - i) < 3)
            return false;
        if (fartherThanFromHull(b, candidates[i], reach))
            continue;
        if (b.closestPoint(candidates[i], 24, 30).distance < 0.001 && ++close == 3)
            return true;
    }
    return false;
}

} // namespace OrvaneCore

std::size_t std::hash<OrvaneCore::SegmentCrossing>::operator()(
    const OrvaneCore::SegmentCrossing& crossing) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombine(seed, std::hash<platform::Point> {}(crossing.point));
    platform::hashCombine(seed, std::hash<platform::Point> {}(crossing.directionA));
    platform::hashCombine(seed, std::hash<platform::Point> {}(crossing.directionB));
    return seed;
}

std::size_t std::hash<OrvaneCore::LineCurveCrossing>::operator()(
    const OrvaneCore::LineCurveCrossing& crossing) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombine(seed, std::hash<platform::Point> {}(crossing.point));
    platform::hashCombineDouble(seed, crossing.lineParameter);
    platform::hashCombineDouble(seed, crossing.curveParameter);
    return seed;
}
