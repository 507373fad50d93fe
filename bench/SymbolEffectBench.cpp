// One frame of the animation stage: the effect player sampled at a moment of its run and the
// sample symbol drawn with each layer's appearance at 110 points into a bitmap the size of the
// stage, as the stage does at display rate. Bounce moves the whole symbol, by layer each layer
// on its own; draw on reveals each layer through a clip. The argument is the pixels per point.

#include "OrvaneAppKit/SymbolRenderer/SymbolEffectAnimator.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace OrvaneAppKit;

constexpr double stageWidth = 320;
constexpr double stageHeight = 230;

SymbolRenderer sampleRenderer()
{
    auto model = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populate(*model, "sample");
    const auto snapshot = OrvaneCore::compileSnapshot(model->alternates()->all().front());
    std::vector<std::string> warnings;
    auto layers = OrvaneCore::compile(OrvaneCore::SFSymbolCompiler(), snapshot, warnings);
    const OrvaneCore::SFSymbolExporter exporter(
        OrvaneCore::defaultTemplateVersion, OrvaneCore::SFMasterSet::allWeights);
    return *SymbolRenderer::make(*exporter.masterInput(
        std::move(layers), snapshot.alternate, OrvaneCore::SFSymbolExporter::neutralDefaults(), warnings));
}

void frame(benchmark::State& state, SymbolEffect::Kind kind, SymbolEffect::Scope scope)
{
    const SymbolRenderer renderer = sampleRenderer();
    SymbolEffectAnimator animator;
    animator.setLayers(renderer.layers().size(), renderer.variableLayers());
    SymbolEffect effect;
    effect.kind = kind;
    effect.scope = scope;
    animator.setEffect(effect, {SymbolEffectOptions::Repeat::continuous, {}, {}, {}});
    if (SymbolEffectAnimator::isActiveDriven(kind)) {
        animator.setActive(true, 0, false);
        animator.setActive(false, 0);
    } else {
        animator.play(0);
    }
    SymbolStyle style;
    style.scale = OrvaneCore::Scale::large;
    style.pointSize = 110;
    const double pixelsPerPoint = static_cast<double>(state.range(0));
    const auto ink = renderer.measure(style).inkBounds;
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        auto context = platform::CairoGraphicsContext::createImage(
            static_cast<int>(stageWidth * pixelsPerPoint), static_cast<int>(stageHeight * pixelsPerPoint));
        context->scale(pixelsPerPoint, pixelsPerPoint);
        const auto sampled = animator.sample(std::fmod(now, 0.3));
        renderer.draw(
            style, *context, {stageWidth / 2 - ink.midX(), stageHeight / 2 - ink.midY()}, sampled.layers);
        benchmark::DoNotOptimize(context->pixelData().data());
    }
}

void BM_BounceFrame(benchmark::State& state)
{
    frame(state, SymbolEffect::Kind::bounce, SymbolEffect::Scope::wholeSymbol);
}
void BM_BounceByLayerFrame(benchmark::State& state)
{
    frame(state, SymbolEffect::Kind::bounce, SymbolEffect::Scope::byLayer);
}
void BM_DrawOnFrame(benchmark::State& state)
{
    frame(state, SymbolEffect::Kind::drawOn, SymbolEffect::Scope::individually);
}

} // namespace

BENCHMARK(BM_BounceFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BounceByLayerFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawOnFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
