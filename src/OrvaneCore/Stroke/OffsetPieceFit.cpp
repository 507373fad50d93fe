// Fits one offset side of a piece of centreline with a single cubic whose ends sit on the offset
// stations and whose end tangents follow the centreline, and measures the fit's distance error.
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/StrokeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvaneCore {

using namespace StrokeMath;
using KQCanvasCore::CubicSegment;

bool StrokerRecords::isStraight(const CubicSegment& segment)
{
    const Point d = segment.end - segment.start;
    const double squared = dot(d, d);
    if (!(squared > 1e-18))
        return false;
    const double chord = std::sqrt(squared);
    for (Point c : {segment.control1, segment.control2}) {
        const Point offset = c - segment.start;
        if (!(std::abs(cross(d, offset)) <= 1e-9 * chord))
            return false;
        const double projection = dot(offset, d) / squared;
        if (projection < -1e-9 || projection > 1 + 1e-9)
            return false;
    }
    return true;
}

Point FixedSampleStroker::cubicDerivative(const CubicSegment& s, double t)
{
    const double u = 1 - t;
    return 3 * u * u * (s.control1 - s.start) + 6 * u * t * (s.control2 - s.control1)
        + 3 * t * t * (s.end - s.control2);
}

Point FixedSampleStroker::cubicSecondDerivative(const CubicSegment& s, double t)
{
    return 6 * (1 - t) * (s.control2 - 2 * s.control1 + s.start)
        + 6 * t * (s.end - 2 * s.control2 + s.control1);
}

std::optional<Point> FixedSampleStroker::unitTangent(const CubicSegment& segment, double t)
{
    const Point first = cubicDerivative(segment, t);
    if (const double l = length(first); l > 1e-9)
        return first / l;
    if (t > 0 && t < 1)
        return std::nullopt;
    const Point second = cubicSecondDerivative(segment, t);
    if (const double l = length(second); l > 1e-9)
        return t <= 0 ? second / l : -second / l;
    const Point difference
        = segment.point(std::min(t + 0.001, 1.0)) - segment.point(std::max(t - 0.001, 0.0));
    if (const double l = length(difference); l > 1e-12)
        return difference / l;
    return std::nullopt;
}

namespace {

bool isRegular(const CubicSegment& segment, double t, double offset)
{
    const Point first = FixedSampleStroker::cubicDerivative(segment, t);
    const double speed = length(first);
    if (!(speed > 1e-9))
        return false;
    const double curvature
        = cross(first, FixedSampleStroker::cubicSecondDerivative(segment, t)) / (speed * speed * speed);
    return 1 - curvature * offset > 1e-6;
}

} // namespace

std::optional<Point> FixedSampleStroker::regularOffsetPoint(
    const CubicSegment& segment, double t, double offset)
{
    if (!isRegular(segment, t, offset))
        return std::nullopt;
    const Point first = cubicDerivative(segment, t);
    return segment.point(t) + offset * normalOf(first) / length(first);
}

double FixedSampleStroker::offsetError(
    const CubicSegment& segment, Point point, double offset, double startingAt)
{
    double t = startingAt;
    for (int step = 0; step < 8; ++step) {
        const Point difference = segment.point(t) - point;
        const Point first = cubicDerivative(segment, t);
        const double f = dot(difference, first);
        const double fPrime = dot(first, first) + dot(difference, cubicSecondDerivative(segment, t));
        if (!(std::abs(fPrime) > 1e-12))
            break;
        const double next = std::clamp(t - f / fPrime, 0.0, 1.0);
        const bool settled = std::abs(next - t) < 1e-12;
        t = next;
        if (settled)
            break;
    }
    const Point onCurve = segment.point(t);
    const std::optional<Point> tangent = unitTangent(segment, t);
    if (t > 1e-9 && t < 0.999999999 && tangent)
        return std::abs(cross(*tangent, point - onCurve) - offset);
    const Point target = tangent ? onCurve + offset * normalOf(*tangent) : onCurve;
    return length(point - target);
}

namespace {

// The fit of pieceFit; measuring its error stops once the error passes `stopAbove`, the error
// given then being only as large as measured so far.
std::optional<FixedSampleStroker::PieceFit> boundedPieceFit(const CubicSegment& segment, double from,
    double to, double offset, const FixedSampleStroker::Station& startStation,
    const FixedSampleStroker::Station& endStation, double stopAbove)
{
    using Stroker = FixedSampleStroker;
    constexpr int sampleCount = 16;
    const Point a = startStation.point + offset * startStation.normal;
    const Point b = endStation.point + offset * endStation.normal;
    const Point ts = tangentOf(startStation.normal);
    const Point te = tangentOf(endStation.normal);

    std::array<double, sampleCount> us {};
    std::array<double, sampleCount> params {};
    std::array<Point, sampleCount> targets {};
    for (int i = 0; i < sampleCount; ++i) {
        us[i] = (i + 0.5) / sampleCount;
        params[i] = from + us[i] * (to - from);
        std::optional<Point> target = Stroker::regularOffsetPoint(segment, params[i], offset);
        if (!target)
            return std::nullopt;
        targets[i] = *target;
    }
    const double epsilon = 1e-4 * (to - from);
    if (!isRegular(segment, from, offset) && !isRegular(segment, from + epsilon, offset))
        return std::nullopt;
    if (!isRegular(segment, to, offset) && !isRegular(segment, to - epsilon, offset))
        return std::nullopt;

    double c11 = 0, c22 = 0, c12 = 0, x1 = 0, x2 = 0;
    for (int i = 0; i < sampleCount; ++i) {
        const double u = us[i];
        const double v = 1 - u;
        const double b0 = v * v * v, b1 = 3 * u * v * v, b2 = 3 * u * u * v, b3 = u * u * u;
        const Point base = (b0 + b1) * a + (b2 + b3) * b;
        const Point a1 = b1 * ts;
        const Point a2 = -b2 * te;
        const Point residual = targets[i] - base;
        c11 += dot(a1, a1);
        c22 += dot(a2, a2);
        c12 += dot(a1, a2);
        x1 += dot(a1, residual);
        x2 += dot(a2, residual);
    }
    const double det = c11 * c22 - c12 * c12;
    const double product = c11 * c22;
    const bool solvable = product > 1e-300 ? std::abs(det) > 1e-12 * product : std::abs(det) > 1e-312;
    const double chord = length(b - a);
    double alpha = chord / 3;
    double beta = chord / 3;
    if (solvable) {
        alpha = (x1 * c22 - x2 * c12) / det;
        beta = (c11 * x2 - c12 * x1) / det;
    }
    const double floor = -1e-9 * std::max(1.0, chord);
    if (!std::isfinite(alpha) || !std::isfinite(beta) || alpha < floor || beta < floor)
        return std::nullopt;
    alpha = std::max(alpha, 0.0);
    beta = std::max(beta, 0.0);

    const CubicSegment fitted {a, a + alpha * ts, b - beta * te, b};
    double error = 0;
    for (int i = 0; i < sampleCount; ++i) {
        const std::optional<Point> tangent = Stroker::unitTangent(segment, params[i]);
        if (!tangent || !(dot(Stroker::cubicDerivative(fitted, us[i]), *tangent) > 0))
            return std::nullopt;
        error = std::max(error, Stroker::offsetError(segment, fitted.point(us[i]), offset, params[i]));
        if (error > stopAbove)
            break;
    }
    return Stroker::PieceFit {{fitted.control1, fitted.control2}, error};
}

} // namespace

std::optional<FixedSampleStroker::PieceFit> FixedSampleStroker::pieceFit(const CubicSegment& segment,
    double from, double to, double offset, const Station& startStation, const Station& endStation)
{
    return boundedPieceFit(
        segment, from, to, offset, startStation, endStation, std::numeric_limits<double>::infinity());
}

namespace {

// The stations at the ends of `pieces` equal pieces of the segment; none when one has no tangent.
std::optional<std::vector<FixedSampleStroker::Station>> stationsOf(const CubicSegment& segment, int pieces)
{
    std::vector<FixedSampleStroker::Station> stations;
    for (int i = 0; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / pieces;
        const std::optional<Point> tangent = FixedSampleStroker::unitTangent(segment, t);
        if (!tangent)
            return std::nullopt;
        stations.push_back({segment.point(t), normalOf(*tangent)});
    }
    return stations;
}

} // namespace

std::optional<FixedSampleStroker::FittedStations> FixedSampleStroker::fittedStations(
    const CubicSegment& segment, int pieces, double halfWidth, const std::set<OffsetSide>& keptSides)
{
    if (pieces < 1)
        return std::nullopt;
    FittedStations result;
    auto stations = stationsOf(segment, pieces);
    if (!stations)
        return std::nullopt;
    result.stations = std::move(*stations);
    const double t0Scale = 1.0 / pieces;
    for (int i = 0; i < pieces; ++i) {
        const double from = i * t0Scale;
        const double to = (i + 1) * t0Scale;
        auto left = pieceFit(segment, from, to, halfWidth, result.stations[i], result.stations[i + 1]);
        auto right = pieceFit(segment, from, to, -halfWidth, result.stations[i], result.stations[i + 1]);
        if ((keptSides.contains(OffsetSide::left) && !left)
            || (keptSides.contains(OffsetSide::right) && !right))
            return std::nullopt;
        if (left)
            result.left.push_back(*left);
        if (right)
            result.right.push_back(*right);
    }
    if (result.left.size() != static_cast<std::size_t>(pieces))
        result.left.clear();
    if (result.right.size() != static_cast<std::size_t>(pieces))
        result.right.clear();
    return result;
}

bool FixedSampleStroker::piecesFitWithin(const CubicSegment& segment, int pieces, double halfWidth,
    const std::set<OffsetSide>& sides, double tolerance)
{
    if (pieces < 1)
        return false;
    const auto stations = stationsOf(segment, pieces);
    if (!stations)
        return false;
    const double t0Scale = 1.0 / pieces;
    for (int i = 0; i < pieces; ++i) {
        const double from = i * t0Scale;
        const double to = (i + 1) * t0Scale;
        for (OffsetSide side : sides) {
            const double offset = side == OffsetSide::left ? halfWidth : -halfWidth;
            // A fit that passes the tolerance anywhere fails, wherever else it passes it.
            const auto fit
                = boundedPieceFit(segment, from, to, offset, (*stations)[i], (*stations)[i + 1], tolerance);
            if (!fit || !(fit->error <= tolerance))
                return false;
        }
    }
    return true;
}

} // namespace OrvaneCore
