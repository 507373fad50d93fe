// The preview road through the palette itself: a compiled symbol's prepared masters become a
// renderer, the preview window takes the symbol and lays out and paints its seventeen default
// cells at the default cell size, for the sample symbol and an alternate of 50 shapes, half of
// them stroked; and one cell repainted with everything warm. Offscreen Qt.

#include "OrvaneAppKit/PreviewWindow/PreviewGrid.h"
#include "OrvaneAppKit/PreviewWindow/PreviewPanel.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace OrvaneAppKit;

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

void populateSample(OrvaneCore::OrvaneModelController& model)
{
    OrvaneCore::SampleSymbol::populate(model, "sample");
}

void populateFiftyShapes(OrvaneCore::OrvaneModelController& model)
{
    const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(model, "grid");
    for (int index = 0; index < 50; ++index) {
        model.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
            shape.setName("Shape " + std::to_string(index));
            shape.setParentLayerID(skeleton.layer->id());
            shape.setZOrder(index);
            const double x = (index % 10) * 9.0;
            const double y = (index / 10) * 14.0;
            shape.setGeometry(index % 3 == 0
                    ? OrvaneCore::ShapeGeometry::ellipse(platform::Rect::make(x, y, 7, 7))
                    : OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(x, y, 7, 10)));
            if (index % 2 == 0) {
                auto stroke = OrvaneCore::ShapeModel::defaultStroke();
                stroke.paint = OrvaneCore::Paint::defaultPaint();
                stroke.setWidth(OrvaneCore::Weighted<double>(1.0));
                shape.setStroke(stroke);
            }
        });
    }
}

OrvaneCore::SFSymbolExporter::MasterInput masterInput(void (*populate)(OrvaneCore::OrvaneModelController&))
{
    auto model = OrvaneCore::OrvaneModelController::create();
    populate(*model);
    const auto snapshot = OrvaneCore::compileSnapshot(model->alternates()->all().front());
    std::vector<std::string> warnings;
    auto layers = OrvaneCore::compile(OrvaneCore::SFSymbolCompiler(), snapshot, warnings);
    const OrvaneCore::SFSymbolExporter exporter(
        OrvaneCore::defaultTemplateVersion, OrvaneCore::SFMasterSet::allWeights);
    return *exporter.masterInput(
        std::move(layers), snapshot.alternate, OrvaneCore::SFSymbolExporter::neutralDefaults(), warnings);
}

using Populate = void (*)(OrvaneCore::OrvaneModelController&);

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
