// The preview road through the palette itself: a compiled symbol's prepared masters become a
// renderer, the preview window takes the symbol and lays out and paints its seventeen default
// cells at the default cell size, for the sample symbol and an alternate of 50 shapes, half of
// them stroked; and one cell repainted with everything warm. Offscreen Qt.

#include "BenchSymbols.h"

#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"
#include "OrvaneAppKitWidgets/Previews/PreviewGrid.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

using OrvaneBench::masterInput;
using OrvaneBench::Populate;
using OrvaneBench::populateFiftyShapes;
using OrvaneBench::populateSample;

using namespace OrvaneAppKitWidgets;

QApplication& application()
{
    static QApplication* instance = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "PreviewPaletteBench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

struct Palette {
    std::filesystem::path file = std::filesystem::temp_directory_path()
        / ("orvane-preview-bench-" + std::to_string(getpid()) + ".json");
    platform::UserDefaults defaults {file};
    PreviewConfigStore store {defaults};
    PreviewPanel panel {store, PreviewPanel::Services {{}, &defaults}};
    Palette()
    {
        panel.resize(380, 900);
        panel.show();
    }
    ~Palette() { std::filesystem::remove(file); }
};

// Masters to renderer to seventeen laid-out, painted cells.
void previewRoad(benchmark::State& state, Populate populate)
{
    application();
    Palette palette;
    const auto input = masterInput(populate);
    QImage target(palette.panel.grid().size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto symbol = std::make_shared<const LoadedSymbol>(
            LoadedSymbol {PreviewBundle {}, "orv000000000001", SymbolRenderer::make(input)});
        palette.panel.setContent({symbol, "bench", OrvaneCore::PresentationContext {}, 0});
        target.fill(Qt::transparent);
        palette.panel.grid().render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["cells"] = static_cast<double>(palette.panel.grid().frames().size());
}

// One cell repainted with the symbol and its measurements warm.
void oneCell(benchmark::State& state, Populate populate)
{
    application();
    Palette palette;
    const auto input = masterInput(populate);
    auto symbol = std::make_shared<const LoadedSymbol>(
        LoadedSymbol {PreviewBundle {}, "orv000000000001", SymbolRenderer::make(input)});
    palette.panel.setContent({symbol, "bench", OrvaneCore::PresentationContext {}, 0});
    const auto config = palette.panel.displayedConfigs().front();
    const QSizeF size = palette.panel.cellSize(0);
    QImage target(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        QPainter painter(&target);
        palette.panel.drawing(config).paint(painter, QRectF(QPointF(0, 0), size));
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

BENCHMARK_CAPTURE(previewRoad, sample, populateSample)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(previewRoad, fiftyShapes, populateFiftyShapes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oneCell, sample, populateSample)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oneCell, fiftyShapes, populateFiftyShapes)->Unit(benchmark::kMillisecond);

} // namespace
