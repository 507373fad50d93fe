// The selection proxy's refreshes over a real view model and engine: a full refresh (every key,
// as after each write or engine change) and a drag refresh (the move keys, as on each step of a
// move on the canvas and at its end) with 1, 50 and 500 selected shapes, and both with one
// 1,000-node path being edited in place; and a write (the stroke width, as its field commits it, and
// the size link, which edits nothing) with all it refreshes.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using OrvaneAppKit::SelectionProxy;
using OrvaneCore::ShapeGeometry;

struct Document {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previous = platform::MainQueue::install(queue);
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    std::shared_ptr<OrvaneAppKit::OrvaneViewModel> viewModel;
    OrvaneAppKit::FrontmostDocumentTracker tracker;
    std::unique_ptr<SelectionProxy> proxy;

    Document(int count, int pathNodes)
    {
        const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*controller, "bench");
        for (int index = 0; index < count; ++index) {
            shapes.push_back(
                controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
                    const double x = (index % 40) * 12.0;
                    const double y = (index / 40) * 12.0;
                    shape.setMasterGeometries(ShapeGeometry::rectangle(platform::Rect::make(x, y, 10, 10)),
                        ShapeGeometry::rectangle(platform::Rect::make(x, y, 8, 10)),
                        ShapeGeometry::rectangle(platform::Rect::make(x, y, 12, 10)));
                    shape.modifyStroke([](OrvaneCore::StrokeStyle& stroke) {
                        stroke.paint = OrvaneCore::Paint::defaultPaint();
                    });
                    shape.setParentLayerID(skeleton.layer->id());
                    shape.setZOrder(index);
                }));
        }
        std::shared_ptr<OrvaneCore::ShapeModel> path;
        if (pathNodes > 0) {
            KQCanvasPaths::PathSubpath subpath {platform::UUID::random(), {}, true};
            for (int index = 0; index < pathNodes; ++index) {
                const double angle = 2 * 3.141592653589793 * index / pathNodes;
                KQCanvasPaths::PathNode node;
                node.id = platform::UUID::random();
                node.point = {200 + 100 * std::cos(angle), 200 + 100 * std::sin(angle)};
                subpath.nodes.push_back(node);
            }
            path = controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
                shape.setGeometry(ShapeGeometry::path(KQCanvasPaths::PathGeometry {{subpath}}));
                shape.setParentLayerID(skeleton.layer->id());
                shape.setZOrder(count);
            });
        }
        OrvaneAppKit::OrvaneViewModel::Services services;
        services.engine = std::make_shared<OrvaneAppKit::OrvaneLayoutEngine>();
        services.preferences = std::make_shared<OrvaneAppKit::FixedCanvasPreferences>();
        viewModel = OrvaneAppKit::OrvaneViewModel::make(controller, services);
        tracker.setCurrentViewModel(viewModel);
        proxy = std::make_unique<SelectionProxy>(tracker);

        KQCanvasCore::LayoutItems items;
        for (const auto& shape : shapes)
            items.push_back(viewModel->items().item(*shape));
        if (path) {
            auto item = viewModel->items().item(*path);
            viewModel->engine()->selection().select(KQCanvasCore::LayoutItems {item}, false);
            viewModel->engine()->selection().enterElementHost(item);
        } else {
            viewModel->engine()->selection().select(items, false);
        }
        proxy->refresh(SelectionProxy::allKeys());
    }
    ~Document()
    {
        proxy.reset();
        viewModel.reset();
        platform::MainQueue::install(previous);
    }
};

void BM_FullRefresh(benchmark::State& state)
{
    Document document(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        document.proxy->refresh(SelectionProxy::allKeys());
    state.counters["keys"] = static_cast<double>(SelectionProxy::allKeys().size());
}
BENCHMARK(BM_FullRefresh)
    ->Args({1, 0})
    ->Args({50, 0})
    ->Args({500, 0})
    ->Args({0, 1000})
    ->Unit(benchmark::kMicrosecond);

void BM_DragRefresh(benchmark::State& state)
{
    Document document(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        document.proxy->refresh(SelectionProxy::moveKeys());
    state.counters["keys"] = static_cast<double>(SelectionProxy::moveKeys().size());
}
BENCHMARK(BM_DragRefresh)
    ->Args({1, 0})
    ->Args({50, 0})
    ->Args({500, 0})
    ->Args({0, 1000})
    ->Unit(benchmark::kMicrosecond);

// Each write alternates between two widths, so that every one is an edit of every selected shape.
void BM_StrokeWidthWrite(benchmark::State& state)
{
    Document document(static_cast<int>(state.range(0)), 0);
    bool wide = false;
    const auto before = document.proxy->evaluationCount();
    for (auto _ : state) {
        wide = !wide;
        document.proxy->setValue("strokeWidth", OrvaneAppKit::InspectorValue(wide ? 3.0 : 2.0));
        document.queue->runUntilIdle();
    }
    state.counters["evaluations"] = benchmark::Counter(
        static_cast<double>(document.proxy->evaluationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StrokeWidthWrite)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_SizeLinkWrite(benchmark::State& state)
{
    Document document(static_cast<int>(state.range(0)), 0);
    bool linked = false;
    const auto before = document.proxy->evaluationCount();
    for (auto _ : state) {
        linked = !linked;
        document.proxy->setValue("sizeLinked", OrvaneAppKit::InspectorValue(linked));
        document.queue->runUntilIdle();
    }
    state.counters["evaluations"] = benchmark::Counter(
        static_cast<double>(document.proxy->evaluationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SizeLinkWrite)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
