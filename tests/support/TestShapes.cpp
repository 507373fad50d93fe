#include "support/TestShapes.h"

#include <cmath>
#include <numbers>

namespace OrvaneTestSupport {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::Point;

namespace {

constexpr double kappa = 0.5522847498307936;

CubicSegment quarterArc(Point centre, double rx, double ry, double fromAngle)
{
    const double to = fromAngle + std::numbers::pi / 2;
    const Point a {centre.x + rx * std::cos(fromAngle), centre.y + ry * std::sin(fromAngle)};
    const Point b {centre.x + rx * std::cos(to), centre.y + ry * std::sin(to)};
    const Point ta {-rx * std::sin(fromAngle), ry * std::cos(fromAngle)};
    const Point tb {-rx * std::sin(to), ry * std::cos(to)};
    return {a, a + ta * kappa, b - tb * kappa, b};
}

} // namespace

Path circle(Point centre, double radius)
{
    Subpath subpath {{}, true};
    for (int i = 0; i < 4; ++i)
        subpath.segments.push_back(quarterArc(centre, radius, radius, i * std::numbers::pi / 2));
    return Path {{subpath}, FillRule::nonZero};
}

Path roundedRectangle(double width, double height, double r)
{
    Subpath s {{}, true};
    s.segments.push_back(CubicSegment::line({r, 0}, {width - r, 0}));
    s.segments.push_back(quarterArc({width - r, r}, r, r, -std::numbers::pi / 2));
    s.segments.push_back(CubicSegment::line({width, r}, {width, height - r}));
    s.segments.push_back(quarterArc({width - r, height - r}, r, r, 0));
    s.segments.push_back(CubicSegment::line({width - r, height}, {r, height}));
    s.segments.push_back(quarterArc({r, height - r}, r, r, std::numbers::pi / 2));
    s.segments.push_back(CubicSegment::line({0, height - r}, {0, r}));
    s.segments.push_back(quarterArc({r, r}, r, r, std::numbers::pi));
    return Path {{s}, FillRule::nonZero};
}

Path star(Point centre, double outer, double inner, int points)
{
    std::vector<Point> vertices;
    for (int j = 0; j < 2 * points; ++j) {
        const double a = -std::numbers::pi / 2 + j * std::numbers::pi / points;
        const double r = j % 2 == 0 ? outer : inner;
        vertices.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    Subpath s {{}, true};
    for (std::size_t j = 0; j < vertices.size(); ++j)
        s.segments.push_back(CubicSegment::line(vertices[j], vertices[(j + 1) % vertices.size()]));
    return Path {{s}, FillRule::nonZero};
}

Path wavyLoop(int nodes, double radius, double amplitude)
{
    auto at = [&](double a) {
        const double r = radius + amplitude * std::sin(5 * a);
        return Point {r * std::cos(a), r * std::sin(a)};
    };
    auto derivative = [&](double a) {
        const double r = radius + amplitude * std::sin(5 * a);
        const double dr = 5 * amplitude * std::cos(5 * a);
        return Point {dr * std::cos(a) - r * std::sin(a), dr * std::sin(a) + r * std::cos(a)};
    };
    Subpath s {{}, true};
    const double step = 2 * std::numbers::pi / nodes;
    for (int i = 0; i < nodes; ++i) {
        const double a0 = i * step;
        const double a1 = (i + 1) * step;
        s.segments.push_back({at(a0), at(a0) + derivative(a0) * (step / 3),
            at(a1) - derivative(a1) * (step / 3), i + 1 == nodes ? at(0) : at(a1)});
    }
    return Path {{s}, FillRule::nonZero};
}

Path figureEight(double size)
{
    // Lemniscate of Gerono: x = sin(2t)/2, y = sin(t), sampled in eight cubic pieces.
    auto at = [&](double t) { return Point {size * std::sin(2 * t) / 2, size * std::sin(t)}; };
    auto derivative = [&](double t) { return Point {size * std::cos(2 * t), size * std::cos(t)}; };
    Subpath s {{}, true};
    const int pieces = 8;
    const double step = 2 * std::numbers::pi / pieces;
    for (int i = 0; i < pieces; ++i) {
        const double t0 = i * step;
        const double t1 = (i + 1) * step;
        s.segments.push_back({at(t0), at(t0) + derivative(t0) * (step / 3),
            at(t1) - derivative(t1) * (step / 3), i + 1 == pieces ? at(0) : at(t1)});
    }
    return Path {{s}, FillRule::nonZero};
}

} // namespace OrvaneTestSupport
