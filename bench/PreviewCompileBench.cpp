// The editor's synchronous preview compile: the sample symbol, and an alternate of 50 filled and
// stroked shapes, each compiled afresh (no shared shape products) and with the background
// compile's product cache warm.
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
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
    std::shared_ptr<OrvaneCore::AlternateModel> alternate;
    std::shared_ptr<OrvaneAppKit::OrvaneViewModel> viewModel;
    std::shared_ptr<OrvaneAppKit::ViewModelEditor> editor;

    // The sample symbol without extra shapes; otherwise an empty skeleton with that many shapes.
    explicit Document(int shapes)
    {
        if (shapes == 0) {
            alternate = OrvaneCore::SampleSymbol::populate(*controller, "bench")->primaryAlternate();
        } else {
            const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*controller, "bench");
            alternate = skeleton.variant->primaryAlternate();
            for (int index = 0; index < shapes; ++index) {
                controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
                    const double x = (index % 10) * 8.0;
                    const double y = (index / 10) * 8.0;
                    const auto frame = platform::Rect::make(x, y, 6, 6);
                    shape.setGeometry(index % 3 == 0 ? ShapeGeometry::ellipse(frame)
                            : index % 3 == 1         ? ShapeGeometry::rectangle(frame)
                                             : ShapeGeometry::regularPolygon({x + 3, y + 3}, {3, 3}, 6, 0));
                    shape.setFill(OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
                        OrvaneCore::TierAssignment::primary, OrvaneCore::MultiAssignment::tint()});
                    if (index % 2 == 0)
                        shape.setStroke(OrvaneCore::StrokeStyle(
                            OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
                                OrvaneCore::TierAssignment::secondary, OrvaneCore::MultiAssignment::tint()},
                            OrvaneCore::StrokeStyle::rampWidths(1.5), OrvaneCore::StrokeCap::round,
                            OrvaneCore::StrokeJoin::round, 10, std::nullopt,
                            OrvaneCore::StrokeAlignment::center, std::nullopt, true));
                    shape.setParentLayerID(skeleton.layer->id());
                    shape.setZOrder(index);
                });
            }
        }
        OrvaneAppKit::OrvaneViewModel::Services services;
        services.preferences = std::make_shared<OrvaneAppKit::FixedCanvasPreferences>();
        viewModel = OrvaneAppKit::OrvaneViewModel::make(controller, services);
    }
    ~Document()
    {
        if (editor)
            editor->compiledSymbolStore()->close();
        platform::MainQueue::install(previous);
    }

    // Gives the view model a background compile whose product cache the previews share.
    void attachStore()
    {
        editor = std::make_shared<OrvaneAppKit::ViewModelEditor>(viewModel);
        OrvaneAppKit::CompiledSymbolStore::of(editor);
    }
};

void compileEach(benchmark::State& state, Document& document)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            document.viewModel->previewCompile().compiledLayers(document.alternate).layers.size());
}

void BM_PreviewSampleSymbol(benchmark::State& state)
{
    Document document(0);
    compileEach(state, document);
}
BENCHMARK(BM_PreviewSampleSymbol)->Unit(benchmark::kMillisecond);

void BM_PreviewFiftyShapes(benchmark::State& state)
{
    Document document(50);
    compileEach(state, document);
}
BENCHMARK(BM_PreviewFiftyShapes)->Unit(benchmark::kMillisecond);

void BM_PreviewFiftyShapesSharingProducts(benchmark::State& state)
{
    Document document(50);
    document.attachStore();
    document.viewModel->previewCompile().compiledLayers(document.alternate);
    compileEach(state, document);
}
BENCHMARK(BM_PreviewFiftyShapesSharingProducts)->Unit(benchmark::kMillisecond);

} // namespace
