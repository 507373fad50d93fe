#include "OrvaneCore/Geometry/SegmentCrossings.h"

#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"
#include "OrvaneCore/Geometry/RectSides.h"
#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Rect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>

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

// What the run-along test reads of a curve as the one whose nearness is asked about: its control
// box, widened by the slack that covers rounding, and the boxes a nearby point must lie in.
struct RunAlongTarget {
    RectSides box;
    RectSides near;
    double reach = 0;
    // Nearer than this to a point the nearest-point search measures, a point is within 0.001 of
    // what the search finds.
    double sureReach = 0;

    explicit RunAlongTarget(const CubicSegment& b)
        : curve(&b)
    {
        const double minX = std::min({b.start.x, b.control1.x, b.control2.x, b.end.x});
        const double maxX = std::max({b.start.x, b.control1.x, b.control2.x, b.end.x});
        const double minY = std::min({b.start.y, b.control1.y, b.control2.y, b.end.y});
        const double maxY = std::max({b.start.y, b.control1.y, b.control2.y, b.end.y});
        box = RectSides::of(Rect::make(minX - 0.002, minY - 0.002, maxX - minX + 0.004, maxY - minY + 0.004));
        // A point within 0.001 of a point on b lies within 0.001 of b's control box: the closest
        // point found is one of b's own, and those stay inside the box up to a rounding the slack
        // covers.
        const double slack
            = 1e-9 + 1e-12 * std::max({std::abs(minX), std::abs(maxX), std::abs(minY), std::abs(maxY)});
        reach = 0.001 + slack;
        sureReach = 0.001 - slack;
        near = RectSides::of(
            Rect::make(minX - reach, minY - reach, maxX - minX + 2 * reach, maxY - minY + 2 * reach));
    }

    // The curve's quarters, cut by de Casteljau, whose rounding the reach's slack covers. Most
    // curves are never near enough to another for them to be read, so they are cut on first use.
    const std::array<CubicSegment, 4>& quarters()
    {
        cutQuarters();
        return quarters_;
    }

    // Whether the point lies further than the reach from the control box of every quarter, and so
    // from the curve.
    bool clearOfQuarterBoxes(Point p)
    {
        cutQuarters();
        for (const auto& [minX, maxX, minY, maxY] : quarterBoxes_) {
            if (p.x >= minX - reach && p.x <= maxX + reach && p.y >= minY - reach && p.y <= maxY + reach)
                return false;
        }
        return true;
    }

    // Whether the point lies nearer than the sure reach to b's ends or to the ends of its quarters,
    // at parameters 0.25, 0.5 and 0.75: the nearest-point search starts from the start's distance
    // and measures the other four among its samples, and what it reports is never farther than
    // any point it measured. Next to a joint this settles a point as close without a search.
    bool surelyNearAnEnd(Point p)
    {
        cutQuarters();
        const double limit = sureReach * sureReach;
        const auto within = [&](Point q) {
            const double dx = p.x - q.x;
            const double dy = p.y - q.y;
            return dx * dx + dy * dy < limit;
        };
        return within(curve->start) || within(curve->end) || within(quarters_[0].end)
            || within(quarters_[1].end) || within(quarters_[2].end);
    }

private:
    void cutQuarters()
    {
        if (cut_)
            return;
        cut_ = true;
        const auto [left, right] = curve->split(0.5);
        std::tie(quarters_[0], quarters_[1]) = left.split(0.5);
        std::tie(quarters_[2], quarters_[3]) = right.split(0.5);
        for (std::size_t q = 0; q < 4; ++q) {
            const CubicSegment& s = quarters_[q];
            quarterBoxes_[q] = {std::min({s.start.x, s.control1.x, s.control2.x, s.end.x}),
                std::max({s.start.x, s.control1.x, s.control2.x, s.end.x}),
                std::min({s.start.y, s.control1.y, s.control2.y, s.end.y}),
                std::max({s.start.y, s.control1.y, s.control2.y, s.end.y})};
        }
    }

    const CubicSegment* curve;
    bool cut_ = false;
    std::array<CubicSegment, 4> quarters_;
    // The quarters' control boxes as minX, maxX, minY, maxY.
    std::array<std::array<double, 4>, 4> quarterBoxes_ {};
};

// The nine points along a curve that the run-along test compares with another curve.
using RunAlongSamples = std::array<Point, 9>;

RunAlongSamples runAlongSamples(const CubicSegment& a)
{
    RunAlongSamples samples;
    for (int k = 1; k <= 9; ++k)
        samples[static_cast<std::size_t>(k - 1)] = a.point(k / 10.0);
    return samples;
}

struct FlatSegment {
    const CubicSegment* segment = nullptr;
    std::size_t subpath = 0;
    std::size_t index = 0;
    std::size_t subpathCount = 0;
    bool isLinear = false;
    // The sweep box as Rect reports its sides, read once instead of once per pair.
    bool boxIsNull = false;
    KQCanvasCore::SegmentBox box;
    // For a curve, its number among the curves, by which what the run-along test reads of it is
    // found once made.
    std::size_t curve = 0;
};

struct RunAlongCurve {
    RunAlongSamples samples;
    RunAlongTarget target;

    // Made where the list keeps it: the two are large, and a temporary would be copied over.
    explicit RunAlongCurve(const CubicSegment& curve)
        : samples(runAlongSamples(curve))
        , target(curve)
    {
    }
};

bool adjacent(const FlatSegment& a, const FlatSegment& b)
{
    if (a.subpath != b.subpath)
        return false;
    const std::size_t n = a.subpathCount;
    return (a.index + 1) % n == b.index || (b.index + 1) % n == a.index;
}

// Whether the crossing search of two neighbouring curves can report nothing but the one end they
// share. It holds where, seen from that joint, the control points of one lie in a quadrant (closed,
// its sides parallel to the axes) and those of the other in the opposite one: each curve lies in
// its quadrant, so a point of one is at least as far from the other as from the joint. The search
// only reports points within a few tolerances of the other curve, so within as much of the joint;
// and two curves leaving one joint at least a right angle apart meet in no contact, so the search
// keeps their joint from the start and merges every later crossing within its merging radius
// (fifty tolerances, far beyond that and beyond the rounding of coordinates this small) into it.
bool meetOnlyAtTheirJoint(const CubicSegment& a, const CubicSegment& b)
{
    const std::array<Point, 2> endsOfA {a.start, a.end};
    const std::array<Point, 2> endsOfB {b.start, b.end};
    int shared = 0;
    std::size_t endOfA = 0;
    std::size_t endOfB = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t j = 0; j < 2; ++j) {
            if (endsOfA[i] == endsOfB[j]) {
                ++shared;
                endOfA = i;
                endOfB = j;
            }
        }
    }
    if (shared != 1)
        return false;
    const std::array<Point, 4> pointsOfA {a.start, a.control1, a.control2, a.end};
    const std::array<Point, 4> pointsOfB {b.start, b.control1, b.control2, b.end};
    // Not a number fails the test too.
    constexpr double largest = 1e6;
    for (const auto& points : {pointsOfA, pointsOfB}) {
        for (const Point p : points) {
            if (!(std::abs(p.x) <= largest && std::abs(p.y) <= largest))
                return false;
        }
    }
    const Point joint = endsOfA[endOfA];
    const Point awayA = endOfA == 0 ? a.startDirection() : Point {} - a.endDirection();
    const Point awayB = endOfB == 0 ? b.startDirection() : Point {} - b.endDirection();
    if (!(dot(awayA, awayB) <= 0))
        return false;
    for (const double sx : {-1.0, 1.0}) {
        for (const double sy : {-1.0, 1.0}) {
            const auto within = [&](const std::array<Point, 4>& points, double side) {
                return std::ranges::all_of(points, [&](Point p) {
                    return side * sx * (p.x - joint.x) >= 0 && side * sy * (p.y - joint.y) >= 0;
                });
            };
            if (within(pointsOfA, 1) && within(pointsOfB, -1))
                return true;
        }
    }
    return false;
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
    const double limit = reach * reach;
    // The triangles 012, 013, 023 and 123 in turn, each edge's side and distance worked out once
    // for the triangles that share it the same way round.
    const auto side = [&](std::size_t i, std::size_t j) { return cross(p[j] - p[i], point - p[i]); };
    const auto far
        = [&](std::size_t i, std::size_t j) { return squaredDistanceToSegment(point, p[i], p[j]) > limit; };
    const auto inside = [](double d1, double d2, double d3) {
        return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    };
    const double s01 = side(0, 1);
    const double s12 = side(1, 2);
    if (inside(s01, s12, side(2, 0)) || !far(0, 1) || !far(1, 2) || !far(2, 0))
        return false;
    const double s30 = side(3, 0);
    if (inside(s01, side(1, 3), s30) || !far(1, 3) || !far(3, 0))
        return false;
    const double s23 = side(2, 3);
    if (inside(side(0, 2), s23, s30) || !far(0, 2) || !far(2, 3))
        return false;
    return !inside(s12, s23, side(3, 1)) && far(3, 1);
}

// Whether the point lies further than `reach` from the hull of every quarter of the curve. The
// quarters' hulls hug the curve far closer than its own hull, so near a joint, where the
// neighbour's hull takes in points of this curve's neighbourhood, this still tells a far point
// without searching for the closest one.
bool fartherThanFromQuarters(RunAlongTarget& target, Point point)
{
    return std::ranges::all_of(target.quarters(),
        [&](const CubicSegment& quarter) { return fartherThanFromHull(quarter, point, target.reach); });
}

// curveRunsAlong on a's samples and b's boxes, made once per curve.
bool runsAlong(const RunAlongSamples& samplesOfA, const CubicSegment& b, RunAlongTarget& target)
{
    // Only points within the reach of b's control box need the costly search, and fewer than three
    // of them settle the answer.
    std::array<Point, 9> candidates;
    std::size_t candidateCount = 0;
    for (const Point p : samplesOfA) {
        if (target.box.contains(p) && target.near.contains(p))
            candidates[candidateCount++] = p;
    }
    if (candidateCount < 3)
        return false;
    // The search finds a point of b, so a candidate clear of b's control hull, or of the hulls of
    // its quarters, is never close. One surely near an end lies within the reach of all of those
    // hulls by far more than their rounding, so it needs none of them.
    std::size_t close = 0;
    for (std::size_t i = 0; i < candidateCount; ++i) {
        // Too few candidates left to reach three.
        if (close + (candidateCount - i) < 3)
            return false;
        if (target.surelyNearAnEnd(candidates[i])) {
            if (++close == 3)
                return true;
            continue;
        }
        if (target.clearOfQuarterBoxes(candidates[i]) || fartherThanFromHull(b, candidates[i], target.reach)
            || fartherThanFromQuarters(target, candidates[i]))
            continue;
        if (b.closestPoint(candidates[i], 24, 30).distance < 0.001 && ++close == 3)
            return true;
    }
    return false;
}

// pairCrossings, with the crossings that `dropped` turns down left out before their directions are
// worked out.
template<class Dropped>
std::vector<SegmentCrossing> keptPairCrossings(const CubicSegment& a, const CubicSegment& b, bool aStraight,
    bool bStraight, bool overlapping, Dropped dropped)
{
    if (aStraight && bStraight) {
        std::vector<SegmentCrossing> result = straightCrossings(a, b);
        std::erase_if(result, [&](const SegmentCrossing& crossing) { return dropped(crossing.point); });
        return result;
    }
    std::vector<SegmentCrossing> result;
    if (aStraight || bStraight) {
        const CubicSegment& straight = aStraight ? a : b;
        const CubicSegment& curve = aStraight ? b : a;
        const Point lineDirection = unit(straight.end - straight.start);
        for (const LineCurveCrossing& hit : lineCurveCrossings(straight, curve)) {
            if (dropped(hit.point))
                continue;
            const Point curveDirection = directionAfter(curve, hit.curveParameter, hit.point);
            if (aStraight)
                result.push_back({hit.point, lineDirection, curveDirection});
            else
                result.push_back({hit.point, curveDirection, lineDirection});
        }
        return result;
    }
    if (overlapping)
        return {};
    for (const auto& crossing : a.crossings(b, 1e-6)) {
        if (dropped(crossing.point))
            continue;
        result.push_back({crossing.point, directionAfter(a, crossing.t1, crossing.point),
            directionAfter(b, crossing.t2, crossing.point)});
    }
    return result;
}

} // namespace

CrossingSurvey segmentCrossings(const std::vector<Subpath>& subpaths)
{
    std::size_t segmentCount = 0;
    for (const Subpath& subpath : subpaths)
        segmentCount += subpath.segments.size();
    std::vector<FlatSegment> flat;
    flat.reserve(segmentCount);
    std::size_t curveCount = 0;
    for (std::size_t s = 0; s < subpaths.size(); ++s) {
        const auto& segments = subpaths[s].segments;
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const CubicSegment& segment = segments[k];
            const Rect box = segment.bounds().insetBy(-1e-6, -1e-6);
            FlatSegment& entry = flat.emplace_back();
            entry.segment = &segment;
            entry.subpath = s;
            entry.index = k;
            entry.subpathCount = segments.size();
            entry.isLinear = segment.isLinear();
            entry.boxIsNull = box.isNull();
            entry.box = {box.minX(), box.minY(), box.maxX(), box.maxY()};
            if (!entry.isLinear)
                entry.curve = curveCount++;
        }
    }
    // What the run-along test reads of a curve, made when a pair first asks for it: most curves
    // meet only their neighbours, and most neighbours are settled without it. Reserved for every curve,
    // since what it keeps is large and growing the list would copy it over and over; a place is
    // only written when it is made.
    constexpr std::size_t notMade = std::numeric_limits<std::size_t>::max();
    std::vector<RunAlongCurve> curves;
    curves.reserve(curveCount);
    std::vector<std::size_t> madeCurve(curveCount, notMade);
    const auto runAlongCurve = [&](const FlatSegment& segment) -> RunAlongCurve& {
        std::size_t& made = madeCurve[segment.curve];
        if (made == notMade) {
            made = curves.size();
            curves.emplace_back(*segment.segment);
        }
        return curves[made];
    };
    // Within a boolean's work budget every crossing search counts against it, so there every pair
    // is searched as it always was.
    const bool mayAskJointsAlone = !KQCanvasCore::BooleanWorkBudget::hasCurrent();
    std::vector<std::size_t> order(flat.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t l, std::size_t r) { return flat[l].box.minX < flat[r].box.minX; });
    // The boxes in sweep order side by side, so that the sweep reads them one after another, each
    // with where its segment is in the flat list. A null box meets nothing and is left out.
    std::vector<KQCanvasCore::SegmentBox> sweep;
    std::vector<std::size_t> sweepFlat;
    sweep.reserve(order.size());
    sweepFlat.reserve(order.size());
    for (std::size_t k : order) {
        if (!flat[k].boxIsNull) {
            sweep.push_back(flat[k].box);
            sweepFlat.push_back(k);
        }
    }

    CrossingSurvey survey;
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        const KQCanvasCore::SegmentBox& firstBox = sweep[i];
        for (std::size_t j = i + 1; j < sweep.size(); ++j) {
            const KQCanvasCore::SegmentBox& otherBox = sweep[j];
            if (otherBox.minX > firstBox.maxX)
                break;
            if (!otherBox.intersects(firstBox))
                continue;
            const FlatSegment& first = flat[sweepFlat[i]];
            const FlatSegment& other = flat[sweepFlat[j]];
            const bool firstIsA = sweepFlat[i] < sweepFlat[j];
            const FlatSegment& a = firstIsA ? first : other;
            const FlatSegment& b = firstIsA ? other : first;
            const bool isAdjacent = adjacent(a, b);
            const bool bothCurves = !a.isLinear && !b.isLinear;
            const auto runAlong = [&] {
                return bothCurves
                    && (runsAlong(runAlongCurve(a).samples, *b.segment, runAlongCurve(b).target)
                        || runsAlong(runAlongCurve(b).samples, *a.segment, runAlongCurve(a).target));
            };
            // The joint two neighbours share is no crossing.
            const auto atJoint
                = [&](Point point) { return isAdjacent && nearJoint(point, *a.segment, *b.segment); };
            std::vector<SegmentCrossing> found;
            // Most neighbouring curves are settled as meeting at their joint alone, without asking
            // whether they run along each other (which would only spare them their crossings).
            if (!(isAdjacent && bothCurves && mayAskJointsAlone
                    && meetOnlyAtTheirJoint(*a.segment, *b.segment))) {
                const bool runsAlongOther = runAlong();
                if (!isAdjacent && runsAlongOther)
                    survey.hasRunAlong = true;
                found = keptPairCrossings(
                    *a.segment, *b.segment, a.isLinear, b.isLinear, runsAlongOther, atJoint);
            }
            for (const SegmentCrossing& crossing : found) {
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
    return keptPairCrossings(a, b, a.isLinear(), b.isLinear(), overlapping, [](Point) { return false; });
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

    // At most the two ends and two turning points, and a root per piece between them: kept on the
    // stack, since a survey asks this of every straight segment beside a curve.
    std::array<double, 4> breakpoints {0.0, 1.0};
    std::size_t breakpointCount = 2;
    const auto addTurningPoint = [&](double t) {
        if (t > 0 && t < 1)
            breakpoints[breakpointCount++] = t;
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
    // The bound, which the turning points never pass, lets the compiler see the sort stays inside.
    breakpointCount = std::min(breakpointCount, breakpoints.size());
    std::sort(breakpoints.begin(), breakpoints.begin() + static_cast<std::ptrdiff_t>(breakpointCount));

    double largest = 1;
    for (double value : dist)
        largest = std::max(largest, std::abs(value));
    const double tolerance = largest * 1e-9;

    std::array<double, 3> roots {};
    std::size_t rootCount = 0;
    for (std::size_t i = 0; i + 1 < breakpointCount; ++i) {
        double lo = breakpoints[i];
        double hi = breakpoints[i + 1];
        double fLo = f(lo);
        const double fHi = f(hi);
        if (std::abs(fLo) <= tolerance) {
            roots[rootCount++] = lo;
        } else if (std::abs(fHi) <= tolerance) {
            roots[rootCount++] = hi;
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
            roots[rootCount++] = (lo + hi) / 2;
        }
    }

    std::vector<LineCurveCrossing> hits;
    for (std::size_t r = 0; r < rootCount; ++r) {
        const double t = roots[r];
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
    RunAlongTarget target(b);
    return runsAlong(runAlongSamples(a), b, target);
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
