#include "KQCanvasCore/Geometry/CornerRounding.h"

#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KQCanvasCore::CornerRounding {

using platform::Point;
using namespace PointMath;

namespace {

constexpr double tiny = GeometryTolerance::samePoint;
constexpr double quarterTurn = std::numbers::pi / 2;
constexpr int lengthSamples = 32;
constexpr double transitionShare = 0.3;
constexpr double arcShare = 0.4;

Point unit(Point vector)
{
    return times(vector, 1 / length(vector));
}

Point leftNormal(Point direction)
{
    return {-direction.y, direction.x};
}

std::size_t quarterTurnsIn(double angle)
{
    return static_cast<std::size_t>(std::max(1.0, std::ceil(std::abs(angle) / quarterTurn - 1e-9)));
}

double segmentLength(const CubicSegment& segment)
{
    return segment.isLinear() ? platform::distance(segment.start, segment.end)
                              : segment.approximateLength(lengthSamples);
}

// The interior angle between the incoming and the outgoing direction, in [0, π].
double interiorAngle(Point incoming, Point outgoing)
{
    return std::acos(std::max(std::min(dot(unit(outgoing), unit(times(incoming, -1))), 1.0), -1.0));
}

bool isRoundable(double interior)
{
    return interior > 1e-4 && interior < std::numbers::pi - 1e-4;
}

struct JoinAnalysis {
    // Measured only where a corner is cut: most joins of most outlines have no radius, and a
    // curve's length is the costly part of the analysis. Negative until measured.
    std::vector<double> lengths;
    std::vector<double> cut;
    std::vector<double> turn;
    std::vector<double> transition;
};

double measuredLength(JoinAnalysis& analysis, const std::vector<CubicSegment>& segments, std::size_t index)
{
    if (analysis.lengths[index] < 0)
        analysis.lengths[index] = segmentLength(segments[index]);
    return analysis.lengths[index];
}

JoinAnalysis analyse(const Subpath& subpath, const RadiusForJoin& radiusForJoin, Style style)
{
    const std::vector<CubicSegment>& segments = subpath.segments;
    std::size_t count = segments.size();
    JoinAnalysis analysis {{}, std::vector<double>(count, 0.0), std::vector<double>(count, 0.0),
        std::vector<double>(count, 0.0)};
    analysis.lengths.assign(count, -1.0);
    for (std::size_t i = subpath.isClosed ? 0 : 1; i < count; ++i) {
        std::size_t previous = (i + count - 1) % count;
        Point incoming = segments[previous].endDirection();
        Point outgoing = segments[i].startDirection();
        if (length(incoming) <= tiny || length(outgoing) <= tiny)
            continue;
        double interior = interiorAngle(incoming, outgoing);
        if (!isRoundable(interior))
            continue;
        analysis.turn[i] = std::numbers::pi - interior;
        double radius = radiusForJoin ? radiusForJoin(i) : 0;
        if (radius <= 0)
            continue;
        double half = std::min(measuredLength(analysis, segments, i), measuredLength(analysis, segments, previous))
            * 0.5;
        double cotangent = 1 / std::tan(interior / 2);
        if (style == Style::circular) {
            analysis.cut[i] = std::min(half, radius * cotangent);
        } else {
            double k = cotangent + continuousSmoothing;
            double effective = std::min(half / k, radius);
            analysis.cut[i] = k * effective;
            analysis.transition[i] = continuousSmoothing * effective;
        }
    }
    return analysis;
}

// The parameter at which the walk along 32 equal parameter steps reaches the arc length.
double parameterAtArcLength(const CubicSegment& segment, double arcLength)
{
    if (arcLength <= tiny)
        return 0;
    std::vector<Point> points = segment.flattened(lengthSamples);
    double walked = 0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        double step = platform::distance(points[k], points[k + 1]);
        if (arcLength <= walked + step) {
            double within = step <= tiny ? 0 : (arcLength - walked) / step;
            return (static_cast<double>(k) + within) / lengthSamples;
        }
        walked += step;
    }
    return 1;
}

CubicSegment trimmed(const CubicSegment& segment, double startCut, double endCut, double segmentLength)
{
    if (segmentLength <= tiny || (startCut <= tiny && endCut <= tiny))
        return segment;
    if (segment.isLinear()) {
        Point along = times(minus(segment.end, segment.start), 1 / segmentLength);
        return CubicSegment::line(
            plus(segment.start, times(along, startCut)), minus(segment.end, times(along, endCut)));
    }
    double t0 = parameterAtArcLength(segment, startCut);
    double t1 = parameterAtArcLength(segment, segmentLength - endCut);
    std::vector<double> parameters;
    for (double t : {t0, t1}) {
        if (t > tiny && t < 0.999999999)
            parameters.push_back(t);
    }
    std::vector<CubicSegment> pieces = segment.split(parameters);
    std::size_t kept = t0 > tiny && startCut > tiny ? 1 : 0;
    return pieces[std::min(kept, pieces.size() - 1)];
}

void appendPointSegments(std::vector<CubicSegment>& output, Point at, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        output.push_back({at, at, at, at});
}

// One straight segment, padded with point segments up to the count when one is given.
void appendFallback(std::vector<CubicSegment>& output, Point from, Point to, std::optional<std::size_t> count)
{
    output.push_back(CubicSegment::line(from, to));
    if (count && *count >= 2)
        appendPointSegments(output, to, *count - 1);
}

struct Circle {
    Point centre;
    double radius = 0;
    double startAngle = 0;
    double sweep = 0;
};

// The circle tangent to u1 at `from` whose offset from `to` is perpendicular to u2, with the sweep
// that turns the way the path turns; nothing when the directions are parallel or the circle
// vanishes.
std::optional<Circle> tangentCircle(Point from, Point u1, Point to, Point u2)
{
    double determinant = cross(u1, u2);
    if (std::abs(determinant) <= tiny)
        return std::nullopt;
    double along = dot(minus(to, from), u2) / determinant;
    Point centre = plus(from, times(leftNormal(u1), along));
    double radius = length(minus(from, centre));
    if (radius <= tiny)
        return std::nullopt;
    Point fromCentre = minus(from, centre);
    Point toCentre = minus(to, centre);
    double startAngle = std::atan2(fromCentre.y, fromCentre.x);
    double sweep = std::atan2(toCentre.y, toCentre.x) - startAngle;
    if (cross(fromCentre, u1) > 0) {
        if (sweep < 0)
            sweep += 2 * std::numbers::pi;
    } else if (sweep > 0) {
        sweep -= 2 * std::numbers::pi;
    }
    return Circle {centre, radius, startAngle, sweep};
}

void appendArcPieces(std::vector<CubicSegment>& output, Point centre, double radius, double from, double to,
    std::size_t pieces)
{
    if (pieces == 0)
        return;
    double step = (to - from) / static_cast<double>(pieces);
    double handle = 4.0 / 3.0 * std::tan(step / 4) * radius;
    auto onCircle = [&](double angle) {
        return plus(centre, times({std::cos(angle), std::sin(angle)}, radius));
    };
    auto tangent = [&](double angle) { return Point {-std::sin(angle), std::cos(angle)}; };
    double alpha = from;
    for (std::size_t i = 0; i < pieces; ++i) {
        double beta = alpha + step;
        Point start = onCircle(alpha);
        Point end = onCircle(beta);
        output.push_back({start, plus(start, times(tangent(alpha), handle)),
            minus(end, times(tangent(beta), handle)), end});
        alpha = beta;
    }
}

void appendCircularCorner(std::vector<CubicSegment>& output, Point from, Point incoming, Point to,
    Point outgoing, std::optional<std::size_t> count, std::optional<std::size_t> fallbackCount)
{
    if (length(incoming) <= tiny || length(outgoing) <= tiny)
        return appendFallback(output, from, to, fallbackCount);
    std::optional<Circle> circle = tangentCircle(from, unit(incoming), to, unit(outgoing));
    if (!circle)
        return appendFallback(output, from, to, fallbackCount);
    std::size_t pieces = count.value_or(quarterTurnsIn(circle->sweep));
    appendArcPieces(output, circle->centre, circle->radius, circle->startAngle,
        circle->startAngle + circle->sweep, pieces);
}

void appendContinuousCorner(std::vector<CubicSegment>& output, Point from, Point incoming, Point to,
    Point outgoing, double transitionLength, std::optional<std::size_t> count)
{
    std::size_t fallbackCount = count.value_or(3);
    if (length(incoming) <= tiny || length(outgoing) <= tiny)
        return appendFallback(output, from, to, fallbackCount);
    if (transitionLength <= tiny)
        return appendCircularCorner(output, from, incoming, to, outgoing, fallbackCount, fallbackCount);
    Point u1 = unit(incoming);
    Point u2 = unit(outgoing);
    Point arcFrom = plus(from, times(u1, transitionLength));
    Point arcTo = minus(to, times(u2, transitionLength));
    std::optional<Circle> circle = tangentCircle(arcFrom, u1, arcTo, u2);
    if (!circle)
        return appendFallback(output, from, to, fallbackCount);
    double eased = continuousSmoothing * circle->sweep * 0.5;
    double alpha1 = circle->startAngle + eased;
    double alpha2 = circle->startAngle + circle->sweep - eased;
    Point p1 = plus(circle->centre, times({std::cos(alpha1), std::sin(alpha1)}, circle->radius));
    Point p2 = plus(circle->centre, times({std::cos(alpha2), std::sin(alpha2)}, circle->radius));
    double reach = circle->radius * std::tan(std::abs(eased) * 0.5);
    Point q1 = plus(arcFrom, times(u1, reach));
    Point q2 = minus(arcTo, times(u2, reach));
    std::size_t pieces
        = count ? std::max<std::size_t>(1, *count >= 2 ? *count - 2 : 0) : quarterTurnsIn(alpha2 - alpha1);
    output.push_back({from, plus(from, times(minus(q1, from), 2.0 / 3.0)), q1, p1});
    appendArcPieces(output, circle->centre, circle->radius, alpha1, alpha2, pieces);
    output.push_back({p2, q2, plus(to, times(minus(q2, to), 2.0 / 3.0)), to});
}

Point directionOr(Point preferred, Point fallback)
{
    return length(preferred) <= tiny ? fallback : preferred;
}

Subpath roundedSubpath(
    const Subpath& subpath, const RadiusForJoin& radiusForJoin, Style style, const Structure* structure)
{
    const std::vector<CubicSegment>& segments = subpath.segments;
    std::size_t count = segments.size();
    if (count == 0)
        return subpath;
    JoinAnalysis analysis = analyse(subpath, radiusForJoin, style);
    if (structure) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!structure->arcSegments.contains(i))
                analysis.cut[i] = 0;
        }
    }
    std::vector<CubicSegment> trimmedSegments;
    trimmedSegments.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        double startCut = !subpath.isClosed && i == 0 ? 0 : analysis.cut[i];
        double endCut = !subpath.isClosed && i == count - 1 ? 0 : analysis.cut[(i + 1) % count];
        const bool cut = startCut > tiny || endCut > tiny;
        trimmedSegments.push_back(
            cut ? trimmed(segments[i], startCut, endCut, measuredLength(analysis, segments, i)) : segments[i]);
    }

    Subpath result {{}, subpath.isClosed};
    for (std::size_t i = 0; i < count; ++i) {
        bool isJoin = subpath.isClosed || i > 0;
        std::optional<std::size_t> structureCount;
        if (structure) {
            if (auto entry = structure->arcSegments.find(i); entry != structure->arcSegments.end())
                structureCount = entry->second;
        }
        if (isJoin && analysis.cut[i] > tiny) {
            std::size_t previous = (i + count - 1) % count;
            Point from = trimmedSegments[previous].end;
            Point to = trimmedSegments[i].start;
            Point incoming
                = directionOr(trimmedSegments[previous].endDirection(), segments[previous].endDirection());
            Point outgoing = directionOr(trimmedSegments[i].startDirection(), segments[i].startDirection());
            if (style == Style::circular)
                appendCircularCorner(
                    result.segments, from, incoming, to, outgoing, structureCount, structureCount);
            else
                appendContinuousCorner(
                    result.segments, from, incoming, to, outgoing, analysis.transition[i], structureCount);
        } else if (isJoin && structureCount) {
            appendPointSegments(result.segments, trimmedSegments[i].start, *structureCount);
        }
        result.segments.push_back(trimmedSegments[i]);
    }
    return result;
}

} // namespace

std::string_view rawValue(Style style)
{
    return platform::rawValue(style);
}

std::optional<Style> styleFromRawValue(std::string_view rawValue)
{
    return platform::fromRawValue<Style>(rawValue);
}

Structure Structure::unionOf(const std::vector<Structure>& structures)
{
    Structure result;
    for (const Structure& structure : structures) {
        for (auto [join, segmentCount] : structure.arcSegments) {
            auto [entry, inserted] = result.arcSegments.try_emplace(join, 1);
            entry->second = std::max(entry->second, segmentCount);
        }
    }
    return result;
}

double maximumRadius(Point previous, Point corner, Point next, Style style)
{
    Point toPrevious = minus(previous, corner);
    Point toNext = minus(next, corner);
    double a = length(toPrevious);
    double b = length(toNext);
    if (a <= tiny || b <= tiny)
        return 0;
    double interior
        = std::acos(std::max(std::min(dot(times(toNext, 1 / b), times(toPrevious, 1 / a)), 1.0), -1.0));
    if (!isRoundable(interior))
        return 0;
    double half = std::min(a, b) * 0.5;
    double tangent = std::tan(interior / 2);
    return style == Style::circular ? half * tangent : half / (1 / tangent + continuousSmoothing);
}

Structure structure(const Subpath& subpath, const RadiusForJoin& radiusForJoin, Style style)
{
    Structure result;
    if (subpath.segments.empty())
        return result;
    JoinAnalysis analysis = analyse(subpath, radiusForJoin, style);
    for (std::size_t i = 0; i < subpath.segments.size(); ++i) {
        if (analysis.cut[i] <= tiny)
            continue;
        double turn = std::abs(analysis.turn[i]);
        result.arcSegments[i]
            = style == Style::circular ? quarterTurnsIn(turn) : quarterTurnsIn(arcShare * turn) + 2;
    }
    return result;
}

Subpath rounded(const Subpath& subpath, const RadiusForJoin& radiusForJoin, Style style)
{
    return roundedSubpath(subpath, radiusForJoin, style, nullptr);
}

Subpath rounded(
    const Subpath& subpath, const RadiusForJoin& radiusForJoin, Style style, const Structure& structure)
{
    return roundedSubpath(subpath, radiusForJoin, style, &structure);
}

} // namespace KQCanvasCore::CornerRounding

std::size_t std::hash<KQCanvasCore::CornerRounding::Structure>::operator()(
    const KQCanvasCore::CornerRounding::Structure& structure) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombine(seed, structure.arcSegments.size());
    for (auto [join, segmentCount] : structure.arcSegments) {
        platform::hashCombine(seed, join);
        platform::hashCombine(seed, segmentCount);
    }
    return seed;
}
