// One property change and one reparenting in an alternate of 1,000 objects, reaching the canvas
// through the incremental sync, against the full canvas rebuild measured in the same run.
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <benchmark/benchmark.h>

namespace {

using OrvaneCore::ShapeGeometry;

struct Document {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previous = platform::MainQueue::install(queue);
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    std::shared_ptr<OrvaneCore::GroupModel> group;
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    std::shared_ptr<OrvaneAppKit::OrvaneViewModel> viewModel;

    Document()
    {
        const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*controller, "bench");
        layer = skeleton.layer;
        group = controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& group) {
            group.setParentLayerID(layer->id());
            group.setZOrder(1000);
        });
        for (int index = 0; index < 999; ++index) {
            shapes.push_back(
                controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
                    const double x = (index % 40) * 12.0;
                    const double y = (index / 40) * 12.0;
                    shape.setGeometry(index % 2 == 0
                            ? ShapeGeometry::rectangle(platform::Rect::make(x, y, 10, 10))
                            : ShapeGeometry::ellipse(platform::Rect::make(x, y, 10, 10)));
                    shape.setParentLayerID(layer->id());
                    shape.setZOrder(index);
                }));
        }
        OrvaneAppKit::OrvaneViewModel::Services services;
        services.preferences = std::make_shared<OrvaneAppKit::FixedCanvasPreferences>();
        viewModel = OrvaneAppKit::OrvaneViewModel::make(controller, services);
    }
    ~Document() { platform::MainQueue::install(previous); }
};

void BM_FullRebuild(benchmark::State& state)
{
    Document document;
    for (auto _ : state) {
        document.viewModel->rebuild();
        benchmark::DoNotOptimize(document.viewModel->items().shapeItemsByID().count());
    }
}
BENCHMARK(BM_FullRebuild)->Unit(benchmark::kMillisecond);

void BM_PropertyChange(benchmark::State& state)
{
    Document document;
    const auto& shape = document.shapes[500];
    bool flag = false;
    for (auto _ : state) {
        flag = !flag;
        shape->setVisible(flag);
        benchmark::DoNotOptimize(document.viewModel->items().item(*shape)->isHidden());
    }
}
BENCHMARK(BM_PropertyChange)->Unit(benchmark::kMicrosecond);

void BM_Reparenting(benchmark::State& state)
{
    Document document;
    const auto& shape = document.shapes[500];
    bool inGroup = false;
    for (auto _ : state) {
        inGroup = !inGroup;
        shape->setParentGroupID(inGroup ? std::optional {document.group->id()} : std::nullopt);
        benchmark::DoNotOptimize(document.viewModel->items().item(*shape)->parentContainerID());
    }
}
BENCHMARK(BM_Reparenting)->Unit(benchmark::kMicrosecond);

} // namespace
