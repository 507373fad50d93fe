// Times the stroke outlining routes on typical shapes: the centred route (plan included) and the
// dashed route, at the stroker settings the shape model uses (12, 3, 3).
#include "support/TestShapes.h"

#include "OrvaneCore/Stroke/PlannedUnion.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"
#include "OrvaneCore/Stroke/StrokeOverlapUniting.h"

#include <array>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace {

using namespace OrvaneCore;
using namespace OrvaneTestSupport;
using KQCanvasCore::CubicSegment;
using KQCanvasCore::Path;
using platform::Point;

// Prepares a path, a style and a stroker for each benchmark and repeats just the outlining or
// uniting step in the timed loop. The centred, planned and dashed cases and the reference shapes
// take their three masters from one path through the same scaling helper. The union cases skip
// stroking and feed squares straight to the planned union. The reference shapes are picked by
// index from a shared list, so the registration at the end depends on the order of that list.
StrokeStyle benchStyle()
{
    return StrokeStyle {Paint::defaultPaint(), Weighted<double> {true, 1.0, 2.0, 3.5}, StrokeCap::butt,
        StrokeJoin::miter, 4, std::nullopt, StrokeAlignment::center, std::nullopt, false};
}

PerWeight<Path> centrelines(const Path& path)
{
    // Scaling about the origin keeps the segments of the three masters in step, node for node. A
    // circle of radius 10 at the origin gets radii 9.7, 10 and 10.4.
    return {path.applying(platform::AffineTransform::scale(0.97, 0.97)), path,
        path.applying(platform::AffineTransform::scale(1.04, 1.04))};
}

void centred(benchmark::State& state, const Path& path)
{
    const FixedSampleStroker stroker(12, 3, 3);
    const StrokeStyle style = benchStyle();
    const auto lines = centrelines(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(centredStrokeOutlines(style, lines, stroker));
}

void plan(benchmark::State& state, const Path& path)
{
    const auto lines = centrelines(path);
    // The three distances are half the widths in benchStyle, 0.5, 1 and 1.75 for 1, 2 and 3.5.
    // Change both together, or the plan no longer fits the stroke of the centred benchmarks.
    for (auto _ : state)
        benchmark::DoNotOptimize(FixedSampleStroker::curveFitPlan(
            {lines.ultralight, lines.regular, lines.black}, {0.5, 1, 1.75}, 0.02, std::nullopt, true));
}

void BM_CentredCircle(benchmark::State& state)
{
    centred(state, circle({0, 0}, 10));
}
void BM_CentredRoundedRectangle(benchmark::State& state)
{
    centred(state, roundedRectangle(24, 16, 4));
}
void BM_CentredStar(benchmark::State& state)
{
    centred(state, star({0, 0}, 10, 4.5, 5));
}
void BM_Centred50NodePath(benchmark::State& state)
{
    centred(state, wavyLoop(50, 10, 1.5));
}
void BM_CentredFigureEight(benchmark::State& state)
{
    centred(state, figureEight(10));
}
void BM_PlanOnly50NodePath(benchmark::State& state)
{
    plan(state, wavyLoop(50, 10, 1.5));
}

void BM_DashedCircle(benchmark::State& state)
{
    const FixedSampleStroker stroker(12, 3, 3);
    const StrokeStyle style = benchStyle();
    const auto lines = centrelines(circle({0, 0}, 10));
    const std::vector<DashSegment> dash {DashSegment {6, Weighted<double> {true, 0.4, 0.5, 0.7}}};
    for (auto _ : state) {
        // A new list for each iteration, so messages do not pile up over the run.
        std::vector<std::string> warnings;
        benchmark::DoNotOptimize(dashedStrokeOutlines(style, dash, 1, lines, "Ring", warnings, stroker));
    }
}

// Operands of one square each, side 2, scaled per weight.
std::vector<PlannedUnion::Operand> squares(const std::vector<Point>& corners, double scale)
{
    std::vector<PlannedUnion::Operand> operands;
    for (const Point& low : corners) {
        // The scale applies to the position as well as the side: the square at (1, 1) scaled by
        // 1.2 runs from (1.2, 1.2) to (3.6, 3.6).
        const Point c[] = {low * scale, Point {low.x + 2, low.y} * scale,
            Point {low.x + 2, low.y + 2} * scale, Point {low.x, low.y + 2} * scale};
        std::vector<CubicSegment> segments;
        // The modulo closes the square, as the last side leads from corner 3 back to corner 0.
        for (int i = 0; i < 4; ++i)
            segments.push_back(CubicSegment::line(c[i], c[(i + 1) % 4]));
        operands.push_back({segments});
    }
    return operands;
}

void unite(benchmark::State& state, const std::vector<Point>& corners)
{
    // All three lists come from the same corners, so an operand has the same index and the same
    // four sides at every weight.
    const auto ultralight = squares(corners, 0.9);
    const auto regular = squares(corners, 1);
    const auto black = squares(corners, 1.2);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlannedUnion::unite(ultralight, regular, black));
}

void BM_UniteOverlappingSquares(benchmark::State& state)
{
    // At regular weight the squares overlap between (1, 1) and (2, 2), and their outlines cross at
    // (2, 1) and (1, 2).
    unite(state, {{0, 0}, {1, 1}});
}
// The squares share part of their bottom sides, which the crossing search meets along its length.
void BM_UniteCoincidentEdges(benchmark::State& state)
{
    // At regular weight the first two squares run together from x 1 to 2, along y 0 and again
    // along y 2. The third, from (0.5, 1) to (2.5, 3), crosses both.
    unite(state, {{0, 0}, {1, 0}, {0.5, 1}});
}

struct ReferenceShape {
    const char* name;
    Path path;
    // Defaults to false so that entries of the list can leave it out.
    bool dashed = false;
};

// The seven reference shapes of the stroke tests.
const std::vector<ReferenceShape>& referenceShapes()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<ReferenceShape> shapes = [] {
        Path ring = circle({0, 0}, 10);
        ring.subpaths.push_back(circle({0, 0}, 5).subpaths[0]);
        // Under the even-odd rule the inner circle is a hole whichever way it runs, leaving a ring
        // between radius 5 and radius 10.
        ring.fillRule = KQCanvasCore::FillRule::evenOdd;
        return std::vector<ReferenceShape> {{"circle", circle({0, 0}, 10)},
            {"rounded rectangle", roundedRectangle(24, 16, 4)}, {"star", star({0, 0}, 10, 6, 5)},
            {"50-node path", wavyLoop(50, 10, 1.5)}, {"dashed circle", circle({0, 0}, 10), true},
            {"inside ring", ring}, {"figure-eight", figureEight(10)}};
    }();
    return shapes;
}

// The entry of stroke outlining on one reference shape (argument 0) with one alignment (argument 1:
// center, inside, outside), the centred and dashed results united as the compiler does.
void BM_StrokeOutlines(benchmark::State& state)
{
    const ReferenceShape& shape = referenceShapes()[static_cast<std::size_t>(state.range(0))];
    // The order here must match the label's names below, as both are indexed by the same argument.
    const StrokeAlignment alignment = std::array {StrokeAlignment::center, StrokeAlignment::inside,
        StrokeAlignment::outside}[static_cast<std::size_t>(state.range(1))];
    StrokeStyle style = benchStyle();
    style.alignment = alignment;
    if (shape.dashed)
        style.setDash(DashPattern {{DashSegment {6, Weighted<double> {true, 0.4, 0.5, 0.7}}}, 1});
    style.alignment = alignment;
    const FixedSampleStroker stroker(12, 3, 3);
    const auto lines = centrelines(shape.path);
    state.SetLabel(
        std::string(shape.name) + " " + std::array {"center", "inside", "outside"}[state.range(1)]);
    for (auto _ : state) {
        std::vector<std::string> warnings;
        OutlinesByWeight outlines = strokeOutlines(style, lines, shape.name, warnings, stroker);
        // Undashed inside and outside strokes are left as they come. Of the 21 combinations 9 are
        // united: the dashed circle at its three alignments and the other six shapes when centred.
        if (shape.dashed || alignment == StrokeAlignment::center)
            outlines = uniteStrokeOutlineOverlaps(outlines);
        benchmark::DoNotOptimize(outlines);
    }
}

// Seven shapes times three alignments; the pair 4 and 1 is the dashed circle with inside
// alignment. The first list has to stay within the indices of referenceShapes, which are not
// checked on access.
BENCHMARK(BM_StrokeOutlines)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1, 2}});
BENCHMARK(BM_CentredCircle);
BENCHMARK(BM_CentredRoundedRectangle);
BENCHMARK(BM_CentredStar);
BENCHMARK(BM_Centred50NodePath);
BENCHMARK(BM_CentredFigureEight);
BENCHMARK(BM_PlanOnly50NodePath);
BENCHMARK(BM_DashedCircle);
BENCHMARK(BM_UniteOverlappingSquares);
BENCHMARK(BM_UniteCoincidentEdges);

} // namespace
