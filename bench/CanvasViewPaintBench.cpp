// One paint of the canvas view during a drag: the dragged shapes move, the engine reports them,
// and the view draws the frame into its bitmap and blits it to the window's surface, on canvases
// of 100 and 1,000 filled and stroked shapes (rectangles, or rounded ones) at zoom 1; one shape is
// dragged, or all of them selected together. And a whole frame of the view as it scrolls. Beside
// them, the editor's own canvas: 1,000 filled icons with a thin stroke, all selected and dragged by
// the select-and-move drag with the onion skin on, drawn by the editor's guide renderer; five icons
// repeated, or 1,000 distinct public ones (icons:1).

#include "IconDragDocument.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "OrvaneAppKit/ViewModel/OrvaneGuideRenderer.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/ViewModelGuideSource.h"
#include "platform/graphics/GraphicsPath.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <thread>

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

// The drag document with strokes and the onion skin on, the first shape hovered, shown by the
// editor's renderer in a view of 1200 by 800 at zoom 2.
struct IconDragCanvas : OrvaneBench::IconDragDocument {
    QApplication& app = application();
    std::shared_ptr<OrvaneAppKit::ViewModelGuideSource> guides;
    std::shared_ptr<OrvaneAppKit::OrvaneGuideRenderer> renderer
        = std::make_shared<OrvaneAppKit::OrvaneGuideRenderer>();
    KQCanvasAppKit::CanvasView view;
    QImage window;

    explicit IconDragCanvas(OrvaneBench::DragIcons icons = OrvaneBench::DragIcons::repeated)
        : IconDragDocument(true, true, icons)
    {
        guides = std::make_shared<OrvaneAppKit::ViewModelGuideSource>(viewModel);
        renderer->setSource(guides);
        view.resize(1200, 800);
        view.setEngine(viewModel->engine());
        view.setRenderer(renderer);
        view.setVisibleArea({-10, -10}, 2);
        if (!selected.empty())
            viewModel->engine()->setHoverHighlightedItemID(selected.front()->id());
        window = QImage(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&window);
    }

    void paint()
    {
        view.render(&window);
        benchmark::DoNotOptimize(window.constBits());
    }

    // A point on the ink of the first icon, so that the editor's tool starts a move of the
    // selection there, as the pointer does in the editor; the renderer sees that gesture.
    platform::Point pressPoint() const
    {
        const auto& engine = *viewModel->engine();
        const auto& first = *selected.front();
        const platform::Rect frame = first.frame();
        for (int probe = 1; probe < 40; ++probe) {
            const platform::Point point {frame.minX() + frame.width() * probe / 40, frame.midY()};
            if (first.contains(point, engine))
                return engine.effectiveTransform(first).apply(point);
        }
        return {frame.midX(), frame.midY()};
    }
};

// The main thread's CPU time, as the editor's drag is measured: the bands the pool's threads
// draw are not counted, nor the onion skin's work that the drag leaves to them.
double mainThreadSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One paint of the editor's canvas while the drag moves every icon (and its ghosts) a little:
// the step itself is left out, the main thread's time for the frame drawn after it is measured
// (wall time beside it as a counter).
void paintDuringIconDrag(benchmark::State& state)
{
    IconDragCanvas canvas(static_cast<OrvaneBench::DragIcons>(state.range(0)));
    if (canvas.selected.empty()) {
        state.SkipWithError("no icons");
        return;
    }
    auto& engine = *canvas.viewModel->engine();
    const platform::Point start = canvas.pressPoint();
    engine.mouseDown(start, {}, 1);
    engine.mouseDragged({start.x + 6, start.y + 4}, {});
    canvas.queue->runUntilIdle();
    canvas.paint();
    double step = 0;
    double wall = 0;
    for (auto _ : state) {
        step += 0.5;
        if (step > 20)
            step = 0.5;
        engine.mouseDragged({start.x + 6 + step, start.y + 4 + step * 0.5}, {});
        canvas.queue->runUntilIdle();
        const auto began = std::chrono::steady_clock::now();
        const double cpu = mainThreadSeconds();
        canvas.paint();
        state.SetIterationTime(mainThreadSeconds() - cpu);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    if (!dynamic_cast<KQCanvasCore::SelectAndMoveContext*>(engine.currentMouseContext()))
        state.SkipWithError("the press did not start a move");
    engine.cancelCurrentInteraction();
    canvas.queue->runUntilIdle();
    state.counters["items"] = static_cast<double>(engine.items().size());
    state.counters["wallMs"] = benchmark::Counter(wall * 1e3 / static_cast<double>(state.iterations()));
}
// A fixed count: making the document (the onion skin's ghosts of 1,000 icons) takes far longer than
// the frames, and a count found by trial would make it again and again.
BENCHMARK(paintDuringIconDrag)
    ->ArgName("icons")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(12);

// The paint of the first step of the icons' drag, which shows the moving selection's picture for
// the first time: drawn then (ahead 0), or taken as the view drew it ahead after the press (ahead 1,
// its pixels waited for before the step; the main thread's time for drawing ahead is the aheadMs
// counter). The main thread's time is measured, the step itself left out; each iteration cancels
// the drag and draws the frame at rest first.
void paintFirstStepOfIconDrag(benchmark::State& state)
{
    IconDragCanvas canvas;
    if (canvas.selected.empty()) {
        state.SkipWithError("no icons");
        return;
    }
    const bool ahead = state.range(0) != 0;
    auto& engine = *canvas.viewModel->engine();
    KQCanvasRenderer::ImmediateModeRenderer& renderer = canvas.renderer->base();
    const platform::Point start = canvas.pressPoint();
    double aheadSeconds = 0;
    bool taken = true;
    for (auto _ : state) {
        engine.cancelCurrentInteraction();
        canvas.queue->runUntilIdle();
        canvas.paint();
        engine.mouseDown(start, {}, 1);
        if (ahead) {
            const double cpu = mainThreadSeconds();
            canvas.view.prepareForMove();
            aheadSeconds += mainThreadSeconds() - cpu;
            while (renderer.hasMovingSelectionAhead() && !renderer.isMovingSelectionAheadDrawn())
                std::this_thread::yield();
        }
        engine.mouseDragged({start.x + 6, start.y + 4}, {});
        canvas.queue->runUntilIdle();
        const double cpu = mainThreadSeconds();
        canvas.paint();
        state.SetIterationTime(mainThreadSeconds() - cpu);
        taken = taken && !renderer.hasMovingSelectionAhead();
    }
    if (!dynamic_cast<KQCanvasCore::SelectAndMoveContext*>(engine.currentMouseContext()))
        state.SkipWithError("the press did not start a move");
    if (ahead && !taken)
        state.SkipWithError("the first step drew its own picture");
    engine.cancelCurrentInteraction();
    canvas.queue->runUntilIdle();
    state.counters["aheadMs"]
        = benchmark::Counter(aheadSeconds * 1e3 / static_cast<double>(state.iterations()));
}
BENCHMARK(paintFirstStepOfIconDrag)
    ->ArgName("ahead")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(8);

} // namespace
