// Times the alignment of real icons in three weights (ultralight, regular, black) and the
// rounding of a 200-corner outline with a structure shared across three weights.
#include "KQCanvasCore/Geometry/CornerRounding.h"
#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "support/SvgPathData.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>

namespace {

using namespace KQCanvasCore;

constexpr const char* iconNames[] {"home", "star", "bolt", "check_circle", "favorite", "search", "lock",
    "settings", "mail", "delete", "pets", "cloud"};

std::vector<Path> weightsOf(const char* name)
{
    std::vector<Path> weights;
    for (const char* weight : {"100", "400", "700"}) {
        auto loaded
            = TestSupport::loadIcon(std::string("material-symbols-weights/") + weight + "/" + name + ".svg");
        weights.push_back(loaded ? loaded->path : Path {});
    }
    return weights;
}

void alignIconWeights(benchmark::State& state)
{
    const char* name = iconNames[state.range(0)];
    std::vector<Path> weights = weightsOf(name);
    bool alignedOnce = false;
    for (auto _ : state) {
        auto result = PathAlignment::aligned(weights);
        alignedOnce = result.has_value();
        benchmark::DoNotOptimize(result);
    }
    state.counters["aligned"] = alignedOnce ? 1 : 0;
    state.SetLabel(name);
}
BENCHMARK(alignIconWeights)->DenseRange(0, std::size(iconNames) - 1)->Unit(benchmark::kMicrosecond);

// All vendored triples in one pass; the "nil" counter is the share that could not be aligned.
void alignAllIconWeights(benchmark::State& state)
{
    std::vector<std::vector<Path>> icons;
    for (const char* name : iconNames)
        icons.push_back(weightsOf(name));
    double failures = 0;
    for (auto _ : state) {
        failures = 0;
        for (const auto& weights : icons) {
            auto result = PathAlignment::aligned(weights);
            failures += result ? 0 : 1;
            benchmark::DoNotOptimize(result);
        }
    }
    state.counters["nil"] = failures / static_cast<double>(icons.size());
}
BENCHMARK(alignAllIconWeights)->Unit(benchmark::kMillisecond);

Subpath star(double innerRadius)
{
    constexpr int points = 100;
    Subpath subpath {{}, true};
    std::vector<platform::Point> corners;
    for (int i = 0; i < 2 * points; ++i) {
        double angle = std::numbers::pi * i / points;
        double radius = i % 2 == 0 ? 100 : innerRadius;
        corners.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    for (std::size_t i = 0; i < corners.size(); ++i)
        subpath.segments.push_back(CubicSegment::line(corners[i], corners[(i + 1) % corners.size()]));
    return subpath;
}

// The shape geometry's road for three master weights: a structure per weight, their union, and
// every weight rounded with it.
void roundTwoHundredCornersAcrossWeights(benchmark::State& state)
{
    auto style = static_cast<CornerRounding::Style>(state.range(0));
    std::vector<Subpath> weights {star(92), star(80), star(60)};
    CornerRounding::RadiusForJoin radius = [](std::size_t) { return 1.5; };
    for (auto _ : state) {
        std::vector<CornerRounding::Structure> structures;
        for (const Subpath& weight : weights)
            structures.push_back(CornerRounding::structure(weight, radius, style));
        CornerRounding::Structure shared = CornerRounding::Structure::unionOf(structures);
        for (const Subpath& weight : weights)
            benchmark::DoNotOptimize(CornerRounding::rounded(weight, radius, style, shared));
    }
    state.SetLabel(std::string(CornerRounding::rawValue(style)));
}
BENCHMARK(roundTwoHundredCornersAcrossWeights)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
