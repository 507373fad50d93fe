// Latency from an edit to the fresh compiled symbol of the edited alternate, with the debounce left
// out: one shape moves, the store's pass starts at once, and the clock stops when the alternate's
// result is announced on the main queue. The sample symbol and an alternate of 50 shapes, half of
// them stroked.

#include "BenchSymbols.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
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

void editToFreshSymbol(benchmark::State& state, OrvaneBench::Populate populate)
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
    editToFreshSymbol(state, OrvaneBench::populateSample);
}
BENCHMARK(BM_EditToFreshSymbol_SampleSymbol)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditToFreshSymbol_FiftyShapes(benchmark::State& state)
{
    editToFreshSymbol(state, OrvaneBench::populateFiftyShapes);
}
BENCHMARK(BM_EditToFreshSymbol_FiftyShapes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
