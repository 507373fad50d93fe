#include "KQCanvasCore/Geometry/PathAlignmentArcLength.h"

#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PathAlignmentSegmentSampling.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace KQCanvasCore::PathAlignment {

using platform::Point;
using namespace PointMath;

namespace {

constexpr int polylineCurveSamples = 16;
constexpr int lengthFractionSamples = 32;
// Boundaries of different outlines closer than this share one cut position.
constexpr double mergeDistance = 0.001;

bool samePolylinePoint(Point a, Point b)
{
    return std::abs(a.x - b.x) < GeometryTolerance::samePoint
        && std::abs(a.y - b.y) < GeometryTolerance::samePoint;
}

bool isLower(Point a, Point b)
{
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

// The point at the given distance along a chain of points whose running lengths are given, found
// by a forward scan from the edge `edge`; an edge of zero length gives its start point.
Point pointAtDistance(
    const std::vector<Point>& points, const std::vector<double>& running, double distance, std::size_t& edge)
{
    std::size_t edgeCount = running.size() - 1;
    while (edge + 1 < edgeCount && running[edge + 1] < distance)
        ++edge;
    Point from = points[edge];
    Point to = points[(edge + 1) % points.size()];
    double edgeLength = running[edge + 1] - running[edge];
    if (edgeLength <= 0)
        return from;
    return lerp(from, to, (distance - running[edge]) / edgeLength);
}

Subpath straightSegments(const std::vector<Point>& points, bool isClosed)
{
    Subpath result {{}, isClosed};
    std::size_t count = isClosed ? points.size() : points.size() - 1;
    result.segments.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        result.segments.push_back(CubicSegment::line(points[k], points[(k + 1) % points.size()]));
    return result;
}

Subpath resampledClosed(const Subpath& subpath, std::size_t count)
{
    std::vector<Point> points = polyline(subpath);
    if (points.size() < 3)
        return subpath;
    auto lowest = std::min_element(points.begin(), points.end(), isLower);
    std::rotate(points.begin(), lowest, points.end());
    std::vector<double> running {0};
    for (std::size_t j = 0; j < points.size(); ++j)
        running.push_back(running.back() + platform::distance(points[j], points[(j + 1) % points.size()]));
    double perimeter = running.back();
    if (perimeter <= 0)
        return subpath;
    std::vector<Point> samples;
    samples.reserve(count);
    std::size_t edge = 0;
    for (std::size_t k = 0; k < count; ++k)
        samples.push_back(pointAtDistance(points, running, static_cast<double>(k) / count * perimeter, edge));
    return straightSegments(samples, true);
}

Subpath resampledOpen(const Subpath& subpath, std::size_t count)
{
    std::vector<Point> points = polyline(subpath);
    if (points.size() < 2 || count < 2)
        return subpath;
    std::vector<double> running {0};
    for (std::size_t j = 0; j + 1 < points.size(); ++j)
        running.push_back(running.back() + platform::distance(points[j], points[j + 1]));
    double total = running.back();
    if (total <= 0)
        return subpath;
    std::vector<Point> samples;
    samples.reserve(count);
    std::size_t edge = 0;
    for (std::size_t j = 0; j < count; ++j)
        samples.push_back(
            pointAtDistance(points, running, static_cast<double>(j) / (count - 1) * total, edge));
    return straightSegments(samples, false);
}

bool sameBits(const CubicSegment& a, const CubicSegment& b)
{
    return std::memcmp(&a, &b, sizeof(CubicSegment)) == 0;
}

// The running lengths of the segment's flattening into `samples` chords, starting at 0; valid
// until the next call on the thread. Cuts at several places of one segment ask for it in a row,
// so the last one measured is kept, by the exact bits of its points.
const std::vector<double>& runningChordLengths(const CubicSegment& segment, int samples)
{
    struct Measured {
        bool isSet = false;
        CubicSegment segment;
        int samples = 0;
        std::vector<double> running;
    };
    thread_local Measured last;
    if (!last.isSet || last.samples != samples || !sameBits(last.segment, segment)) {
        SegmentSampling::of(samples).runningLengths(segment, last.running);
        last.isSet = true;
        last.segment = segment;
        last.samples = samples;
    }
    return last.running;
}

// The parameter at which the fraction (strictly between 0 and 1) of the flattened length is
// reached, the chords being evenly spaced in the parameter.
double parameterAtRunningLength(const std::vector<double>& running, double lengthFraction)
{
    double total = running.back();
    if (total <= 0)
        return lengthFraction;
    double target = lengthFraction * total;
    std::size_t intervals = running.size() - 1;
    for (std::size_t j = 0; j < intervals; ++j) {
        if (running[j + 1] >= target) {
            double span = running[j + 1] - running[j];
            double within = span > 0 ? (target - running[j]) / span : 0;
            return (static_cast<double>(j) + within) / static_cast<double>(intervals);
        }
    }
    return 1;
}

// boundaryFractions(table) added to the end of the list.
void appendBoundaryFractions(const ArcTable& table, std::vector<BoundaryFraction>& boundaries)
{
    double total = table.totalLength();
    std::size_t count = table.subpath.segments.size();
    if (count == 0 || table.cumulative.size() != count + 1 || total <= 0)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        if (i == 0 && !table.subpath.isClosed) {
            boundaries.push_back({0, true});
            continue;
        }
        const CubicSegment& previous = table.subpath.segments[i == 0 ? count - 1 : i - 1];
        boundaries.push_back({table.cumulative[i] / total,
            isCornerTurn(previous.endDirection(), table.subpath.segments[i].startDirection())});
    }
}

} // namespace

bool isCornerTurn(Point incoming, Point outgoing)
{
    double incomingLength = length(incoming);
    double outgoingLength = length(outgoing);
    return incomingLength > GeometryTolerance::samePoint && outgoingLength > GeometryTolerance::samePoint
        && dot(incoming, outgoing) / (incomingLength * outgoingLength) < 0.985;
}

void polyline(const Subpath& subpath, std::vector<Point>& points)
{
    points.clear();
    auto append = [&](Point point) {
        if (points.empty() || !samePolylinePoint(points.back(), point))
            points.push_back(point);
    };
    static const SegmentSampling& sampling = SegmentSampling::of(polylineCurveSamples);
    std::array<Point, polylineCurveSamples> sampled;
    for (const CubicSegment& segment : subpath.segments) {
        append(segment.start);
        if (segment.isLinear()) {
            append(segment.end);
        } else {
            // The points of segment.flattened(polylineCurveSamples), without a list per curve.
            sampling.pointsAfterStart(segment, sampled.data());
            for (Point point : sampled)
                append(point);
        }
    }
    if (!points.empty() && samePolylinePoint(points.back(), points.front()))
        points.pop_back();
}

std::vector<Point> polyline(const Subpath& subpath)
{
    std::vector<Point> points;
    polyline(subpath, points);
    return points;
}

double parameterAtLengthFraction(const CubicSegment& segment, double lengthFraction, int samples)
{
    if (lengthFraction <= 0)
        return 0;
    if (lengthFraction >= 1)
        return 1;
    return parameterAtRunningLength(runningChordLengths(segment, samples), lengthFraction);
}

std::size_t lowestStartIndex(const std::vector<CubicSegment>& segments)
{
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        if (isLower(segments[i].start, segments[lowest].start))
            lowest = i;
    }
    return lowest;
}

std::vector<CubicSegment> rotatedToLowestStart(const std::vector<CubicSegment>& segments, bool isClosed)
{
    if (!isClosed || segments.size() < 2)
        return segments;
    std::vector<CubicSegment> result = segments;
    std::rotate(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(lowestStartIndex(segments)),
        result.end());
    return result;
}

CubicSegment subsegment(const CubicSegment& segment, double t0, double t1)
{
    constexpr double nearEnd = 0.999999999;
    if (t0 >= 1)
        return segment;
    if (t0 < 0)
        return t1 > GeometryTolerance::samePoint && t1 < nearEnd ? segment.split(t1).first : segment;
    if (t1 >= 1)
        return t0 > GeometryTolerance::samePoint && t0 + GeometryTolerance::samePoint < 1
            ? segment.split(t0).second
            : segment;
    if (t1 < 0 || t1 <= t0 + GeometryTolerance::samePoint)
        return segment;
    if (t0 <= GeometryTolerance::samePoint)
        return t1 < nearEnd ? segment.split(t1).first : segment;
    CubicSegment right = segment.split(t0).second;
    return t1 < nearEnd ? right.split((t1 - t0) / (1 - t0)).first : right;
}

std::vector<BoundaryFraction> boundaryFractions(const ArcTable& table)
{
    std::vector<BoundaryFraction> boundaries;
    boundaries.reserve(table.subpath.segments.size());
    appendBoundaryFractions(table, boundaries);
    return boundaries;
}

std::vector<BoundaryFraction> mergedCutPositions(const std::vector<ArcTable>& tables)
{
    std::vector<BoundaryFraction> boundaries;
    std::size_t count = 0;
    for (const ArcTable& table : tables)
        count += table.subpath.segments.size();
    boundaries.reserve(count);
    for (const ArcTable& table : tables)
        appendBoundaryFractions(table, boundaries);
    std::stable_sort(boundaries.begin(), boundaries.end(),
        [](const BoundaryFraction& a, const BoundaryFraction& b) { return a.fraction < b.fraction; });
    std::vector<BoundaryFraction> positions;
    for (const BoundaryFraction& boundary : boundaries) {
        if (positions.empty() || boundary.fraction - positions.back().fraction > mergeDistance) {
            positions.push_back(boundary);
        } else if (boundary.isCorner && !positions.back().isCorner) {
            // The position at the start stays there: moving it would leave the stretch before the
            // corner out of every closed subpath.
            if (positions.size() > 1)
                positions.back().fraction = boundary.fraction;
            positions.back().isCorner = true;
        }
    }
    return positions;
}

Subpath splitAtFractions(const ArcTable& table, const std::vector<double>& fractions)
{
    double total = table.totalLength();
    std::size_t count = table.subpath.segments.size();
    if (count == 0 || table.cumulative.size() != count + 1 || total <= 0 || fractions.empty())
        return table.subpath;

    // Where each segment starts as a fraction of the length, divided out once for the scan below.
    thread_local std::vector<double> starts;
    starts.resize(count + 1);
    for (std::size_t i = 0; i <= count; ++i)
        starts[i] = table.cumulative[i] / total;

    // Snap each fraction to this subpath's own segment start when one lies within the merge
    // distance, so that existing boundaries are kept rather than cut next to.
    std::vector<double> snapped = fractions;
    std::size_t boundary = 0;
    for (std::size_t index = 0; index < fractions.size(); ++index) {
        double wanted = fractions[index];
        while (boundary < count
            && std::abs(starts[boundary + 1] - wanted) <= std::abs(starts[boundary] - wanted))
            ++boundary;
        double candidate = boundary == count ? 1.0 : starts[boundary];
        if (std::abs(candidate - wanted) <= mergeDistance && candidate < 0.999999
            && (index == 0 || candidate - snapped[index - 1] > GeometryTolerance::samePoint))
            snapped[index] = candidate;
    }

    Subpath result {{}, table.subpath.isClosed};
    result.segments.reserve(snapped.size());
    // The middles mostly come in order, and then the segment holding one is found by walking on
    // from the last: the first running length beyond it, as ArcTable::locate bisects for it.
    bool walkable = std::isfinite(total);
    double lastTarget = -INFINITY;
    std::size_t lastEnd = 1;
    auto holding = [&](double middle) {
        double target = middle * total;
        if (!walkable || !(target >= lastTarget))
            return table.locate(middle).segment;
        std::size_t end = lastEnd;
        while (end <= count && !(target < table.cumulative[end]))
            ++end;
        lastTarget = target;
        lastEnd = end;
        return std::min(end - 1, count - 1);
    };
    for (std::size_t index = 0; index < snapped.size(); ++index) {
        double from = snapped[index];
        double to = index + 1 < snapped.size() ? snapped[index + 1] : 1.0;
        std::size_t k = holding((from + to) / 2);
        double startFraction = starts[k];
        double share = (table.cumulative[k + 1] - table.cumulative[k]) / total;
        double lower = 0;
        double upper = 1;
        if (share > 0) {
            lower = std::max((from - startFraction) / share, 0.0);
            upper = std::min((to - startFraction) / share, 1.0);
        }
        const CubicSegment& segment = table.subpath.segments[k];
        // Consecutive pieces mostly come from one segment, whose chords are then measured once.
        auto parameterAt = [&](double lengthFraction) {
            if (lengthFraction <= 0)
                return 0.0;
            if (lengthFraction >= 1)
                return 1.0;
            return parameterAtRunningLength(
                runningChordLengths(segment, lengthFractionSamples), lengthFraction);
        };
        double t0 = parameterAt(lower);
        double t1 = parameterAt(upper);
        if (to - from <= GeometryTolerance::samePoint) {
            // An empty stretch still yields its piece, so that every subpath of the group keeps
            // one segment per cut position.
            Point at = segment.point(t0);
            result.segments.push_back({at, at, at, at});
        } else {
            result.segments.push_back(subsegment(segment, t0, t1));
        }
    }
    return result;
}

Subpath resampled(const Subpath& subpath, int count)
{
    auto samples = static_cast<std::size_t>(std::max(count, 0));
    return subpath.isClosed ? resampledClosed(subpath, samples) : resampledOpen(subpath, samples);
}

std::vector<Subpath> alignByArcLength(const std::vector<ArcTable>& tables)
{
    std::vector<Subpath> result;
    result.reserve(tables.size());
    bool measurable = std::all_of(tables.begin(), tables.end(),
        [](const ArcTable& table) { return !table.cumulative.empty() && table.totalLength() > 0; });
    if (!measurable) {
        for (const ArcTable& table : tables)
            result.push_back(table.subpath);
        return result;
    }
    std::vector<BoundaryFraction> positions = mergedCutPositions(tables);
    if (positions.size() <= static_cast<std::size_t>(maxSamples)) {
        std::vector<double> fractions;
        fractions.reserve(positions.size());
        for (const BoundaryFraction& position : positions)
            fractions.push_back(position.fraction);
        for (const ArcTable& table : tables)
            result.push_back(splitAtFractions(table, fractions));
    } else {
        for (const ArcTable& table : tables)
            result.push_back(resampled(table.subpath, maxSamples));
    }
    return result;
}

} // namespace KQCanvasCore::PathAlignment

std::size_t std::hash<KQCanvasCore::PathAlignment::BoundaryFraction>::operator()(
    const KQCanvasCore::PathAlignment::BoundaryFraction& boundary) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombineDouble(seed, boundary.fraction);
    platform::hashCombine(seed, boundary.isCorner ? 1 : 0);
    return seed;
}
