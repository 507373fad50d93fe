// The renderer's part of the preview road: a compiled symbol's prepared masters become a renderer
// and the palette's seventeen default cells are drawn at the default cell size (120 points, so a
// 44-point font), for the sample symbol and an alternate of 50 shapes, half of them stroked; and
// one cell redrawn with the renderer already warm. The argument is the pixels per point.

#include "BenchSymbols.h"

#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <benchmark/benchmark.h>

namespace {

using OrvaneBench::masterInput;
using OrvaneBench::Populate;
using OrvaneBench::populateFiftyShapes;
using OrvaneBench::populateSample;

using namespace OrvaneAppKit;
using OrvaneCore::RenderMode;
using OrvaneCore::Scale;
using OrvaneCore::SFGlyphWeight;

constexpr double cellSize = 120;
constexpr double fontSize = cellSize * 11 / 30;

// The seventeen default cells: every weight, every scale, the alongside-symbol cell and the four
// modes.
std::vector<SymbolStyle> defaultCells()
{
    std::vector<SymbolStyle> cells;
    const auto cell = [&](SFGlyphWeight weight, Scale scale, RenderMode mode) {
        SymbolStyle style;
        style.weight = weight;
        style.scale = scale;
        style.mode = mode;
        style.pointSize = fontSize;
        cells.push_back(style);
    };
    for (const auto weight : OrvaneCore::allGlyphWeights)
        cell(weight, Scale::large, RenderMode::hierarchical);
    for (const auto scale : {Scale::small, Scale::medium, Scale::large})
        cell(SFGlyphWeight::regular, scale, RenderMode::hierarchical);
    cell(SFGlyphWeight::regular, Scale::large, RenderMode::hierarchical);
    for (const auto mode : OrvaneCore::allRenderModes)
        cell(SFGlyphWeight::regular, Scale::large, mode);
    return cells;
}

// One cell: the symbol measured, then drawn centred in a bitmap of the cell.
void drawCell(const SymbolRenderer& renderer, const SymbolStyle& style, double pixelsPerPoint)
{
    const int pixels = static_cast<int>(cellSize * pixelsPerPoint);
    auto context = platform::CairoGraphicsContext::createImage(pixels, pixels);
    context->scale(pixelsPerPoint, pixelsPerPoint);
    const SymbolMetrics metrics = renderer.measure(style);
    const platform::Point origin {(cellSize - metrics.advance) / 2, (cellSize - metrics.capHeight) / 2};
    renderer.draw(style, *context, origin);
    benchmark::DoNotOptimize(context->pixelData().data());
}

void previewRoad(benchmark::State& state, Populate populate)
{
    const auto input = masterInput(populate);
    const auto cells = defaultCells();
    const double pixelsPerPoint = static_cast<double>(state.range(0));
    for (auto _ : state) {
        const auto renderer = SymbolRenderer::make(input);
        for (const SymbolStyle& style : cells)
            drawCell(*renderer, style, pixelsPerPoint);
    }
}

void BM_PreviewRoad_SampleSymbol(benchmark::State& state)
{
    previewRoad(state, populateSample);
}
BENCHMARK(BM_PreviewRoad_SampleSymbol)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PreviewRoad_FiftyShapes(benchmark::State& state)
{
    previewRoad(state, populateFiftyShapes);
}
BENCHMARK(BM_PreviewRoad_FiftyShapes)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_CellRedraw_FiftyShapes(benchmark::State& state)
{
    const auto renderer = SymbolRenderer::make(masterInput(populateFiftyShapes));
    const auto cells = defaultCells();
    const double pixelsPerPoint = static_cast<double>(state.range(0));
    drawCell(*renderer, cells.front(), pixelsPerPoint);
    for (auto _ : state)
        drawCell(*renderer, cells.front(), pixelsPerPoint);
}
BENCHMARK(BM_CellRedraw_FiftyShapes)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
