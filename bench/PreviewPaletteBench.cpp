// The preview road through the palette itself: a compiled symbol's prepared masters become a
// renderer, the preview window takes the symbol, has its seventeen default cells' pictures made on
// the compile queue at the default cell size, lays them out and paints them, for the sample symbol
// and an alternate of 50 shapes, half of them stroked, with the main thread's share of the time
// (mainThreadMs); and one cell repainted from its picture. Offscreen Qt.

#include "BenchSymbols.h"

#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"
#include "OrvaneAppKitWidgets/Previews/PreviewGrid.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtMainQueue.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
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
        auto* made = new QApplication(argc, argv);
        platform::MainQueue::install(std::make_shared<platform::QtMainQueue>());
        return made;
    }();
    return *instance;
}

double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Until the cells' pictures are there.
void awaitPictures(PreviewPanel& panel)
{
    while (panel.pictures().isMaking())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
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
    double mainThread = 0;
    for (auto _ : state) {
        const double before = threadSeconds();
        auto symbol = std::make_shared<const LoadedSymbol>(
            LoadedSymbol {PreviewBundle {}, "orv000000000001", SymbolRenderer::make(input)});
        palette.panel.setContent({symbol, "bench", OrvaneCore::PresentationContext {}, 0});
        awaitPictures(palette.panel);
        target.fill(Qt::transparent);
        palette.panel.grid().render(&target);
        benchmark::DoNotOptimize(target.constBits());
        mainThread += threadSeconds() - before;
    }
    state.counters["cells"] = static_cast<double>(palette.panel.grid().frames().size());
    state.counters["mainThreadMs"]
        = benchmark::Counter(mainThread * 1000, benchmark::Counter::kAvgIterations);
}

// One cell repainted from its picture.
void oneCell(benchmark::State& state, Populate populate)
{
    application();
    Palette palette;
    const auto input = masterInput(populate);
    auto symbol = std::make_shared<const LoadedSymbol>(
        LoadedSymbol {PreviewBundle {}, "orv000000000001", SymbolRenderer::make(input)});
    palette.panel.setContent({symbol, "bench", OrvaneCore::PresentationContext {}, 0});
    awaitPictures(palette.panel);
    const auto config = palette.panel.displayedConfigs().front();
    const QSizeF size = palette.panel.cellSize(0);
    const auto* picture = palette.panel.pictures().picture(config.id);
    if (!picture) {
        state.SkipWithError("no picture");
        return;
    }
    QImage target(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        QPainter painter(&target);
        picture->drawing.paint(painter, QRectF(QPointF(0, 0), size), picture->layout, picture->raster,
            palette.panel.pictures().pixelRatio());
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

BENCHMARK_CAPTURE(previewRoad, sample, populateSample)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(previewRoad, fiftyShapes, populateFiftyShapes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oneCell, sample, populateSample)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oneCell, fiftyShapes, populateFiftyShapes)->Unit(benchmark::kMillisecond);

} // namespace
