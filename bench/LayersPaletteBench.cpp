// The layers palette over a document of about 2,000 rows (three layers, forty groups of fifty
// shapes): a full outline refresh, as after every model change, and one canvas selection change
// mirrored into the outline. Runs with Qt's offscreen platform.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneCore/Document/DocumentCollections.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

QApplication& layersBenchApplication()
{
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "LayersPaletteBench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *application;
}

struct LayersBenchDocument {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previous = platform::MainQueue::install(queue);
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<OrvaneAppKit::OrvaneViewModel> viewModel;
    OrvaneAppKit::FrontmostDocumentTracker tracker;
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    std::unique_ptr<OrvaneAppKitWidgets::LayersPanel> panel;

    LayersBenchDocument()
    {
        layersBenchApplication();
        const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*controller, "bench");
        std::vector<std::shared_ptr<OrvaneCore::LayerModel>> layers {skeleton.layer};
        for (int index = 1; index < 3; ++index)
            layers.push_back(controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
                made.setAlternateID(skeleton.layer->alternateID());
                made.setZOrder(index);
            }));
        for (int groupIndex = 0; groupIndex < 40; ++groupIndex) {
            const auto group
                = controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& made) {
                      made.setParentLayerID(layers[static_cast<std::size_t>(groupIndex % 3)]->id());
                      made.setZOrder(groupIndex);
                  });
            for (int index = 0; index < 50; ++index)
                shapes.push_back(
                    controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
                        const double x = index * 3.0;
                        const double y = groupIndex * 3.0;
                        made.setGeometry(
                            OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(x, y, 2, 2)));
                        made.setParentGroupID(group->id());
                        made.setZOrder(index);
                    }));
        }
        OrvaneAppKit::OrvaneViewModel::Services services;
        services.engine = std::make_shared<OrvaneAppKit::OrvaneLayoutEngine>();
        viewModel = OrvaneAppKit::OrvaneViewModel::make(controller, services);
        queue->runUntilIdle();
        tracker.setCurrentViewModel(viewModel);
        OrvaneAppKitWidgets::LayersPanel::Services palette;
        palette.currentViewModel = [this] { return tracker.currentViewModel(); };
        panel = std::make_unique<OrvaneAppKitWidgets::LayersPanel>(std::move(palette));
        panel->resize(280, 600);
        panel->show();
        QApplication::processEvents();
    }
    ~LayersBenchDocument()
    {
        panel.reset();
        platform::MainQueue::install(previous);
    }
};

void LayersPaletteReload(benchmark::State& state)
{
    LayersBenchDocument document;
    for (auto _ : state) {
        document.panel->refreshOutline();
        QApplication::processEvents();
    }
    state.counters["rows"] = document.panel->rowCount();
}
BENCHMARK(LayersPaletteReload)->Unit(benchmark::kMillisecond);

void LayersPaletteSelectionChange(benchmark::State& state)
{
    LayersBenchDocument document;
    auto& engine = *document.viewModel->engine();
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& shape = document.shapes[(next++ * 37) % document.shapes.size()];
        engine.selection().select({document.viewModel->items().item(shape->id())}, false);
        document.panel->revealSelection();
        QApplication::processEvents();
    }
}
BENCHMARK(LayersPaletteSelectionChange)->Unit(benchmark::kMillisecond);

// The palette's share of a selection change: the canvas selects outside the timing.
void LayersPaletteRevealSelection(benchmark::State& state)
{
    LayersBenchDocument document;
    auto& engine = *document.viewModel->engine();
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto& shape = document.shapes[(next++ * 37) % document.shapes.size()];
        engine.selection().select({document.viewModel->items().item(shape->id())}, false);
        state.ResumeTiming();
        document.panel->revealSelection();
        QApplication::processEvents();
    }
}
BENCHMARK(LayersPaletteRevealSelection)->Unit(benchmark::kMillisecond);

} // namespace
