// One paint of the canvas view during a drag: a shape moves, the engine reports it, and the view
// draws the frame into its bitmap and blits it to the window's surface, on canvases of 100 and
// 1,000 filled and stroked shapes at zoom 1.
#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "platform/graphics/GraphicsPath.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>

namespace {

using namespace KQCanvasCore;
using platform::Rect;

class Shape final : public LayoutItem, public RenderDescribable {
public:
    Shape(const Rect& frame, const platform::UUID& parent, double hue)
        : LayoutItem(platform::UUID::random(), frame, parent)
        , m_fill(platform::Color::sRGB(hue, 0.5, 1 - hue))
    {
    }
    RenderDescriptionRef renderDescription(const BaseLayoutEngine&) const override
    {
        return std::make_shared<PathDescription>(PathDescription::withColours(
            platform::GraphicsPath::rect(Rect::make(0, 0, frame().width(), frame().height())), m_fill,
            platform::Color::sRGB(0, 0, 0), 1, platform::LineCap::butt, platform::LineJoin::miter, 10,
            std::nullopt, 0, StrokeAlignment::center, false, FillRule::nonZero));
    }
    double renderOutset(const BaseLayoutEngine&) const override { return 0.5; }

private:
    platform::Color m_fill;
};

QApplication& application()
{
    static QApplication* instance = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "CanvasViewPaintBench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

void paintDuringDrag(benchmark::State& state)
{
    application();
    const auto count = state.range(0);
    auto engine = std::make_shared<BaseLayoutEngine>();
    engine->setCanvasBounds(Rect::make(0, 0, 1200, 800));
    const platform::UUID layer = engine->defaultLayer()->id();
    const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(count))));
    LayoutItems shapes;
    for (std::int64_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i % side) * (1150.0 / side);
        const double y = static_cast<double>(i / side) * (750.0 / side);
        shapes.push_back(
            std::make_shared<Shape>(Rect::make(x, y, 30, 20), layer, static_cast<double>(i) / count));
    }
    engine->add(shapes);
    engine->selection().select(LayoutItems {shapes.front()}, false);
    KQCanvasAppKit::CanvasView view;
    view.resize(1200, 800);
    view.setEngine(engine);
    QImage window(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&window);
    const LayoutItemRef dragged = shapes.front();
    double step = 0;
    for (auto _ : state) {
        step += 1;
        Rect frame = dragged->frame();
        frame.origin.x = std::fmod(step, 400);
        dragged->setFrame(frame);
        engine->modified({dragged});
        view.render(&window);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(paintDuringDrag)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
