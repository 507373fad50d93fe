// Writing a 50-layer symbol as the 27-cell template (every weight mixed from the masters at three
// scales), in the simple form and with composite layers, and as 27 stand-alone masters. Each
// layer is a curved outline of two subpaths whose masters differ in their coordinates, so every
// in-between cell mixes real paths.

#include "OrvaneCore/Template/SFSymbolExporter.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace OrvaneCore;
using platform::GraphicsPath;
using platform::GraphicsPathBuilder;
using platform::Rect;

constexpr int layerCount = 50;

// The index picks a place in rows of ten: 13 gives x = 10 + 3 * 8 = 34 and y = 30 + 14 = 44. The
// ellipse grows about a fixed centre, since its origin moves back by grow while its size gains
// twice that; at 1.2 it goes from 6 by 10 to 8.4 by 12.4. The inner rectangle keeps its bounds and
// changes its corner radius alone, from 1 to 1.3, below half its width of 4. Every weight makes
// the same two calls, so the masters of one index differ in numbers and not in their order of
// subpaths.
GraphicsPath outline(int index, double grow)
{
    const double x = 10 + (index % 10) * 8;
    const double y = 30 + (index / 10) * 14;
    GraphicsPathBuilder builder;
    builder.addEllipse(Rect::make(x - grow, y - grow, 6 + 2 * grow, 10 + 2 * grow));
    builder.addRoundedRect(Rect::make(x + 1, y + 2, 4, 6), 1 + grow / 4, 1 + grow / 4);
    return builder.build();
}

OutlinesByWeight masters(int index)
{
    return {{Weight::ultralight, outline(index, 0)}, {Weight::regular, outline(index, 0.5)},
        {Weight::black, outline(index, 1.2)}};
}

std::vector<CompiledSFLayer> symbol(bool composite)
{
    std::vector<CompiledSFLayer> layers;
    for (int i = 0; i < layerCount; ++i) {
        // With composite set, indices 0, 5 and so on up to 45 become ten composite layers beside
        // forty plain ones. Each draws its own outline and erases the next one, which lies in the
        // same row 8 units to the right, as i is then in column 0 or 5. The continue keeps the
        // total at layerCount in both forms.
        if (composite && i % 5 == 0) {
            CompositeLayer layer;
            layer.steps = {{masters(i), CompositeStep::FillAction::draw},
                {masters(i + 1), CompositeStep::FillAction::erase}};
            layer.motionGroup = i;
            layers.emplace_back(std::move(layer));
            continue;
        }
        CompiledLayer layer;
        layer.pathsByWeight = masters(i);
        layer.motionGroup = i;
        layer.paint.multicolour = MultiAssignment::colour({0.2, 0.4, 0.6, 0.8});
        layer.tags = {"layer"};
        layers.emplace_back(std::move(layer));
    }
    return layers;
}

std::shared_ptr<SnapshotAlternate> alternate()
{
    auto result = std::make_shared<SnapshotAlternate>();
    // The margins are paired value by value: 8 with 92, 6 with 94 and 4 with 96, so the widths are
    // 84, 88 and 92 and the middle stays at 50. The rotation anchor sits on that middle, halfway
    // between capline 30 and baseline 100.
    result->leftMargin = Weighted<double>(true, 8, 6, 4);
    result->rightMargin = Weighted<double>(true, 92, 94, 96);
    result->baseline = 100;
    result->capline = 30;
    result->customRotationAnchor = Weighted<platform::Point>(platform::Point {50, 65});
    return result;
}

void templateOf(benchmark::State& state, bool composite)
{
    const SFSymbolExporter exporter(SFTemplateVersion::sfSymbols7, SFMasterSet::allWeights);
    const auto layers = symbol(composite);
    const auto alt = alternate();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A fresh list for each pass, so warnings cannot pile up from one iteration to the next.
        std::vector<std::string> warnings;
        const std::string svg = exporter.svg(layers, *alt, "bench.symbol", {}, warnings);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_TemplateAllWeights(benchmark::State& state)
{
    templateOf(state, false);
}
BENCHMARK(BM_TemplateAllWeights)->Unit(benchmark::kMillisecond);

void BM_TemplateAllWeightsComposite(benchmark::State& state)
{
    templateOf(state, true);
}
BENCHMARK(BM_TemplateAllWeightsComposite)->Unit(benchmark::kMillisecond);

void BM_MastersAllWeights(benchmark::State& state)
{
    const SFSymbolExporter exporter(SFTemplateVersion::sfSymbols7, SFMasterSet::allWeights);
    std::vector<std::string> warnings;
    // The input is prepared once, outside the loop, so the timing covers masters() and not the
    // work of masterInput().
    const auto input = exporter.masterInput(symbol(false), alternate(), {}, warnings);
    for (auto _ : state) {
        const auto written = exporter.masters(*input);
        benchmark::DoNotOptimize(written.data());
    }
}
BENCHMARK(BM_MastersAllWeights)->Unit(benchmark::kMillisecond);

} // namespace
