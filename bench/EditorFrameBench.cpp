// One canvas frame of the sample symbol with the onion skin on (ghosts of the two other weights
// of every shape), drawn at each master weight through the editor's guide renderer into an
// 800 by 600 bitmap; and one refresh of a proxy item showing the compiled sample symbol.
#include "OrvaneAppKit/CanvasItems/OnionSkinItem.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneGuideRenderer.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/ViewModelGuideSource.h"
#include "OrvaneCore/Compile/InstancePlacementOverrides.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Values/SystemColor.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <benchmark/benchmark.h>

namespace {

using namespace OrvaneAppKit;
using OrvaneCore::Weight;

struct SampleDocument {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previous = platform::MainQueue::install(queue);
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*controller, "bench");
    std::shared_ptr<OrvaneLayoutEngine> engine = std::make_shared<OrvaneLayoutEngine>();
    std::shared_ptr<OrvaneViewModel> viewModel;

    SampleDocument()
    {
        OrvaneViewModel::Services services;
        services.engine = engine;
        services.preferences = std::make_shared<FixedCanvasPreferences>();
        viewModel = OrvaneViewModel::make(controller, services);
    }
    ~SampleDocument() { platform::MainQueue::install(previous); }

    void show(Weight weight)
    {
        auto presentation = engine->presentation();
        presentation.weight = weight;
        viewModel->presentation().setPresentation(presentation);
    }

    // Ghosts of every shape at the weights not shown, in a locked layer of their own on top.
    void addOnionSkin(Weight current)
    {
        auto layer = std::make_shared<KQCanvasCore::CanvasLayer>(
            platform::UUID::random(), "Onion", true, true, KQCanvasCore::AffineCoordinateSpace::identity());
        engine->addLayer(layer);
        KQCanvasCore::LayoutItems ghosts;
        for (const auto& shape : controller->shapes()->all()) {
            const auto target = viewModel->items().item(*shape);
            if (!target)
                continue;
            for (Weight weight : OrvaneCore::allWeights) {
                if (weight == current)
                    continue;
                OnionSkinItem::Setup setup;
                setup.tint = OrvaneCore::rgba(weight == Weight::ultralight ? OrvaneCore::SystemColor::teal
                                                                           : OrvaneCore::SystemColor::orange,
                    false)
                                 .color();
                setup.targetID = target->id();
                setup.weight = weight;
                setup.currentWeight = current;
                setup.model = shape;
                setup.fillColour = setup.tint.withAlpha(0.1);
                setup.strokeColour = setup.tint.withAlpha(0.5);
                setup.strokeWidth = shape->stroke().width().value(weight);
                setup.stroke = shape->stroke();
                setup.strokeWeight = weight;
                setup.nonGeometricDifference = true;
                setup.parentContainerID = layer->id();
                auto ghost = std::make_shared<OnionSkinItem>(setup);
                ghost->apply(shape->geometry(weight), shape->transform(weight), shape->geometry(current),
                    shape->transform(current));
                ghosts.push_back(ghost);
            }
        }
        engine->add(ghosts);
    }
};

void BM_SampleFrameWithOnionSkin(benchmark::State& state)
{
    const Weight weight = OrvaneCore::allWeights[static_cast<std::size_t>(state.range(0))];
    SampleDocument document;
    document.show(weight);
    document.addOnionSkin(weight);
    auto source = std::make_shared<ViewModelGuideSource>(document.viewModel);
    OrvaneGuideRenderer renderer;
    renderer.setSource(source);
    renderer.setEngine(document.engine);
    document.engine->setViewScale(4);
    const auto context = platform::CairoGraphicsContext::createImage(800, 600);
    const auto pass = KQCanvasRenderer::CanvasRenderPass::make(*context, platform::Rect::make(0, 0, 800, 600),
        platform::Rect::make(0, 0, 800, 600), platform::AffineTransform::scale(4, 4), 1);
    for (auto _ : state)
        renderer.render(pass);
    state.counters["items"] = static_cast<double>(document.engine->items().size());
}
BENCHMARK(BM_SampleFrameWithOnionSkin)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_ProxyItemRefresh(benchmark::State& state)
{
    SampleDocument document;
    const auto alternate = document.variant->primaryAlternate();
    const auto layers = OrvaneCore::compile(OrvaneCore::SFSymbolCompiler(), alternate);
    const auto centre = OrvaneCore::instanceReferenceCentre(layers);
    auto proxy = document.controller->proxies()->newObject(std::nullopt, [&](OrvaneCore::ProxyModel& model) {
        model.setPlacement(OrvaneCore::Weighted<OrvaneCore::InstancePlacement>({0.5, false, 10, 10, 0.3}));
    });
    auto item = std::make_shared<VariantProxyItem>(proxy, document.engine->defaultLayer()->id());
    document.engine->add({item});
    for (auto _ : state) {
        item->setContent(layers, {alternate->id()}, Weight::regular, centre, std::nullopt);
        benchmark::DoNotOptimize(item->renderDescription(*document.engine));
    }
    state.counters["layers"] = static_cast<double>(layers.size());
}
BENCHMARK(BM_ProxyItemRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
