// Times the four boolean operations on icon pairs (with the operands already prepared, as in
// repeated use, and prepared afresh every time), a 20-shape union fold and the crossing search
// on a typical and a coincident pair. With Clipper installed, the same icon pairs flattened to
// polygons are timed through it in the same run for comparison.
#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <benchmark/benchmark.h>
#include <cmath>

#ifdef ORVANE_HAVE_CLIPPER
#include <polyclipping/clipper.hpp>
#endif

namespace {

using namespace KQCanvasCore;
using Op = Path::BooleanOp;

struct IconPair {
    const char* first;
    const char* second;
};

constexpr IconPair iconPairs[] {
    {"material-symbols-400/favorite.svg", "material-symbols-700/favorite.svg"},
    {"material-symbols-400/settings.svg", "material-symbols-700/settings.svg"},
    {"phosphor-regular/gear.svg", "phosphor-bold/gear-bold.svg"},
    {"phosphor-regular/heart.svg", "phosphor-bold/smiley-bold.svg"},
};

Path icon(const char* name)
{
    auto loaded = TestSupport::loadIcon(name);
    return loaded ? loaded->path : Path {};
}

void booleanOnIcons(benchmark::State& state)
{
    const IconPair& pair = iconPairs[state.range(0)];
    auto op = static_cast<Op>(state.range(1));
    Path a = icon(pair.first);
    Path b = icon(pair.second).applying(platform::AffineTransform::translation(3, 2));
    for (auto _ : state) {
        // The operands stay prepared, but the search for their mutual crossings is timed anew.
        forgetRememberedCrossings();
        Path::BooleanNotes notes;
        benchmark::DoNotOptimize(a.boolean(op, b, notes));
    }
    state.SetLabel(std::string(pair.first) + " " + pair.second);
}
BENCHMARK(booleanOnIcons)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

void booleanOnIconsFirstPreparation(benchmark::State& state)
{
    const IconPair& pair = iconPairs[state.range(0)];
    auto op = static_cast<Op>(state.range(1));
    Path a = icon(pair.first);
    Path b = icon(pair.second).applying(platform::AffineTransform::translation(3, 2));
    for (auto _ : state) {
        PathBoolean::clearPreparedOperands();
        Path::BooleanNotes notes;
        benchmark::DoNotOptimize(a.boolean(op, b, notes));
    }
    state.SetLabel(std::string(pair.first) + " " + pair.second);
}
BENCHMARK(booleanOnIconsFirstPreparation)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

void unionFoldOfTwentyShapes(benchmark::State& state)
{
    std::vector<Path> shapes;
    for (int i = 0; i < 20; ++i) {
        double x = (i % 5) * 14.0;
        double y = (i / 5) * 14.0;
        platform::Rect rect = platform::Rect::make(x, y, 20, 20);
        shapes.push_back(Path(i % 2 == 0 ? platform::GraphicsPath::ellipse(rect)
                                         : platform::GraphicsPath::roundedRect(rect, 4, 4),
            FillRule::nonZero));
    }
    for (auto _ : state) {
        forgetRememberedCrossings();
        Path::BooleanNotes notes;
        Path folded = shapes.front();
        for (std::size_t i = 1; i < shapes.size(); ++i)
            folded = folded.unionWith(shapes[i], notes);
        benchmark::DoNotOptimize(folded);
    }
}
BENCHMARK(unionFoldOfTwentyShapes)->Unit(benchmark::kMillisecond);

void crossingsTypicalPair(benchmark::State& state)
{
    CubicSegment arch {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    CubicSegment wave {{-1, 3}, {4, 12}, {6, -2}, {11, 5}};
    for (auto _ : state) {
        forgetRememberedCrossings();
        benchmark::DoNotOptimize(arch.crossings(wave, 1e-6));
    }
}
BENCHMARK(crossingsTypicalPair);

void crossingsCoincidentCurves(benchmark::State& state)
{
    CubicSegment curve {{0, 0}, {20, 40}, {60, -20}, {80, 30}};
    for (auto _ : state) {
        forgetRememberedCrossings();
        benchmark::DoNotOptimize(curve.crossings(curve, 1e-6));
    }
}
BENCHMARK(crossingsCoincidentCurves)->Unit(benchmark::kMillisecond);

#ifdef ORVANE_HAVE_CLIPPER
// The icon flattened into integer polygons (Clipper works on integers), 16 chords per curve.
ClipperLib::Paths polygons(const Path& path)
{
    constexpr double scale = 1 << 16;
    ClipperLib::Paths result;
    for (const Subpath& subpath : path.subpaths) {
        ClipperLib::Path polygon;
        for (const CubicSegment& segment : subpath.segments) {
            auto points = segment.flattened(segment.isLinear() ? 1 : 16);
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                polygon.push_back({static_cast<ClipperLib::cInt>(std::llround(points[i].x * scale)),
                    static_cast<ClipperLib::cInt>(std::llround(points[i].y * scale))});
        }
        if (polygon.size() >= 3)
            result.push_back(std::move(polygon));
    }
    return result;
}

void clipperOnFlattenedIcons(benchmark::State& state)
{
    const IconPair& pair = iconPairs[state.range(0)];
    static constexpr ClipperLib::ClipType types[] {
        ClipperLib::ctUnion, ClipperLib::ctIntersection, ClipperLib::ctDifference, ClipperLib::ctXor};
    Path a = icon(pair.first);
    Path b = icon(pair.second).applying(platform::AffineTransform::translation(3, 2));
    ClipperLib::Paths subject = polygons(a);
    ClipperLib::Paths clip = polygons(b);
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(subject, ClipperLib::ptSubject, true);
        clipper.AddPaths(clip, ClipperLib::ptClip, true);
        ClipperLib::Paths solution;
        clipper.Execute(types[state.range(1)], solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        benchmark::DoNotOptimize(solution);
    }
    state.SetLabel(std::string(pair.first) + " " + pair.second);
}
BENCHMARK(clipperOnFlattenedIcons)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);
#endif

} // namespace
