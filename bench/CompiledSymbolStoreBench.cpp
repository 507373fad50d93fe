// Latency from an edit to the fresh compiled symbol of the edited alternate, with the debounce left
// out: one shape moves, the store's pass starts at once, and the clock stops when the alternate's
// result is announced on the main queue. The store serves the editor's view model, as in the
// program, so the pass takes the canvas's container placements and text outlines. The sample
// symbol; an alternate of 50 shapes, half of them stroked; and those 50 with a rotated, scaled group
// of stars whose mitred strokes get inner fillets, and two text shapes, one inside the group.

#include "BenchSymbols.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/ManualMainQueue.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

using namespace OrvaneAppKit;

// The 50 shapes, then a rotated and scaled group of five stars stroked with a minimum inner
// radius, a label on the layer and one inside the group.
void populatePlacedTextAndFillets(OrvaneCore::OrvaneModelController& model)
{
    OrvaneBench::populateFiftyShapes(model);
    const auto layer = model.layers()->all().front();
    auto group = model.groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& made) {
        made.setParentLayerID(layer->id());
        made.setOffset({10, 70});
        made.setScale({1.25, 1.25});
        made.setRotation(12);
        made.setZOrder(50);
    });
    const auto filleted
        = OrvaneCore::StrokeStyle(OrvaneCore::Paint::defaultPaint(), OrvaneCore::StrokeStyle::rampWidths(2),
            OrvaneCore::StrokeCap::butt, OrvaneCore::StrokeJoin::miter, 10, std::nullopt,
            OrvaneCore::StrokeAlignment::center, OrvaneCore::Weighted<double>(true, 0.5, 1, 1.5), true);
    for (int index = 0; index < 5; ++index) {
        model.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
            OrvaneCore::StarGeometry star;
            star.center = {8.0 + 16 * index, 8};
            star.radii = {7, 7};
            shape.setName("Star " + std::to_string(index));
            shape.setGeometry(OrvaneCore::ShapeGeometry::star(star));
            shape.setFill(OrvaneCore::Paint::noneEverywhere());
            shape.setStroke(filleted);
            shape.setParentGroupID(group->id());
            shape.setZOrder(index);
        });
    }
    const auto label = [&](const std::string& string, platform::Point baseline, auto place) {
        model.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
            OrvaneCore::TextGeometry text;
            text.string = string;
            text.fontSize = 14;
            text.baseline = baseline;
            shape.setName(string);
            shape.setGeometry(OrvaneCore::ShapeGeometry::text(text));
            shape.setFill(OrvaneCore::Paint::defaultPaint());
            shape.setHasStroke(false);
            place(shape);
        });
    };
    label("Label", {0, 100}, [&](OrvaneCore::ShapeModel& shape) {
        shape.setParentLayerID(layer->id());
        shape.setZOrder(51);
    });
    label("Placed", {0, 30}, [&](OrvaneCore::ShapeModel& shape) {
        shape.setParentGroupID(group->id());
        shape.setZOrder(5);
    });
}

void editToFreshSymbol(benchmark::State& state, OrvaneBench::Populate populate)
{
    auto queue = std::make_shared<platform::ManualMainQueue>();
    auto previous = platform::MainQueue::install(queue);
    auto model = OrvaneCore::OrvaneModelController::create();
    populate(*model);
    OrvaneViewModel::Services services;
    services.engine = std::make_shared<OrvaneLayoutEngine>();
    services.preferences = std::make_shared<FixedCanvasPreferences>();
    auto host = std::make_shared<ViewModelEditor>(OrvaneViewModel::make(model, services));
    auto store = CompiledSymbolStore::of(host);
    const auto alternate = model->alternates()->all().front()->id();
    bool fresh = false;
    auto observer
        = store->didChange().connect([&](const KQFile::ModelID& id) { fresh = fresh || id == alternate; });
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

    const auto shape = model->shapes()->all().front();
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

void BM_EditToFreshSymbol_PlacedTextAndFillets(benchmark::State& state)
{
    editToFreshSymbol(state, populatePlacedTextAndFillets);
}
BENCHMARK(BM_EditToFreshSymbol_PlacedTextAndFillets)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
