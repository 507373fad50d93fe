// The editor's canvas rebuild of an alternate holding 1,000 shapes, and one model change observed
// by the view model (a shape moved outside the canvas, reaching its item through the sync).
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <benchmark/benchmark.h>

namespace {

using OrvaneCore::ShapeGeometry;

// The members are initialised in the order they are declared, and that order matters: the manual
// queue is installed before the controller and the view model are made. The destructor puts back
// the queue that was there before, so Documents whose lives overlap must end in the reverse order
// of their making.
struct Document {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previous = platform::MainQueue::install(queue);
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    // Kept in order of creation, so a position here equals the index the shape was built from.
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    std::shared_ptr<OrvaneAppKit::OrvaneViewModel> viewModel;

    explicit Document(int count)
    {
        const auto variant = OrvaneCore::SampleSymbol::populateEmpty(*controller, "bench");
        for (int index = 0; index < count; ++index) {
            shapes.push_back(
                controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
                    // Forty shapes to a row, 12 units apart and 10 wide, leave gaps of 2. Index
                    // 500 lands at x = 20 * 12 = 240 and y = 12 * 12 = 144 and, being even, is a
                    // rectangle; a thousand shapes fill 25 rows.
                    const double x = (index % 40) * 12.0;
                    const double y = (index / 40) * 12.0;
                    shape.setGeometry(index % 2 == 0
                            ? ShapeGeometry::rectangle(platform::Rect::make(x, y, 10, 10))
                            : ShapeGeometry::ellipse(platform::Rect::make(x, y, 10, 10)));
                    shape.setParentLayerID(variant.layer->id());
                    shape.setZOrder(index);
                }));
        }
        OrvaneAppKit::OrvaneViewModel::Services services;
        services.preferences = std::make_shared<OrvaneAppKit::FixedCanvasPreferences>();
        // Made after the shapes are in the model, so the view model starts from the full document
        // instead of following each insertion.
        viewModel = OrvaneAppKit::OrvaneViewModel::make(controller, services);
    }
    ~Document() { platform::MainQueue::install(previous); }
};

void BM_RebuildThousandShapes(benchmark::State& state)
{
    Document document(1000);
    for (auto _ : state) {
        document.viewModel->rebuild();
        benchmark::DoNotOptimize(document.viewModel->items().shapeItemsByID().count());
    }
}
BENCHMARK(BM_RebuildThousandShapes)->Unit(benchmark::kMillisecond);

void BM_ObservedModelChange(benchmark::State& state)
{
    Document document(1000);
    const auto& shape = document.shapes[500];
    double x = 0;
    for (auto _ : state) {
        // x climbs to 401 and then returns to 0, so each pass sets a geometry different from the
        // last and there is a real change to carry over to the item.
        x = x > 400 ? 0 : x + 1;
        shape->setGeometry(ShapeGeometry::rectangle(platform::Rect::make(x, 5, 10, 10)));
        benchmark::DoNotOptimize(document.viewModel->items().item(*shape)->frame());
    }
}
BENCHMARK(BM_ObservedModelChange)->Unit(benchmark::kMicrosecond);

} // namespace
