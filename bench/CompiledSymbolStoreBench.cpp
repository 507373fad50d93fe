// Latency from an edit to the fresh compiled symbol of the edited alternate, with the debounce left
// out: one shape moves, the store's pass starts at once, and the clock stops when the alternate's
// result is announced on the main queue. The sample symbol and an alternate of 50 shapes, half of
// them stroked.

#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/SampleSymbol.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/NotificationCenter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

using namespace OrvaneAppKit;

class BenchHost : public CompiledSymbolHost {
public:
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller() const override { return model; }
    void raiseWarnings(const std::vector<OrvaneWarning>&) override { }
    std::shared_ptr<CompiledSymbolStore> compiledSymbolStore() const override { return store; }
    void setCompiledSymbolStore(std::shared_ptr<CompiledSymbolStore> value) override
    {
        store = std::move(value);
    }

    std::shared_ptr<OrvaneCore::OrvaneModelController> model = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<CompiledSymbolStore> store;
};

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

void editToFreshSymbol(benchmark::State& state, void (*populate)(OrvaneCore::OrvaneModelController&))
{
    auto queue = std::make_shared<platform::ManualMainQueue>();
    auto previous = platform::MainQueue::install(queue);
    auto host = std::make_shared<BenchHost>();
    populate(*host->model);
    auto store = CompiledSymbolStore::of(host);
    const auto alternate = host->model->alternates()->all().front()->id();
    bool fresh = false;
    auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(CompiledSymbolStore::didChangeNotification), store.get(),
        [&](const platform::Notification& notification) {
            if (const auto* id
                = notification.userInfo.get<KQFile::ModelID>(CompiledSymbolStore::alternateIDKey))
                fresh = fresh || *id == alternate;
        });
    const auto waitForFresh = [&] {
        while (!fresh || store->isBusy()) {
            queue->runUntilIdle();
            if (!fresh || store->isBusy())
                std::this_thread::yield();
        }
    };
    // A first pass fills the shape product cache, as an open document's has been.
    queue->advance(CompiledSymbolStore::debounceSeconds);
    waitForFresh();

    const auto shape = host->model->shapes()->all().front();
    const auto geometry = shape->geometry(OrvaneCore::Weight::regular);
    double offset = 0;
    for (auto _ : state) {
        offset = offset == 0 ? 1 : 0;
        shape->setGeometry(geometry.applying(platform::AffineTransform::translation(offset, 0)));
        fresh = false;
        store->refresh();
        waitForFresh();
    }
    store->close();
    platform::MainQueue::install(previous);
}

void BM_EditToFreshSymbol_SampleSymbol(benchmark::State& state)
{
    editToFreshSymbol(state, [](OrvaneCore::OrvaneModelController& model) {
        OrvaneCore::SampleSymbol::populate(model, "sample");
    });
}
BENCHMARK(BM_EditToFreshSymbol_SampleSymbol)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditToFreshSymbol_FiftyShapes(benchmark::State& state)
{
    editToFreshSymbol(state, populateFiftyShapes);
}
BENCHMARK(BM_EditToFreshSymbol_FiftyShapes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
