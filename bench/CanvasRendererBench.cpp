// One canvas frame of the immediate-mode renderer at 1,200 × 900 device pixels with 10, 100 and
// 1,000 filled and stroked shapes (one of them clipped by a mask), drawn straight into one bitmap
// and, as the canvas view draws it, recorded once and rasterised in bands on the pool; and the
// dirty-rectangle frame after a single shape has moved; and the recording of the frame alone.
#include "KQCanvasCore/Layout/BaseClippingContainerItem.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQCanvasRenderer/BandRasterizer.h"
#include "KQCanvasRenderer/DisplayList.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace KQCanvasCore;
using platform::Color;
using platform::Rect;
using platform::UUID;

// The description is built once in the constructor and the same shared object is handed out on
// each request, so a timed frame does not include building the ellipse. The path starts at 0, 0 in
// the item's own coordinates and takes its size from the frame given here; a later change of frame
// size would not reach it.
class Shape final : public LayoutItem, public RenderDescribable, public PathRepresentable {
public:
    Shape(const Rect& frame, const UUID& parent, Color fill)
        : LayoutItem(UUID::random(), frame, parent)
        , m_description(std::make_shared<PathDescription>(PathDescription::withColours(
              platform::GraphicsPath::ellipse(Rect::make(0, 0, frame.width(), frame.height())), fill,
              Color::sRGB(0, 0, 0), 2, platform::LineCap::round, platform::LineJoin::round, 10, std::nullopt,
              0, StrokeAlignment::center, false, FillRule::nonZero)))
    {
    }
    RenderDescriptionRef renderDescription(const BaseLayoutEngine&) const override { return m_description; }
    PathConversion pathConversion() const override { return PathConversion::free; }
    Path path() const override { return Path(m_description->path(), FillRule::nonZero); }
    // Half of the stroke's width of 2 lies outside the path because it is centred, hence 1. The
    // two values have to change together.
    double renderOutset(const BaseLayoutEngine&) const override { return 1; }

private:
    std::shared_ptr<PathDescription> m_description;
};

// The engine, renderer and bitmap one benchmark draws with, built before its timed loop starts.
struct Scene {
    std::shared_ptr<BaseLayoutEngine> engine = std::make_shared<BaseLayoutEngine>();
    KQCanvasRenderer::ImmediateModeRenderer renderer;
    std::unique_ptr<platform::CairoGraphicsContext> context
        = platform::CairoGraphicsContext::createImage(1200, 900);
    // Holds the grid's shapes only, not the clip or its contents, so an index into it picks an
    // ordinary shape.
    LayoutItems shapes;

    explicit Scene(std::int64_t count)
    {
        renderer.setEngine(engine);
        engine->setCanvasBounds(Rect::make(0, 0, 1200, 900));
        const UUID layer = engine->defaultLayer()->id();
        // Columns for roughly square cells on a 4:3 canvas, rounded up: 100 shapes give a root of
        // 11.55, so 12 columns of 100 points and 9 rows, which fill 1200 by 900.
        const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(count) * 4 / 3)));
        const double cell = 1200.0 / static_cast<double>(side);
        LayoutItems all;
        for (std::int64_t i = 0; i < count; ++i) {
            const double x = static_cast<double>(i % side) * cell;
            const double y = static_cast<double>(i / side) * cell;
            // The width of 1.2 cells makes neighbours in a row overlap: with cells of 100, one
            // shape spans 2 to 122 and the next starts at 102. The height of 0.9 keeps rows apart.
            auto shape = std::make_shared<Shape>(Rect::make(x + 2, y + 2, cell * 1.2, cell * 0.9), layer,
                Color::sRGB(0.2 + 0.6 * static_cast<double>(i % 7) / 7, 0.5, 0.8, 0.9));
            shape->setZIndex(i);
            all.push_back(shape);
            shapes.push_back(shape);
        }
        // The container and its slots name each other by ID, so the slots' IDs are made before any
        // of the three exists.
        const UUID maskID = UUID::random();
        const UUID contentID = UUID::random();
        auto clip = std::make_shared<BaseClippingContainerItem>(UUID::random(), layer, maskID, contentID);
        // The grid uses 0 to count - 1, so this puts the clip above it.
        clip->setZIndex(count);
        auto mask = std::make_shared<ClipSlotItem>(maskID, clip->id());
        auto content = std::make_shared<ClipSlotItem>(contentID, clip->id());
        content->setZIndex(1);
        // The content reaches 50 points beyond the mask on each side, so the mask really cuts
        // something away.
        all.insert(all.end(),
            {clip, mask, content,
                std::make_shared<Shape>(Rect::make(500, 350, 200, 200), maskID, Color::white()),
                std::make_shared<Shape>(Rect::make(450, 300, 300, 300), contentID, Color::sRGB(1, 0.4, 0))});
        engine->add(all);
        // Flips the y axis: y = 100 lands on row 800. Set once, as this context is kept for the
        // scene's whole life.
        context->translate(0, 900);
        context->scale(1, -1);
    }

    KQCanvasRenderer::CanvasRenderPass pass(const Rect& dirty) const
    {
        return KQCanvasRenderer::CanvasRenderPass::make(*context, dirty, Rect::make(0, 0, 1200, 900), {}, 1);
    }
};

void fullFrame(benchmark::State& state)
{
    Scene scene(state.range(0));
    const auto pass = scene.pass(Rect::make(0, 0, 1200, 900));
    for (auto _ : state) {
        scene.renderer.render(pass);
        benchmark::DoNotOptimize(scene.context.get());
    }
}
BENCHMARK(fullFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void fullFrameInBands(benchmark::State& state)
{
    Scene scene(state.range(0));
    KQCanvasRenderer::DisplayList list(1200, 900);
    const auto bands = KQCanvasRenderer::BandRasterizer::create(
        1200, 900, KQCanvasRenderer::BandRasterizer::defaultBandCount());
    std::vector<std::uint8_t> frame(std::size_t {1200} * 900 * 4);
    const auto draw = [&] {
        // The list starts empty for each frame, so the flip is recorded again before the shapes.
        list.reset();
        list.translate(0, 900);
        list.scale(1, -1);
        scene.renderer.render(KQCanvasRenderer::CanvasRenderPass::make(
            list, Rect::make(0, 0, 1200, 900), Rect::make(0, 0, 1200, 900), {}, 1));
        bands->draw(list, 0, 900, frame, std::size_t {1200} * 4);
    };
    // The view has drawn the canvas many times before the frame measured: pictures of the
    // shapes' fills are made over the first few frames.
    for (int i = 0; i < 16; ++i)
        draw();
    for (auto _ : state) {
        draw();
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["bands"] = static_cast<double>(bands->bandCount());
}
// Wall time is measured because the bands are drawn on pool threads, whose work the main thread's
// CPU time would miss.
BENCHMARK(fullFrameInBands)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Recording alone: what the view's thread does before the bands are shared out.
void recordFrame(benchmark::State& state)
{
    Scene scene(state.range(0));
    KQCanvasRenderer::DisplayList list(1200, 900);
    const auto record = [&] {
        list.reset();
        list.translate(0, 900);
        list.scale(1, -1);
        scene.renderer.render(KQCanvasRenderer::CanvasRenderPass::make(
            list, Rect::make(0, 0, 1200, 900), Rect::make(0, 0, 1200, 900), {}, 1));
    };
    // The same untimed warm-up as in the banded benchmark, so both measure a settled renderer.
    for (int i = 0; i < 16; ++i)
        record();
    for (auto _ : state) {
        record();
        benchmark::DoNotOptimize(list.operationCount());
    }
}
BENCHMARK(recordFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

// The view redraws the union of where the shape was and where it is now.
void movedItemFrame(benchmark::State& state)
{
    Scene scene(state.range(0));
    // An untimed whole frame fills the bitmap first; the timed ones repaint only a part of it.
    scene.renderer.render(scene.pass(Rect::make(0, 0, 1200, 900)));
    auto& moved = *scene.shapes[scene.shapes.size() / 2];
    double step = 3;
    for (auto _ : state) {
        // Must be read before the placement changes, or the old position would be missing from the
        // dirty rectangle.
        const Rect before = scene.engine->canvasRenderBounds(moved);
        Placement placement = moved.placement();
        placement.translation.x += step;
        moved.setPlacement(placement);
        // Alternating +3 and -3 keeps the shape between two positions, so it never drifts however
        // many iterations run.
        step = -step;
        scene.engine->modified({scene.shapes[scene.shapes.size() / 2]});
        // The negative inset grows the union by 1 on each side: a shape going from 202–322 to
        // 205–325 gives 202–325, then 201–326, before any stroke outset.
        const Rect dirty = before.unionWith(scene.engine->canvasRenderBounds(moved)).insetBy(-1, -1);
        scene.renderer.render(scene.pass(dirty));
        benchmark::DoNotOptimize(scene.context.get());
    }
}
BENCHMARK(movedItemFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
