// Times appending fillet wedges to the centred stroke outlines of shapes whose corners need seated
// discs (a star with bent sides) and of straight-sided ones (an L-shape), with a seat cache that is
// new for every call (cold) and one that already holds every seat (warm).
#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Fillet/AppendWedges.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"

#include <benchmark/benchmark.h>

namespace {

using namespace OrvaneCore;
using namespace OrvaneCore::InnerCornerFillets;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using platform::AffineTransform;
using platform::Point;

struct Input {
    FilletShape shape;
    StrokeStyle stroke;
    std::map<Weight, platform::GraphicsPath> outlines;
};

Input input(const ShapeGeometry& geometry)
{
    StrokeStyle stroke {Paint::defaultPaint(), Weighted<double> {true, 1.0, 2.0, 3.5}, StrokeCap::butt,
        StrokeJoin::miter, 10, std::nullopt, StrokeAlignment::center, Weighted<double>(1.5), true};
    const Path centreline(geometry.graphicsPath(CornerStyle::circular), FillRule::nonZero);
    auto outlines
        = centredStrokeOutlines(stroke, PerWeight<Path>::repeating(centreline), FixedSampleStroker(12, 3, 3));
    FilletShape shape {"Bench", CornerStyle::circular,
        {{Weight::ultralight, geometry}, {Weight::regular, geometry}, {Weight::black, geometry}}};
    return {std::move(shape), std::move(stroke), std::move(outlines)};
}

ShapeGeometry bentStar()
{
    return ShapeGeometry::star(StarGeometry::make({0, 0}, {10, 10}, 5, 0.5, 0.3));
}

ShapeGeometry lShape()
{
    Path path({KQCanvasCore::Subpath {{KQCanvasCore::CubicSegment::line({0, 0}, {10, 0}),
                                          KQCanvasCore::CubicSegment::line({10, 0}, {10, 4}),
                                          KQCanvasCore::CubicSegment::line({10, 4}, {4, 4}),
                                          KQCanvasCore::CubicSegment::line({4, 4}, {4, 10}),
                                          KQCanvasCore::CubicSegment::line({4, 10}, {0, 10}),
                                          KQCanvasCore::CubicSegment::line({0, 10}, {0, 0})},
                  true}},
        FillRule::nonZero);
    return ShapeGeometry::path(pathGeometryFromKQPath(path));
}

const PerWeight<AffineTransform> identities = PerWeight<AffineTransform>::repeating({});

void cold(benchmark::State& state, const ShapeGeometry& geometry)
{
    const Input in = input(geometry);
    for (auto _ : state) {
        auto outlines = in.outlines;
        std::vector<std::string> warnings;
        SeatCache seats;
        appendWedges(outlines, in.stroke, in.shape, identities, &seats, warnings);
        benchmark::DoNotOptimize(outlines);
        state.counters["misses"] = seats.misses;
    }
}

void warm(benchmark::State& state, const ShapeGeometry& geometry)
{
    const Input in = input(geometry);
    SeatCache seats;
    {
        auto outlines = in.outlines;
        std::vector<std::string> warnings;
        appendWedges(outlines, in.stroke, in.shape, identities, &seats, warnings);
    }
    const int filled = seats.misses;
    for (auto _ : state) {
        auto outlines = in.outlines;
        std::vector<std::string> warnings;
        appendWedges(outlines, in.stroke, in.shape, identities, &seats, warnings);
        benchmark::DoNotOptimize(outlines);
    }
    state.counters["seats"] = filled;
    state.counters["newMisses"] = seats.misses - filled;
    state.counters["hitsPerCall"] = benchmark::Counter(seats.hits, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(cold, bentStar, bentStar());
BENCHMARK_CAPTURE(warm, bentStar, bentStar());
BENCHMARK_CAPTURE(cold, lShape, lShape());
BENCHMARK_CAPTURE(warm, lShape, lShape());

} // namespace
