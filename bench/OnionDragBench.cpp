// Dragging a selection of 1,000 filled and stroked icon shapes with the onion skin on, as a user
// has it: one step of the select-and-move drag (every selected shape's two ghosts follow it) and
// the drop that commits the move, through the view model and its engine. Beside the same document
// without strokes, and with the onion skin off. And selecting all of them, which makes the ghosts.
#include "support/SvgPathData.h"

#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/Sync/OnionSkin.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

using namespace OrvaneAppKit;

constexpr const char* icons[] {"material-symbols-400/settings.svg", "phosphor-bold/gear-bold.svg",
    "material-symbols-400/pets.svg", "adwaita-symbolic/folder-symbolic.svg", "material-symbols-700/face.svg"};

enum class Strokes { none, thin };

// 1,000 icons on a 40 × 25 grid, each a path shape filled at every weight, with a stroke (0.5 at
// Regular) or none; the onion skin on or off; every shape selected.
struct DragDocument {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue = platform::MainQueue::install(queue);
    std::unique_ptr<platform::UndoManager> undo
        = std::make_unique<platform::UndoManager>(platform::UndoManager::GroupsByEvent::No);
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create(undo.get());
    std::shared_ptr<OrvaneViewModel> viewModel;
    KQCanvasCore::LayoutItems selected;

    DragDocument(Strokes strokes, bool onion)
    {
        auto& defaults = platform::UserDefaults::standard();
        defaults.set(OnionSkinPreferences::enabledKey, platform::DefaultsValue(onion));
        defaults.remove(OnionSkinPreferences::modeKey);
        std::vector<OrvaneCore::PathGeometry> outlines;
        for (const char* name : icons) {
            if (auto icon = KQCanvasCore::TestSupport::loadIcon(name))
                outlines.push_back(OrvaneCore::pathGeometryFromKQPath(icon->path));
        }
        const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*controller, "drag");
        for (int index = 0; index < 1000; ++index) {
            controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
                shape.setName("Icon " + std::to_string(index));
                shape.setParentLayerID(skeleton.layer->id());
                shape.setZOrder(index);
                // Each icon is drawn in a 100-unit square; the grid places them 110 apart at a tenth.
                auto geometry = OrvaneCore::ShapeGeometry::path(outlines[index % outlines.size()]);
                const double x = (index % 40) * 11.0;
                const double y = (index / 40) * 11.0;
                shape.setGeometry(geometry.applying(platform::AffineTransform::scale(0.1, 0.1).concatenating(
                    platform::AffineTransform::translation(x, y))));
                if (strokes == Strokes::thin) {
                    auto stroke = OrvaneCore::ShapeModel::defaultStroke();
                    stroke.paint = OrvaneCore::Paint::defaultPaint();
                    // Thinner at Ultralight and thicker at Black, as strokes drawn across the
                    // weights are: every ghost then shows its own stroke band.
                    stroke.setWidth(OrvaneCore::Weighted<double>(true, 0.25, 0.5, 1));
                    shape.setStroke(stroke);
                }
            });
        }
        OrvaneViewModel::Services services;
        services.preferences = std::make_shared<FixedCanvasPreferences>();
        viewModel = OrvaneViewModel::make(controller, services);
        queue->runUntilIdle();
        for (const auto& shape : controller->shapes()->all()) {
            if (auto item = viewModel->items().item(*shape))
                selected.push_back(item);
        }
        viewModel->engine()->selection().select(selected, false);
        queue->runUntilIdle();
    }
    ~DragDocument()
    {
        platform::UserDefaults::standard().remove(OnionSkinPreferences::enabledKey);
        platform::MainQueue::install(previousQueue);
    }

    std::size_t ghostCount() const
    {
        const auto sync = std::dynamic_pointer_cast<IncrementalSync>(viewModel->modelChangeHandler());
        return sync && sync->onionSkin() ? sync->onionSkin()->items().size() : 0;
    }
};

OnionSkin* onionOf(const DragDocument& document)
{
    const auto sync = std::dynamic_pointer_cast<IncrementalSync>(document.viewModel->modelChangeHandler());
    return sync ? sync->onionSkin() : nullptr;
}

// Runs the main queue until every ghost shows its inked area, however long the background takes.
template<class Onion> void waitForInk(const DragDocument& document, const Onion& onion)
{
    for (;;) {
        document.queue->runUntilIdle();
        if constexpr (requires { onion.ghostsAwaitingInk(); }) {
            if (onion.ghostsAwaitingInk() == 0)
                return;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        } else {
            return;
        }
    }
}

void report(benchmark::State& state, const DragDocument& document)
{
    state.counters["shapes"] = static_cast<double>(document.selected.size());
    state.counters["ghosts"] = static_cast<double>(document.ghostCount());
    // How much the ghosts hold: the inked areas run to far more segments than the outlines.
    const auto sync = std::dynamic_pointer_cast<IncrementalSync>(document.viewModel->modelChangeHandler());
    double segments = 0;
    double outline = 0;
    for (const auto& ghost : sync && sync->onionSkin() ? sync->onionSkin()->items()
                                                       : std::vector<std::shared_ptr<OnionSkinItem>> {}) {
        if (const auto edge = ghost->edgePath()) {
            for (const auto& subpath : edge->subpaths)
                segments += static_cast<double>(subpath.segments.size());
        }
        outline += static_cast<double>(ghost->localOutline().elements().size());
    }
    state.counters["edgeSegments"] = segments;
    state.counters["outlineElements"] = outline;
}

// One mouse move of the drag: the moved items, their ghosts and the canvas's bookkeeping.
void dragStep(benchmark::State& state)
{
    DragDocument document(static_cast<Strokes>(state.range(0)), state.range(1) != 0);
    // The ghosts as they are once every inked area has arrived.
    if (const OnionSkin* onion = onionOf(document))
        waitForInk(document, *onion);
    auto& engine = *document.viewModel->engine();
    KQCanvasCore::SelectAndMoveContext context(document.selected.front());
    context.setClock([] { return 0.0; });
    const platform::Point start = platform::Point {
        document.selected.front()->frame().midX(), document.selected.front()->frame().midY()};
    context.mouseDown(start, {}, 1, engine);
    context.mouseDragged({start.x + 3, start.y + 2}, {}, engine);
    double step = 0;
    for (auto _ : state) {
        step += 0.37;
        if (step > 50)
            step = 0.37;
        context.mouseDragged({start.x + 3 + step, start.y + 2 + step * 0.5}, {}, engine);
        document.queue->runUntilIdle();
    }
    report(state, document);
    context.cancel(engine);
}
BENCHMARK(dragStep)
    ->ArgNames({"strokes", "onion"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The drop: the mouse up after a drag, which commits the move to the model and brings the canvas
// and the ghosts up to date with it.
void drop(benchmark::State& state)
{
    DragDocument document(static_cast<Strokes>(state.range(0)), state.range(1) != 0);
    // The ghosts as they are once every inked area has arrived.
    if (const OnionSkin* onion = onionOf(document))
        waitForInk(document, *onion);
    auto& engine = *document.viewModel->engine();
    double offset = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KQCanvasCore::SelectAndMoveContext context(document.selected.front());
        context.setClock([] { return 0.0; });
        const platform::Point start = platform::Point {
            document.selected.front()->frame().midX(), document.selected.front()->frame().midY()};
        context.mouseDown(start, {}, 1, engine);
        offset = offset > 20 ? -offset : offset + 3;
        context.mouseDragged({start.x + offset, start.y + 1}, {}, engine);
        document.queue->runUntilIdle();
        state.ResumeTiming();
        context.mouseUp({start.x + offset, start.y + 1}, {}, engine);
        document.queue->runUntilIdle();
    }
    report(state, document);
}
BENCHMARK(drop)
    ->ArgNames({"strokes", "onion"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Select all (the document starts with everything selected and is deselected first): the main
// thread's time until the selection returns with the ghosts made, and, with inked:1, the wall time
// until every ghost also shows its inked area.
void selectAll(benchmark::State& state)
{
    DragDocument document(Strokes::thin, true);
    auto& selection = document.viewModel->engine()->selection();
    OnionSkin* onion = onionOf(document);
    const bool inked = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (onion)
            waitForInk(document, *onion);
        selection.select(KQCanvasCore::LayoutItems {}, false);
        document.queue->runUntilIdle();
        state.ResumeTiming();
        selection.select(document.selected, false);
        document.queue->runUntilIdle();
        if (inked && onion)
            waitForInk(document, *onion);
    }
    if (onion)
        waitForInk(document, *onion);
    report(state, document);
}
BENCHMARK(selectAll)
    ->ArgName("inked")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
