#include "OrvaneCore/Compile/tests/WindingTestSupport.h"

#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <cmath>
#include <numbers>

namespace OrvaneCore::WindingTestSupport {

namespace {

CubicSegment quarterArc(Point centre, double radius, double from, double sweep)
{
    const double k = 4.0 / 3.0 * std::tan(sweep / 4) * radius;
    const double to = from + sweep;
    const Point a = centre + Point {std::cos(from), std::sin(from)} * radius;
    const Point b = centre + Point {std::cos(to), std::sin(to)} * radius;
    return {
        a, a + Point {-std::sin(from), std::cos(from)} * k, b - Point {-std::sin(to), std::cos(to)} * k, b};
}

} // namespace

Subpath circle(Point centre, double radius, Turn turn)
{
    Subpath subpath {{}, true};
    const double sweep = (turn == Turn::counterClockwise ? 1 : -1) * std::numbers::pi / 2;
    for (int i = 0; i < 4; ++i)
        subpath.segments.push_back(quarterArc(centre, radius, i * sweep, sweep));
    subpath.segments.back().end = subpath.segments.front().start;
    return subpath;
}

Subpath polygon(const std::vector<Point>& points)
{
    Subpath subpath {{}, true};
    for (std::size_t i = 0; i < points.size(); ++i)
        subpath.segments.push_back(CubicSegment::line(points[i], points[(i + 1) % points.size()]));
    return subpath;
}

Subpath figureEight(Point centre, double size)
{
    const auto at = [&](double t) { return centre + Point {size * std::sin(2 * t) / 2, size * std::sin(t)}; };
    const auto derivative = [&](double t) { return Point {size * std::cos(2 * t), size * std::cos(t)}; };
    Subpath subpath {{}, true};
    const int pieces = 8;
    const double step = 2 * std::numbers::pi / pieces;
    for (int i = 0; i < pieces; ++i) {
        const double t0 = i * step;
        const double t1 = (i + 1) * step;
        subpath.segments.push_back({at(t0), at(t0) + derivative(t0) * (step / 3),
            at(t1) - derivative(t1) * (step / 3), i + 1 == pieces ? at(0) : at(t1)});
    }
    return subpath;
}

Subpath reversed(const Subpath& subpath)
{
    return applyingReversals({subpath}, {true}).front();
}

Coverage rasterCoverage(const std::vector<Subpath>& subpaths, platform::Rect world, int size)
{
    auto context = platform::CairoGraphicsContext::createImage(size, size);
    const double scale = size / std::max(world.width(), world.height());
    context->concatenate({scale, 0, 0, scale, -world.minX() * scale, -world.minY() * scale});
    context->setFillColor(platform::Color::black());
    context->beginPath();
    context->addPath(Path {subpaths, KQCanvasCore::FillRule::nonZero}.graphicsPath());
    context->fillPath(platform::FillRule::nonZero);

    Coverage coverage {size, {}};
    const auto pixels = context->pixelData();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t offset = y * context->stride() + x * 4;
            std::uint32_t argb = 0;
            for (int byte = 0; byte < 4; ++byte)
                argb |= static_cast<std::uint32_t>(pixels[offset + byte]) << (8 * byte);
            coverage.alpha.push_back(static_cast<std::uint8_t>(argb >> 24));
        }
    }
    return coverage;
}

Coverage unionCoverage(const std::vector<Coverage>& coverages)
{
    Coverage result = coverages.front();
    for (const Coverage& coverage : coverages) {
        for (std::size_t i = 0; i < result.alpha.size(); ++i)
            result.alpha[i] = std::max(result.alpha[i], coverage.alpha[i]);
    }
    return result;
}

int solidDifferences(const Coverage& a, const Coverage& b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.alpha.size(); ++i) {
        const int low = std::min(a.alpha[i], b.alpha[i]);
        const int high = std::max(a.alpha[i], b.alpha[i]);
        if (low < 16 && high > 239)
            ++count;
    }
    return count;
}

bool windsNegativelySomewhere(const std::vector<Subpath>& subpaths, platform::Rect world)
{
    const platform::Rect around = world.insetBy(-1, -1);
    const Subpath frame = polygon({{around.minX(), around.minY()}, {around.maxX(), around.minY()},
        {around.maxX(), around.maxY()}, {around.minX(), around.maxY()}});
    std::vector<Subpath> framed = subpaths;
    for (int m = 1; m <= 3; ++m) {
        framed.push_back(frame);
        const Coverage coverage = rasterCoverage(framed, world);
        for (std::uint8_t alpha : coverage.alpha) {
            if (alpha < 16)
                return true;
        }
    }
    return false;
}

bool rewindingKeepsCoverage(
    const std::vector<Subpath>& subpaths, const std::vector<bool>& flags, platform::Rect world)
{
    const std::vector<Subpath> rewound = applyingReversals(subpaths, flags);
    return solidDifferences(rasterCoverage(subpaths, world), rasterCoverage(rewound, world)) == 0
        && !windsNegativelySomewhere(rewound, world);
}

} // namespace OrvaneCore::WindingTestSupport
