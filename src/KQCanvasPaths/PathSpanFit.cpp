#include "KQCanvasPaths/PathSpanFit.h"

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "platform/graphics/PointMath.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasPaths {

using platform::Point;

namespace {

constexpr int samplesPerSegment = 8;

using platform::PointMath::cross;
using platform::PointMath::dot;
using platform::PointMath::length;

// A handle counts for a tangent only when it lies off its anchor.
std::optional<Point> offAnchor(const std::optional<Point>& handle, Point anchor)
{
    if (handle && length(*handle - anchor) > 1e-9)
        return handle;
    return std::nullopt;
}

std::optional<Point> normalised(Point vector)
{
    const double size = length(vector);
    if (!(size > 1e-12))
        return std::nullopt;
    return vector / size;
}

struct Bernstein {
    double b0, b1, b2, b3;

    explicit Bernstein(double u)
    {
        const double v = 1 - u;
        b0 = v * v * v;
        b1 = 3 * u * v * v;
        b2 = 3 * u * u * v;
        b3 = u * u * u;
    }
};

} // namespace

std::vector<Point> spanSamples(int start, int end, const std::vector<PathNode>& nodes, bool closed)
{
    std::vector<Point> samples;
    const auto count = static_cast<int>(nodes.size());
    if (count < 2 || start < 0 || start >= count || end < 0 || end >= count)
        return samples;
    samples.push_back(nodes[static_cast<std::size_t>(start)].point);
    // At most one full turn, so that a span that never reaches its end cannot run on.
    int node = start;
    for (int walked = 0; walked < count; ++walked) {
        int next = node + 1;
        if (next == count) {
            if (!closed)
                break;
            next = 0;
        }
        const PathNode& from = nodes[static_cast<std::size_t>(node)];
        const PathNode& to = nodes[static_cast<std::size_t>(next)];
        const KQCanvasCore::CubicSegment segment {
            from.point, from.controlOut.value_or(from.point), to.controlIn.value_or(to.point), to.point};
        for (int i = 1; i <= samplesPerSegment; ++i)
            samples.push_back(segment.point(static_cast<double>(i) / samplesPerSegment));
        node = next;
        if (node == end)
            break;
    }
    return samples;
}

std::optional<Point> departureTangent(int index, const std::vector<PathNode>& nodes, bool closed)
{
    const auto count = static_cast<int>(nodes.size());
    if (index < 0 || index >= count)
        return std::nullopt;
    int following = index + 1;
    if (following == count) {
        if (!closed)
            return std::nullopt;
        following = 0;
    }
    const PathNode& node = nodes[static_cast<std::size_t>(index)];
    const PathNode& next = nodes[static_cast<std::size_t>(following)];
    Point direction = next.point;
    if (auto handle = offAnchor(node.controlOut, node.point))
        direction = *handle;
    else if (auto handle = offAnchor(next.controlIn, next.point))
        direction = *handle;
    return normalised(direction - node.point);
}

std::optional<Point> arrivalTangent(int index, const std::vector<PathNode>& nodes, bool closed)
{
    const auto count = static_cast<int>(nodes.size());
    if (index < 0 || index >= count)
        return std::nullopt;
    int preceding = index - 1;
    if (preceding < 0) {
        if (!closed)
            return std::nullopt;
        preceding = count - 1;
    }
    const PathNode& node = nodes[static_cast<std::size_t>(index)];
    const PathNode& previous = nodes[static_cast<std::size_t>(preceding)];
    Point direction = previous.point;
    if (auto handle = offAnchor(node.controlIn, node.point))
        direction = *handle;
    else if (auto handle = offAnchor(previous.controlOut, previous.point))
        direction = *handle;
    return normalised(node.point - direction);
}

HandleLengths solveHandleLengths(const HandleLengthSystem& system, double chord)
{
    const double product = system.c11 * system.c22;
    const double det = product - system.c12 * system.c12;
    const bool degenerate = product <= 1e-300 ? std::abs(det) <= 1e-312 : std::abs(det) <= product * 1e-12;
    if (degenerate)
        return {chord / 3, chord / 3};
    return {(system.x1 * system.c22 - system.c12 * system.x2) / det,
        (system.c11 * system.x2 - system.c12 * system.x1) / det};
}

std::optional<SpanFit> fitSpan(int start, int end, const std::vector<PathNode>& nodes, bool closed)
{
    const std::vector<Point> samples = spanSamples(start, end, nodes, closed);
    if (samples.size() < 2)
        return std::nullopt;
    const std::optional<Point> t1 = departureTangent(start, nodes, closed);
    const std::optional<Point> t2 = arrivalTangent(end, nodes, closed);
    if (!t1 || !t2)
        return std::nullopt;

    std::vector<double> parameters(samples.size(), 0.0);
    for (std::size_t k = 1; k < samples.size(); ++k)
        parameters[k] = parameters[k - 1] + length(samples[k] - samples[k - 1]);
    const double total = parameters.back();
    if (!(total > 0))
        return std::nullopt;
    for (double& u : parameters)
        u /= total;

    const Point p0 = samples.front();
    const Point p3 = nodes[static_cast<std::size_t>(end)].point;
    HandleLengthSystem system;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const Bernstein b(parameters[k]);
        const Point a1 = *t1 * b.b1;
        const Point a2 = *t2 * -b.b2;
        const Point r = samples[k] - p0 * (b.b0 + b.b1) - p3 * (b.b2 + b.b3);
        system.c11 += dot(a1, a1);
        system.c12 += dot(a1, a2);
        system.c22 += dot(a2, a2);
        system.x1 += dot(a1, r);
        system.x2 += dot(a2, r);
    }
    const double chord = length(p3 - p0);
    HandleLengths lengths = solveHandleLengths(system, chord);
    if (!std::isfinite(lengths.alpha1) || !std::isfinite(lengths.alpha2))
        return std::nullopt;
    lengths.alpha1 = std::max(lengths.alpha1, 0.0);
    lengths.alpha2 = std::max(lengths.alpha2, 0.0);

    const double smallest = chord <= 1 ? 1e-9 : 1e-9 * chord;
    auto offChord
        = [&](Point q) { return chord > 1e-12 ? std::abs(cross(q - p0, p3 - p0)) / chord : length(q - p0); };
    double straightError = 0;
    bool straight = true;
    for (Point q : samples) {
        const double distance = offChord(q);
        straightError = std::max(straightError, distance);
        if (!(distance <= smallest)) {
            straight = false;
            break;
        }
    }
    if (straight)
        return SpanFit {std::nullopt, std::nullopt, straightError};

    SpanFit fit;
    if (lengths.alpha1 > smallest)
        fit.controlOut = p0 + *t1 * lengths.alpha1;
    if (lengths.alpha2 > smallest)
        fit.controlIn = p3 - *t2 * lengths.alpha2;
    const KQCanvasCore::CubicSegment curve {p0, fit.controlOut.value_or(p0), fit.controlIn.value_or(p3), p3};
    for (std::size_t k = 0; k < samples.size(); ++k)
        fit.error = std::max(fit.error, length(curve.point(parameters[k]) - samples[k]));
    return fit;
}

} // namespace KQCanvasPaths
