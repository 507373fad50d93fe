#include "KQCanvasCore/Geometry/CubicSegment.h"

#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace KQCanvasCore {

using platform::Point;
using namespace PointMath;

namespace {

using CubicSegmentDetail::bernstein;

// The extremes of one coordinate of the curve over [0, 1], from the roots of its derivative.
std::pair<double, double> axisRange(double p0, double p1, double p2, double p3)
{
    double low = std::min(p0, p3);
    double high = std::max(p0, p3);
    // With both controls between the ends the curve stays within its hull there, so the ends are
    // the extremes. Pieces cut out of a curve soon all are like that, which keeps the bounds of a
    // subdivision cheap.
    if (p1 >= low && p1 <= high && p2 >= low && p2 <= high)
        return {low, high};
    double a = p1 - p0;
    double b = p2 - p1;
    double c = p3 - p2;
    double qa = a - 2 * b + c;
    double qb = 2 * (b - a);
    std::array<double, 2> roots {};
    int rootCount = 0;
    if (std::abs(qa) < 1e-9) {
        if (std::abs(qb) > 1e-9)
            roots[rootCount++] = -a / qb;
    } else {
        double discriminant = qb * qb - 4 * qa * a;
        if (discriminant >= 0) {
            double root = std::sqrt(discriminant);
            roots[rootCount++] = (root - qb) / (2 * qa);
            roots[rootCount++] = (-qb - root) / (2 * qa);
        }
    }
    for (int i = 0; i < rootCount; ++i) {
        double t = roots[i];
        if (t > 0 && t < 1) {
            double value = bernstein(p0, p1, p2, p3, t);
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    return {low, high};
}

// The weights bernstein() gives the four points at t = i / 24, the nearest-point search's usual
// samples: the same products in the same order, worked out once instead of at every sample. One
// array per control point, so that the search works out neighbouring samples side by side.
constexpr int tabledSamples = 24;

struct SampleWeights {
    std::array<std::array<double, tabledSamples + 1>, 4> ofPoint;

    SampleWeights()
    {
        for (int i = 0; i <= tabledSamples; ++i) {
            double t = static_cast<double>(i) / tabledSamples;
            double u = 1 - t;
            const auto k = static_cast<std::size_t>(i);
            ofPoint[0][k] = u * u * u;
            ofPoint[1][k] = 3 * u * u * t;
            ofPoint[2][k] = 3 * u * t * t;
            ofPoint[3][k] = t * t * t;
        }
    }
};

const SampleWeights sampleWeights;

} // namespace

std::pair<CubicSegment, CubicSegment> CubicSegment::split(double t) const
{
    Point p01 = lerp(start, control1, t);
    Point p12 = lerp(control1, control2, t);
    Point p23 = lerp(control2, end, t);
    Point p012 = lerp(p01, p12, t);
    Point p123 = lerp(p12, p23, t);
    Point middle = lerp(p012, p123, t);
    return {CubicSegment {start, p01, p012, middle}, CubicSegment {middle, p123, p23, end}};
}

std::vector<CubicSegment> CubicSegment::split(std::vector<double> parameters) const
{
    std::erase_if(parameters, [](double t) { return !(t > 1e-9 && t < 0.999999999); });
    std::sort(parameters.begin(), parameters.end());
    std::vector<CubicSegment> pieces;
    pieces.reserve(parameters.size() + 1);
    CubicSegment rest = *this;
    double previous = 0;
    for (double t : parameters) {
        auto [left, right] = rest.split((t - previous) / (1 - previous));
        pieces.push_back(left);
        rest = right;
        previous = t;
    }
    pieces.push_back(rest);
    return pieces;
}

namespace {

// Whether the direction is longer than the tolerance, compared squared: a square that overflows is
// longer, one that is not a number is not, as with the measured length.
bool longerThanSamePoint(Point direction)
{
    return dot(direction, direction) > GeometryTolerance::samePoint * GeometryTolerance::samePoint;
}

} // namespace

Point CubicSegment::startDirection() const
{
    for (Point candidate : {control1, control2, end}) {
        Point direction = minus(candidate, start);
        if (longerThanSamePoint(direction))
            return direction;
    }
    return {0, 0};
}

Point CubicSegment::endDirection() const
{
    for (Point candidate : {control2, control1, start}) {
        Point direction = minus(end, candidate);
        if (longerThanSamePoint(direction))
            return direction;
    }
    return {0, 0};
}

bool CubicSegment::isLinear() const
{
    // A line's own form, whatever its size: near the largest coordinates the distance test below
    // overflows, and a line written and read back would come back as a curve.
    if ((control1 == start || control1 == end) && (control2 == start || control2 == end))
        return true;
    Point chord = minus(end, start);
    {
        // The same tests compared squared, which spares the square roots, while every square stays
        // a finite double; past that the lengths are measured below.
        constexpr double samePointSquared = GeometryTolerance::samePoint * GeometryTolerance::samePoint;
        constexpr double sameGeometrySquared
            = GeometryTolerance::sameGeometry * GeometryTolerance::sameGeometry;
        Point off1 = minus(control1, start);
        Point off2 = minus(control2, start);
        double chordSquared = dot(chord, chord);
        double cross1 = cross(off1, chord);
        double cross2 = cross(off2, chord);
        double limit = sameGeometrySquared * chordSquared;
        double squares[] {
            chordSquared, cross1 * cross1, cross2 * cross2, limit, dot(off1, off1), dot(off2, off2)};
        if (std::all_of(std::begin(squares), std::end(squares), [](double v) { return std::isfinite(v); })) {
            if (chordSquared > samePointSquared)
                return cross1 * cross1 <= limit && cross2 * cross2 <= limit;
            return dot(off1, off1) <= sameGeometrySquared && dot(off2, off2) <= sameGeometrySquared;
        }
    }
    double chordLength = length(chord);
    if (chordLength > GeometryTolerance::samePoint) {
        auto offLine
            = [&](Point control) { return std::abs(cross(minus(control, start), chord)) / chordLength; };
        return offLine(control1) <= GeometryTolerance::sameGeometry
            && offLine(control2) <= GeometryTolerance::sameGeometry;
    }
    return length(minus(control1, start)) <= GeometryTolerance::sameGeometry
        && length(minus(control2, start)) <= GeometryTolerance::sameGeometry;
}

CubicSegment CubicSegment::straightened() const
{
    return isLinear() ? line(start, end) : *this;
}

platform::Rect CubicSegment::bounds() const
{
    auto [minX, maxX] = axisRange(start.x, control1.x, control2.x, end.x);
    auto [minY, maxY] = axisRange(start.y, control1.y, control2.y, end.y);
    return platform::Rect {{minX, minY}, {maxX - minX, maxY - minY}};
}

std::vector<Point> CubicSegment::flattened(int samples) const
{
    int intervals = samples >= 2 ? samples : 1;
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(intervals) + 1);
    points.push_back(start);
    for (int i = 1; i <= intervals; ++i)
        points.push_back(point(static_cast<double>(i) / intervals));
    return points;
}

double CubicSegment::approximateLength(int samples) const
{
    auto points = flattened(samples);
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += platform::distance(points[i - 1], points[i]);
    return total;
}

double CubicSegment::distance(Point to, int samples) const
{
    auto points = flattened(samples);
    double best = INFINITY;
    for (std::size_t i = 1; i < points.size(); ++i) {
        Point a = points[i - 1];
        Point d = minus(points[i], a);
        double lengthSquared = dot(d, d);
        double u = lengthSquared > 0 ? std::clamp(dot(minus(to, a), d) / lengthSquared, 0.0, 1.0) : 0.0;
        best = std::min(best, platform::distance(to, plus(a, times(d, u))));
    }
    return best;
}

double CubicSegment::parameter(double atArcLength, int samples) const
{
    auto points = flattened(samples);
    auto intervals = static_cast<double>(points.size() - 1);
    double before = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        double chord = platform::distance(points[i], points[i + 1]);
        if (chord > 0 && atArcLength <= before + chord)
            return (static_cast<double>(i) + std::max((atArcLength - before) / chord, 0.0)) / intervals;
        before += chord;
    }
    return 1;
}

CubicSegment::ClosestPoint CubicSegment::closestPoint(Point to, int samples, int refineIterations) const
{
    return closestPointWithin(to, samples, refineIterations, -1);
}

CubicSegment::ClosestPoint CubicSegment::closestPointWithin(
    Point to, int samples, int refineIterations, double enough) const
{
    // Never met by a negative reach, which leaves the full search.
    const double enoughSquared = enough >= 0 ? enough * enough : -1;
    int intervals = samples >= 2 ? samples : 1;
    double bestT = 0;
    int bestIndex = 0;
    double best = squaredDistance(start, to);
    if (intervals == tabledSamples) {
        // Every sample's squared distance first, in a loop free of the comparisons, the point's
        // products summed in bernstein()'s order; then the first nearest one, as comparing them
        // in turn finds it.
        const auto& w = sampleWeights.ofPoint;
        std::array<double, tabledSamples + 1> distances;
        for (std::size_t k = 1; k <= tabledSamples; ++k) {
            const double dx
                = w[0][k] * start.x + w[1][k] * control1.x + w[2][k] * control2.x + w[3][k] * end.x - to.x;
            const double dy
                = w[0][k] * start.y + w[1][k] * control1.y + w[2][k] * control2.y + w[3][k] * end.y - to.y;
            distances[k] = dx * dx + dy * dy;
        }
        for (int i = 1; i <= intervals; ++i) {
            const double candidate = distances[static_cast<std::size_t>(i)];
            if (candidate < best) {
                best = candidate;
                bestIndex = i;
            }
        }
    } else {
        for (int i = 1; i <= intervals; ++i) {
            double t = static_cast<double>(i) / intervals;
            double candidate = squaredDistance(point(t), to);
            if (candidate < best) {
                best = candidate;
                bestIndex = i;
            }
        }
    }
    bestT = static_cast<double>(bestIndex) / intervals;
    const double before = static_cast<double>(bestIndex - 1) / intervals;
    const double after = static_cast<double>(bestIndex + 1) / intervals;
    double step = 1.0 / intervals;
    for (int iteration = 0; iteration < refineIterations && !(best <= enoughSquared); ++iteration) {
        std::array<double, 2> candidates {
            std::clamp(bestT - step, 0.0, 1.0), std::clamp(bestT + step, 0.0, 1.0)};
        for (double t : candidates) {
            // A parameter already tried gives the same distance again, never a smaller one: the
            // best one, where the clamping at an end lands, and the samples beside it, where the
            // first step mostly lands.
            if (t == bestT || (iteration == 0 && (t == before || t == after)))
                continue;
            double candidate = squaredDistance(point(t), to);
            if (candidate < best) {
                best = candidate;
                bestT = t;
            }
        }
        step /= 2;
    }
    return {bestT, point(bestT), std::sqrt(best)};
}

} // namespace KQCanvasCore

namespace {

// A coordinate's bits mixed by the finaliser of SplitMix64, which spreads every bit over the whole
// word at a few multiplications: an operand's hash reads all its coordinates at every boolean, and
// the byte-wise hash of a double costs several times that. 0.0 and -0.0 compare equal, so they
// hash alike.
std::size_t mixedCoordinate(double value)
{
    auto bits = std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value);
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9ULL;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<std::size_t>(bits ^ (bits >> 31));
}

} // namespace

std::size_t std::hash<KQCanvasCore::CubicSegment>::operator()(
    const KQCanvasCore::CubicSegment& segment) const noexcept
{
    std::size_t seed = 0;
    for (auto point : {segment.start, segment.control1, segment.control2, segment.end}) {
        platform::hashCombine(seed, mixedCoordinate(point.x));
        platform::hashCombine(seed, mixedCoordinate(point.y));
    }
    return seed;
}
