// One paint of the canvas view during a drag: the dragged shapes move, the engine reports them,
// and the view draws the frame into its bitmap and blits it to the window's surface, on canvases
// of 100 and 1,000 filled and stroked shapes (rectangles, or rounded ones) at zoom 1; one shape is
// dragged, or all of them selected together. And a whole frame of the view as it scrolls.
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
    Shape(const Rect& frame, const platform::UUID& parent, double hue, bool curved)
        : LayoutItem(platform::UUID::random(), frame, parent)
        , m_fill(platform::Color::sRGB(hue, 0.5, 1 - hue))
        , m_curved(curved)
    {
    }
    RenderDescriptionRef renderDescription(const BaseLayoutEngine&) const override
    {
        const Rect box = Rect::make(0, 0, frame().width(), frame().height());
        return std::make_shared<PathDescription>(PathDescription::withColours(
            m_curved ? platform::GraphicsPath::roundedRect(box, 6, 6) : platform::GraphicsPath::rect(box),
            m_fill, platform::Color::sRGB(0, 0, 0), 1, platform::LineCap::butt, platform::LineJoin::miter, 10,
            std::nullopt, 0, StrokeAlignment::center, false, FillRule::nonZero));
    }
    double renderOutset(const BaseLayoutEngine&) const override { return 0.5; }

private:
    platform::Color m_fill;
    bool m_curved;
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

// A canvas of shapes in a grid, shown in a view of its size.
struct Canvas {
    // Widgets need the application before they are made.
    QApplication& app = application();
    std::shared_ptr<BaseLayoutEngine> engine = std::make_shared<BaseLayoutEngine>();
    LayoutItems shapes;
    KQCanvasAppKit::CanvasView view;
    QImage window;

    Canvas(std::int64_t count, bool curved)
    {
        engine->setCanvasBounds(Rect::make(0, 0, 1200, 800));
        const platform::UUID layer = engine->defaultLayer()->id();
        const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(count))));
        for (std::int64_t i = 0; i < count; ++i) {
            const double x = static_cast<double>(i % side) * (1150.0 / side);
            const double y = static_cast<double>(i / side) * (750.0 / side);
            shapes.push_back(std::make_shared<Shape>(
                Rect::make(x, y, 30, 20), layer, static_cast<double>(i) / count, curved));
        }
        engine->add(shapes);
        view.resize(1200, 800);
        view.setEngine(engine);
        window = QImage(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&window);
    }

    void paint()
    {
        view.render(&window);
        benchmark::DoNotOptimize(window.constBits());
    }
};

void paintDuringDrag(benchmark::State& state)
{
    Canvas canvas(state.range(0), state.range(2) != 0);
    const LayoutItems dragged = state.range(1) != 0 ? canvas.shapes : LayoutItems {canvas.shapes.front()};
    canvas.engine->selection().select(dragged, false);
    canvas.paint();
    // A drag moves the selection by whole view points, back and forth.
    double step = 1;
    std::int64_t moves = 0;
    for (auto _ : state) {
        if (++moves % 200 == 0)
            step = -step;
        for (const LayoutItemRef& item : dragged) {
            Rect frame = item->frame();
            frame.origin.x += step;
            item->setFrame(frame);
        }
        canvas.engine->modified(dragged);
        canvas.paint();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(paintDuringDrag)
    ->ArgNames({"shapes", "all", "curved"})
    ->Args({100, 0, 0})
    ->Args({1000, 0, 0})
    ->Args({1000, 1, 0})
    ->Args({1000, 0, 1})
    ->Args({1000, 1, 1})
    ->Unit(benchmark::kMillisecond);

// A whole frame of the view: it scrolls by a point, so every pixel is drawn again.
void fullFrameWhileScrolling(benchmark::State& state)
{
    Canvas canvas(state.range(0), state.range(1) != 0);
    canvas.view.resize(1100, 700);
    canvas.paint();
    double x = 0;
    for (auto _ : state) {
        x = x == 0 ? 1 : 0;
        canvas.view.setVisibleArea({x, 0}, 1);
        canvas.paint();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(fullFrameWhileScrolling)
    ->ArgNames({"shapes", "curved"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
