#include "OrvaneCore/Geometry/StarGeometry.h"

#include "platform/foundation/Coding.h"
#include "platform/graphics/GeometryCoding.h"
#include "platform/graphics/PointMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Subpath;
using KQCanvasCore::CornerRounding::Style;
using platform::Point;

namespace {

using platform::PointMath::length;

double nonNegative(double value)
{
    return value >= 0 ? value : 0;
}

int clampedPoints(std::int64_t points)
{
    return static_cast<int>(std::clamp<std::int64_t>(points, 3, StarGeometry::maxPoints));
}

double clampedInnerRatio(double ratio)
{
    if (std::isnan(ratio)) {
        return StarGeometry::defaultInnerRatio;
    }
    ratio = ratio <= StarGeometry::minInnerRatio ? StarGeometry::minInnerRatio : ratio;
    return ratio > StarGeometry::maxInnerRatio ? StarGeometry::maxInnerRatio : ratio;
}

double clampedCurvature(double curvature)
{
    if (std::isnan(curvature) || curvature <= 0) {
        return 0;
    }
    return curvature > StarGeometry::maxCurvature ? StarGeometry::maxCurvature : curvature;
}

std::optional<double> clampedMinimum(std::optional<double> minimum)
{
    if (!minimum) {
        return std::nullopt;
    }
    return nonNegative(*minimum);
}

double polylineLength(const CubicSegment& segment)
{
    if (segment.isLinear()) {
        return platform::distance(segment.start, segment.end);
    }
    const std::vector<Point> points = segment.flattened(32);
    double total = 0;
    for (std::size_t index = 1; index < points.size(); ++index) {
        total += platform::distance(points[index - 1], points[index]);
    }
    return total;
}

} // namespace

StarGeometry StarGeometry::make(Point center, platform::Size radii, int points, double innerRatio,
    double curvature, double rotation, double pointRadius, double notchRadius,
    std::optional<double> pointMinimum, std::optional<double> notchMinimum)
{
    return {center, radii, clampedPoints(points), clampedInnerRatio(innerRatio), clampedCurvature(curvature),
        rotation, nonNegative(pointRadius), nonNegative(notchRadius), clampedMinimum(pointMinimum),
        clampedMinimum(notchMinimum)};
}

std::vector<Point> StarGeometry::vertices() const
{
    const int n = std::max(points, 3);
    std::vector<Point> result;
    result.reserve(static_cast<std::size_t>(2 * n));
    for (int i = 0; i < 2 * n; ++i) {
        const double theta = (rotation - std::numbers::pi / 2) + i * std::numbers::pi / n;
        const double scale = i % 2 == 0 ? 1.0 : innerRatio;
        result.push_back({center.x + scale * radii.width * std::cos(theta),
            center.y + scale * radii.height * std::sin(theta)});
    }
    return result;
}

Subpath StarGeometry::baseSubpath() const
{
    const std::vector<Point> vertex = vertices();
    const double k = curvature * 4 / 3;
    Subpath subpath {.segments = {}, .isClosed = true};
    subpath.segments.reserve(vertex.size());
    for (std::size_t i = 0; i < vertex.size(); ++i) {
        const Point a = vertex[i];
        const Point b = vertex[(i + 1) % vertex.size()];
        if (k <= 0) {
            subpath.segments.push_back(CubicSegment::line(a, b));
            continue;
        }
        const double h = 1 - k;
        const Point control1 = center + (a + (b - a) / 3 - center) * h;
        const Point control2 = center + (a + (b - a) * 2 / 3 - center) * h;
        subpath.segments.push_back({a, control1, control2, b});
    }
    return subpath;
}

std::vector<double> StarGeometry::maximumRadii(Style style) const
{
    const Subpath subpath = baseSubpath();
    const std::size_t count = subpath.segments.size();
    if (count == 0) {
        return {};
    }
    if (count == 1) {
        return {0};
    }
    std::vector<double> lengths;
    lengths.reserve(count);
    for (const CubicSegment& segment : subpath.segments) {
        lengths.push_back(polylineLength(segment));
    }
    const double factor = curvature > 0 ? 0.8 : 1.0;
    std::vector<double> result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t previous = (i + count - 1) % count;
        const Point a = subpath.segments[previous].endDirection();
        const Point b = subpath.segments[i].startDirection();
        if (length(a) <= 1e-9 || length(b) <= 1e-9) {
            result.push_back(0);
            continue;
        }
        const double cosine = std::clamp((-a.x * b.x - a.y * b.y) / (length(a) * length(b)), -1.0, 1.0);
        const double angle = std::acos(cosine);
        if (angle <= 1e-4 || angle >= std::numbers::pi - 1e-4) {
            result.push_back(0);
            continue;
        }
        const double t = std::tan(angle / 2);
        const double d = style == Style::circular ? 1 / t : 1 / t + 0.6;
        result.push_back(std::min(lengths[i], lengths[previous]) * 0.5 / d * factor);
    }
    return result;
}

double StarGeometry::maximumRadius(std::size_t vertex, Style style) const
{
    const std::vector<double> radii = maximumRadii(style);
    return vertex < radii.size() ? radii[vertex] : 0;
}

std::function<double(std::size_t)> StarGeometry::clampedRadius(std::vector<double> maximumRadii) const
{
    return [maximum = std::move(maximumRadii), pointRadius = pointRadius, notchRadius = notchRadius](
               std::size_t vertex) {
        const double limit = vertex < maximum.size() ? maximum[vertex] : 0;
        return std::min(limit, vertex % 2 == 0 ? pointRadius : notchRadius);
    };
}

Subpath StarGeometry::roundedSubpath(Style style) const
{
    return KQCanvasCore::CornerRounding::rounded(baseSubpath(), clampedRadius(maximumRadii(style)), style);
}

Point StarGeometry::radial(std::size_t vertex) const
{
    const int n = std::max(points, 3);
    const double theta
        = (rotation - std::numbers::pi / 2) + static_cast<double>(vertex) * std::numbers::pi / n;
    return {radii.width * std::cos(theta), radii.height * std::sin(theta)};
}

bool StarGeometry::isStretched() const
{
    return std::abs(radii.width - radii.height) > std::max({1.0, radii.width, radii.height}) * 1e-6;
}

} // namespace OrvaneCore

using OrvaneCore::StarGeometry;

std::size_t std::hash<StarGeometry>::operator()(const StarGeometry& star) const noexcept
{
    std::size_t seed
        = OrvaneCore::hashMembers(star.center.x, star.center.y, star.radii.width, star.radii.height,
            star.points, star.innerRatio, star.curvature, star.rotation, star.pointRadius, star.notchRadius);
    for (const std::optional<double>& minimum : {star.pointMinimum, star.notchMinimum}) {
        OrvaneCore::hashInto(seed, minimum.has_value());
        if (minimum) {
            OrvaneCore::hashInto(seed, *minimum);
        }
    }
    return seed;
}

void platform::Coding<StarGeometry>::encode(Encoder& encoder, const StarGeometry& value)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("center", value.center);
    container.encode("radii", value.radii);
    container.encode("points", static_cast<std::int64_t>(value.points));
    container.encode("innerRatio", value.innerRatio);
    container.encode("curvature", value.curvature);
    container.encode("rotation", value.rotation);
    container.encode("pointRadius", value.pointRadius);
    container.encode("notchRadius", value.notchRadius);
    container.encodeIfPresent("pointMinimum", value.pointMinimum);
    container.encodeIfPresent("notchMinimum", value.notchMinimum);
}

StarGeometry platform::Coding<StarGeometry>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    const Point center = container.decode<Point>("center");
    const Size radii = container.decode<Size>("radii");
    const std::int64_t points
        = container.decodeIfPresent<std::int64_t>("points").value_or(StarGeometry::defaultPoints);
    return StarGeometry::make(center, radii, OrvaneCore::clampedPoints(points),
        container.decodeIfPresent<double>("innerRatio").value_or(StarGeometry::defaultInnerRatio),
        container.decodeIfPresent<double>("curvature").value_or(0),
        container.decodeIfPresent<double>("rotation").value_or(0),
        container.decodeIfPresent<double>("pointRadius").value_or(0),
        container.decodeIfPresent<double>("notchRadius").value_or(0),
        container.decodeIfPresent<double>("pointMinimum"), container.decodeIfPresent<double>("notchMinimum"));
}
