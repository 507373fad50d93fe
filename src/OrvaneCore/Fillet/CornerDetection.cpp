#include "OrvaneCore/Fillet/CornerDetection.h"

#include "KQCanvasCore/Geometry/Path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvaneCore::InnerCornerFillets {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Subpath;
using platform::Point;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

Point firstDerivative(const CubicSegment& s, double t)
{
    const double u = 1 - t;
    return (s.control1 - s.start) * (3 * u * u) + (s.control2 - s.control1) * (6 * u * t)
        + (s.end - s.control2) * (3 * t * t);
}

Point secondDerivative(const CubicSegment& s, double t)
{
    const Point a = s.control2 - s.control1 * 2 + s.start;
    const Point b = s.end - s.control2 * 2 + s.control1;
    return (a * (1 - t) + b * t) * 6;
}

double speed(const CubicSegment& s, double t)
{
    const Point d = firstDerivative(s, t);
    return std::hypot(d.x, d.y);
}

// The unit vector, or none when its length is 1e-12 or less.
std::optional<Point> unit(Point v)
{
    const double length = std::hypot(v.x, v.y);
    if (!(length > 1e-12))
        return std::nullopt;
    return v / length;
}

bool isDegenerate(const CubicSegment& s)
{
    return platform::distance(s.control1, s.start) <= 1e-9 && platform::distance(s.control2, s.start) <= 1e-9
        && platform::distance(s.end, s.start) <= 1e-9;
}

Point unitTangentOrRight(const CubicSegment& s, double t)
{
    return unit(firstDerivative(s, t)).value_or(Point {1, 0});
}

std::function<double(int)> noRadius()
{
    return [](int) { return 0.0; };
}

std::function<std::optional<double>(int)> noMinimum()
{
    return [](int) -> std::optional<double> { return std::nullopt; };
}

template<typename Values> std::function<double(int)> listedRadius(Values values)
{
    return [values = std::move(values)](int j) {
        return j >= 0 && static_cast<std::size_t>(j) < values.size() ? values[static_cast<std::size_t>(j)]
                                                                     : 0.0;
    };
}

std::vector<CornerSubpath> pathCornerSubpaths(const PathGeometry& geometry)
{
    std::vector<CornerSubpath> result;
    for (const KQCanvasPaths::PathSubpath& nodes : geometry.subpaths) {
        std::vector<CubicSegment> segments = nodes.cubicSegments();
        if (segments.empty())
            continue;
        result.push_back({Subpath {std::move(segments), nodes.isClosed},
            [nodes](int j) { return j < 0 ? 0.0 : sharpCornerRadius(nodes, static_cast<std::size_t>(j)); },
            [nodes](int j) -> std::optional<double> {
                if (j < 0)
                    return std::nullopt;
                return ShapeGeometry::resolvedNodeMinimum(nodes, static_cast<std::size_t>(j));
            }});
    }
    return result;
}

std::vector<CornerSubpath> outlineCornerSubpaths(const ShapeGeometry& geometry, CornerStyle cornerStyle)
{
    std::vector<CornerSubpath> result;
    const KQCanvasCore::Path path(geometry.graphicsPath(cornerStyle), KQCanvasCore::FillRule::nonZero);
    for (const Subpath& subpath : path.subpaths)
        result.push_back({subpath, noRadius(), noMinimum()});
    return result;
}

} // namespace

std::vector<CornerSubpath> cornerSubpaths(const ShapeGeometry& geometry, CornerStyle cornerStyle)
{
    using Kind = ShapeGeometry::Kind;
    switch (geometry.kind()) {
    case Kind::rectangle:
        return {{rectangleSubpath(geometry.as<ShapeGeometry::Rectangle>()->frame), noRadius(), noMinimum()}};
    case Kind::roundedRectangle: {
        const auto& rounded = *geometry.as<ShapeGeometry::RoundedRectangle>();
        const std::optional<CornerQuad> minimums = rounded.corners.minimums;
        return {{rectangleSubpath(rounded.frame),
            listedRadius(clampedCornerRadii(rounded.corners, rounded.frame)),
            [minimums](int j) -> std::optional<double> {
                if (!minimums || j < 0 || j > 3)
                    return std::nullopt;
                return minimums->inJoinOrder()[static_cast<std::size_t>(j)];
            }}};
    }
    case Kind::ellipse:
    case Kind::wave:
        return outlineCornerSubpaths(geometry, cornerStyle);
    case Kind::line:
    case Kind::text:
    case Kind::retainedInk:
        return {};
    case Kind::regularPolygon: {
        const auto& polygon = *geometry.as<ShapeGeometry::RegularPolygon>();
        // The outline is drawn with at least three sides, so its corners are counted the same way.
        const std::int64_t sides = std::max<std::int64_t>(polygon.sides, 3);
        const std::optional<std::vector<double>> minimums = polygon.cornerMinimums;
        return {{regularPolygonSubpath(sides, polygon.center, polygon.radii, polygon.rotation),
            listedRadius(polygon.cornerRadii), [minimums](int j) -> std::optional<double> {
                if (!minimums || j < 0 || static_cast<std::size_t>(j) >= minimums->size())
                    return std::nullopt;
                return (*minimums)[static_cast<std::size_t>(j)];
            }}};
    }
    case Kind::path:
        return pathCornerSubpaths(*geometry.as<PathGeometry>());
    case Kind::star: {
        const StarGeometry star = *geometry.as<StarGeometry>();
        const std::vector<double> maximumRadii = star.maximumRadii(cornerStyle);
        return {{star.baseSubpath(),
            [star, maximumRadii](int j) {
                const double fits = j >= 0 && static_cast<std::size_t>(j) < maximumRadii.size()
                    ? maximumRadii[static_cast<std::size_t>(j)]
                    : 0.0;
                return std::min(fits, j % 2 == 0 ? star.pointRadius : star.notchRadius);
            },
            [star](int j) { return j % 2 == 0 ? star.pointMinimum : star.notchMinimum; }}};
    }
    }
    return {};
}

std::vector<Corner> corners(const ShapeGeometry& geometry, CornerStyle cornerStyle)
{
    std::vector<Corner> result;
    const std::vector<CornerSubpath> subpaths = cornerSubpaths(geometry, cornerStyle);
    for (std::size_t index = 0; index < subpaths.size(); ++index) {
        const CornerSubpath& source = subpaths[index];
        std::vector<Corner> found = subpathCorners(source.subpath.segments, source.subpath.isClosed,
            static_cast<int>(index), source.radius, source.minimum, cornerStyle);
        result.insert(
            result.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return result;
}

std::vector<Corner> subpathCorners(const std::vector<CubicSegment>& segments, bool isClosed, int subpath,
    const std::function<double(int)>& radius, const std::function<std::optional<double>(int)>& minimum,
    CornerStyle cornerStyle)
{
    std::vector<Corner> result;
    const int n = static_cast<int>(segments.size());
    if (n == 0)
        return result;
    for (int j = isClosed ? 0 : 1; j < n; ++j) {
        // A run of zero-length segments before the joint is looked through.
        int p = (j - 1 + n) % n;
        bool moved = false;
        for (int steps = 0; steps < n - 1 && isDegenerate(segments[static_cast<std::size_t>(p)]); ++steps) {
            if (!isClosed && p == 0)
                break;
            p = (p - 1 + n) % n;
            moved = true;
        }
        const CubicSegment& previous = segments[static_cast<std::size_t>(p)];
        const CubicSegment& current = segments[static_cast<std::size_t>(j)];
        const Point site = current.start;
        const std::optional<Point> in = unit(previous.endDirection());
        const std::optional<Point> out = unit(current.startDirection());

        Corner corner;
        corner.key = Key::joint(subpath, j);
        corner.location = {subpath, j, 0};
        corner.point = site;
        corner.incoming = in.value_or(Point {1, 0});
        corner.outgoing = out.value_or(Point {1, 0});
        int splitSegment = j;
        double splitT = 0;
        if (in && out) {
            const double cross = in->x * out->y - in->y * out->x;
            const double dot = in->x * out->x + in->y * out->y;
            if (std::abs(cross) > 1e-6 && dot > -0.999) {
                corner.isCorner = true;
                corner.turn = cross > 0 ? 1 : -1;
                corner.peakRadius = 0;
                corner.minimumOverride = minimum(j);
            } else {
                const CurvatureSample peak = curvaturePeak({{&previous, 0.75, 1}, {&current, 0, 0.25}});
                if (std::abs(peak.curvature) > 1e-9) {
                    corner.isSmoothTurn = true;
                    corner.turn = peak.curvature > 0 ? 1 : -1;
                    corner.peakRadius = 1 / std::abs(peak.curvature);
                    splitSegment = peak.piece == 1 ? j : p;
                    splitT = peak.t;
                }
            }
        }
        double asked = moved ? 0 : radius(j);
        if (std::isnan(asked))
            asked = 0;
        const double fits
            = KQCanvasCore::CornerRounding::maximumRadius(previous.start, site, current.end, cornerStyle);
        corner.radius = std::min(fits, std::max(0.0, asked));
        corner.reach
            = 0.5 * std::min(platform::distance(previous.start, site), platform::distance(site, current.end));
        std::tie(corner.before, corner.after) = sides(segments, isClosed, splitSegment, splitT);
        result.push_back(std::move(corner));
    }

    for (int i = 0; i < n; ++i) {
        const CubicSegment& segment = segments[static_cast<std::size_t>(i)];
        if (segment.isLinear())
            continue;
        const std::vector<CurvaturePeak> peaks = curvaturePeaks(segment);
        for (std::size_t k = 0; k < peaks.size(); ++k) {
            Corner corner;
            corner.key = Key::peak(subpath, i, static_cast<int>(k));
            corner.location = {subpath, i, peaks[k].t};
            corner.point = segment.point(peaks[k].t);
            corner.incoming = corner.outgoing = unitTangentOrRight(segment, peaks[k].t);
            corner.isSmoothTurn = true;
            corner.turn = peaks[k].curvature > 0 ? 1 : -1;
            corner.peakRadius = 1 / std::abs(peaks[k].curvature);
            std::tie(corner.before, corner.after) = sides(segments, isClosed, i, peaks[k].t);
            result.push_back(std::move(corner));
        }
    }
    return result;
}

std::optional<Corner> placeholder(
    const Key& key, const Location& location, const ShapeGeometry& geometry, CornerStyle cornerStyle)
{
    const std::vector<CornerSubpath> subpaths = cornerSubpaths(geometry, cornerStyle);
    if (location.subpath < 0 || static_cast<std::size_t>(location.subpath) >= subpaths.size())
        return std::nullopt;
    const auto& segments = subpaths[static_cast<std::size_t>(location.subpath)].subpath.segments;
    if (location.segment < 0 || static_cast<std::size_t>(location.segment) >= segments.size())
        return std::nullopt;
    const CubicSegment& segment = segments[static_cast<std::size_t>(location.segment)];
    Corner corner;
    corner.key = key;
    corner.location = location;
    corner.point = segment.point(location.t);
    corner.incoming = corner.outgoing = unitTangentOrRight(segment, location.t);
    corner.peakRadius = infinity;
    return corner;
}

double curvature(const CubicSegment& segment, double t)
{
    const Point d1 = firstDerivative(segment, t);
    const double length = std::hypot(d1.x, d1.y);
    if (length <= 1e-9)
        return 0;
    const Point d2 = secondDerivative(segment, t);
    return (d1.x * d2.y - d1.y * d2.x) / (length * length * length);
}

CurvatureSample curvaturePeak(const std::vector<CurvaturePiece>& pieces)
{
    CurvatureSample best;
    double strongest = -1;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const CurvaturePiece& piece = pieces[index];
        for (int k = 0; k <= 8; ++k) {
            const double t = piece.t0 + k * (piece.t1 - piece.t0) / 8;
            const double kappa = curvature(*piece.segment, t);
            if (std::abs(kappa) > strongest) {
                strongest = std::abs(kappa);
                best = {static_cast<int>(index), kappa, t};
            }
        }
    }
    return best;
}

std::vector<CurvaturePeak> curvaturePeaks(const CubicSegment& segment)
{
    std::vector<CurvaturePeak> peaks;
    const auto strength = [&](double t) { return std::abs(curvature(segment, t)); };
    double previous = strength(7.0 / 32);
    double current = strength(8.0 / 32);
    for (int i = 8; i <= 24; ++i) {
        const double next = strength((i + 1) / 32.0);
        if (current > previous && current > 1e-9 && current >= next) {
            double lo = (i - 1) / 32.0;
            double hi = (i + 1) / 32.0;
            for (int round = 0; round < 30; ++round) {
                const double third = (hi - lo) / 3;
                const double m1 = lo + third;
                const double m2 = hi - third;
                if (speed(segment, m2) <= 1e-9)
                    hi = m2;
                else if (strength(m2) > strength(m1))
                    lo = m1;
                else
                    hi = m2;
            }
            const double t = (lo + hi) / 2;
            peaks.push_back({t, curvature(segment, t)});
        }
        previous = current;
        current = next;
    }
    return peaks;
}

std::pair<std::vector<CubicSegment>, std::vector<CubicSegment>> sides(
    const std::vector<CubicSegment>& segments, bool isClosed, int segment, double t)
{
    const int n = static_cast<int>(segments.size());
    if (n == 0 || segment < 0 || segment >= n)
        return {};
    if (t >= 0.999999999) {
        if (segment + 1 < n || isClosed) {
            segment = segment + 1 < n ? segment + 1 : 0;
            t = 0;
        } else {
            return {segments, {}};
        }
    }
    std::optional<CubicSegment> head;
    CubicSegment tail = segments[static_cast<std::size_t>(segment)];
    if (t > 1e-9 && t < 0.999999999) {
        auto [left, right] = tail.split(t);
        head = left;
        tail = right;
    }
    const auto at = [&](int index) { return segments[static_cast<std::size_t>(index)]; };
    std::vector<CubicSegment> before;
    std::vector<CubicSegment> after;
    if (!isClosed) {
        for (int k = 0; k < segment; ++k)
            before.push_back(at(k));
        if (head)
            before.push_back(*head);
        after.push_back(tail);
        for (int k = segment + 1; k < n; ++k)
            after.push_back(at(k));
        return {std::move(before), std::move(after)};
    }
    std::vector<CubicSegment> loop {tail};
    for (int k = 1; k < n; ++k)
        loop.push_back(at((segment + k) % n));
    if (head)
        loop.push_back(*head);
    return {loop, loop};
}

} // namespace OrvaneCore::InnerCornerFillets
