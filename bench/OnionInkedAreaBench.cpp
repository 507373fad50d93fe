// The inked area of an onion ghost (its fill united with its stroke band, or the band's visible
// edge alone) for a long scribble of 9,000 points whose strokes each run from its bottom to its
// top, as an imported drawing may hold: the time one area takes on a background lane and the
// process's peak memory after it (peakMB), which an index that grew with the square of the band's
// segments once drove into gigabytes.
#include "OrvaneAppKit/CanvasItems/OnionSkinItem.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <sys/resource.h>

namespace {

platform::GraphicsPath scribble(int points)
{
    platform::GraphicsPathBuilder builder;
    builder.moveTo({0, 0});
    for (int point = 1; point < points; ++point) {
        // Teeth a hundredth of the width apart, of heights that wander so that no two are alike.
        const double x = point * 100.0 / points;
        const double y = point % 2 ? 100 - 3 * std::sin(point * 0.37) : 3 * std::cos(point * 0.53);
        builder.lineTo({x, y});
    }
    return builder.build();
}

void inkedArea(benchmark::State& state)
{
    const platform::GraphicsPath drawn = scribble(static_cast<int>(state.range(0)));
    const bool filled = state.range(1) != 0;
    KQCanvasCore::StrokeAttributes stroke;
    stroke.lineWidth = 0.5;
    stroke.lineCap = platform::LineCap::round;
    stroke.lineJoin = platform::LineJoin::round;
    std::size_t segments = 0;
    for (auto _ : state) {
        const KQCanvasCore::Path area = OrvaneAppKit::OnionSkinItem::inkedArea(drawn, filled, stroke);
        segments = 0;
        for (const auto& subpath : area.subpaths)
            segments += subpath.segments.size();
        benchmark::DoNotOptimize(segments);
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.counters["areaSegments"] = static_cast<double>(segments);
}
BENCHMARK(inkedArea)
    ->ArgNames({"points", "filled"})
    ->Args({9000, 0})
    ->Args({9000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
