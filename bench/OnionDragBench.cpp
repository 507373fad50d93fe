// Dragging a selection of 1,000 filled and stroked icon shapes with the onion skin on, as a user
// has it: one step of the select-and-move drag (every selected shape's two ghosts follow it) and
// the drop that commits the move, through the view model and its engine. Beside the same document
// without strokes, and with the onion skin off; the step and the drop also on 1,000 distinct public
// icons (icons:1) rather than five repeated, and on 2,000 and 5,000 shapes, to show how they grow
// with the document. And selecting all of them, which makes the ghosts.
#include "IconDragDocument.h"

#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/Sync/OnionSkin.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace OrvaneAppKit;

enum class Strokes { none, thin };

// The drag document, with a stroke or none and the onion skin on or off, and what the benchmarks
// read of it.
struct DragDocument : OrvaneBench::IconDragDocument {
    DragDocument(Strokes strokes, bool onion, OrvaneBench::DragIcons icons = OrvaneBench::DragIcons::repeated,
        int count = 1000)
        : IconDragDocument(strokes == Strokes::thin, onion, icons, count)
    {
    }

    // The shape drawn below all the others, the grid's first: what a hit test from the top meets last.
    const KQCanvasCore::LayoutItemRef& lowest() const
    {
        return *std::min_element(selected.begin(), selected.end(),
            [](const auto& a, const auto& b) { return a->zIndex() < b->zIndex(); });
    }

    // A canvas point on the lowest shape's ink where a press starts a move of the selection,
    // found along its frame's middle row and column. The lowest shape lies in the selection's
    // corner, where a press near its handles would start a resize instead.
    platform::Point pointOnLowest() const
    {
        const auto& item = *lowest();
        auto& engine = *viewModel->engine();
        const platform::Rect frame = item.frame();
        for (int step = 1; step < 40; ++step) {
            for (const platform::Point probe :
                {platform::Point {frame.maxX() - frame.width() * step / 40, frame.midY()},
                    platform::Point {frame.midX(), frame.maxY() - frame.height() * step / 40}}) {
                if (!item.contains(probe, engine))
                    continue;
                const platform::Point point = engine.effectiveTransform(item).apply(probe);
                engine.mouseMoved(point, {});
                engine.mouseDown(point, {}, 1);
                const bool moves
                    = dynamic_cast<const KQCanvasCore::SelectAndMoveContext*>(engine.currentMouseContext());
                engine.cancelCurrentInteraction();
                queue->runUntilIdle();
                if (moves)
                    return point;
            }
        }
        std::abort();
    }

    std::size_t ghostCount() const
    {
        const auto sync = std::dynamic_pointer_cast<IncrementalSync>(viewModel->modelChangeHandler());
        return sync && sync->onionSkin() ? sync->onionSkin()->items().size() : 0;
    }
};

OnionSkin* onionOf(const DragDocument& document)
{
    const auto sync = std::dynamic_pointer_cast<IncrementalSync>(document.viewModel->modelChangeHandler());
    return sync ? sync->onionSkin() : nullptr;
}

// Runs the main queue until every ghost shows its inked area, however long the background takes.
template<class Onion> void waitForInk(const DragDocument& document, const Onion& onion)
{
    for (;;) {
        document.queue->runUntilIdle();
        if constexpr (requires { onion.ghostsAwaitingInk(); }) {
            if (onion.ghostsAwaitingInk() == 0)
                return;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        } else {
            return;
        }
    }
}

void report(benchmark::State& state, const DragDocument& document)
{
    state.counters["shapes"] = static_cast<double>(document.selected.size());
    state.counters["ghosts"] = static_cast<double>(document.ghostCount());
    // How much the ghosts hold: the inked areas run to far more segments than the outlines.
    const auto sync = std::dynamic_pointer_cast<IncrementalSync>(document.viewModel->modelChangeHandler());
    double segments = 0;
    double outline = 0;
    for (const auto& ghost : sync && sync->onionSkin() ? sync->onionSkin()->items()
                                                       : std::vector<std::shared_ptr<OnionSkinItem>> {}) {
        if (const auto edge = ghost->edgePath()) {
            for (const auto& subpath : edge->subpaths)
                segments += static_cast<double>(subpath.segments.size());
        }
        outline += static_cast<double>(ghost->localOutline().elements().size());
    }
    state.counters["edgeSegments"] = segments;
    state.counters["outlineElements"] = outline;
}

// One mouse move of the drag: the moved items, their ghosts and the canvas's bookkeeping.
void dragStep(benchmark::State& state)
{
    DragDocument document(static_cast<Strokes>(state.range(0)), state.range(1) != 0,
        static_cast<OrvaneBench::DragIcons>(state.range(2)), static_cast<int>(state.range(3)));
    // The ghosts as they are once every inked area has arrived.
    if (const OnionSkin* onion = onionOf(document))
        waitForInk(document, *onion);
    auto& engine = *document.viewModel->engine();
    KQCanvasCore::SelectAndMoveContext context(document.selected.front());
    context.setClock([] { return 0.0; });
    const platform::Point start = platform::Point {
        document.selected.front()->frame().midX(), document.selected.front()->frame().midY()};
    context.mouseDown(start, {}, 1, engine);
    context.mouseDragged({start.x + 3, start.y + 2}, {}, engine);
    double step = 0;
    for (auto _ : state) {
        step += 0.37;
        if (step > 50)
            step = 0.37;
        context.mouseDragged({start.x + 3 + step, start.y + 2 + step * 0.5}, {}, engine);
        document.queue->runUntilIdle();
    }
    report(state, document);
    context.cancel(engine);
}
BENCHMARK(dragStep)
    ->ArgNames({"strokes", "onion", "icons", "shapes"})
    ->Args({0, 1, 0, 1000})
    ->Args({1, 1, 0, 1000})
    ->Args({1, 0, 0, 1000})
    ->Args({1, 1, 1, 1000})
    ->Args({1, 1, 0, 2000})
    ->Args({1, 1, 0, 5000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The drop: the mouse up after a drag, which commits the move to the model and brings the canvas
// and the ghosts up to date with it.
void drop(benchmark::State& state)
{
    DragDocument document(static_cast<Strokes>(state.range(0)), state.range(1) != 0,
        static_cast<OrvaneBench::DragIcons>(state.range(2)), static_cast<int>(state.range(3)));
    // The ghosts as they are once every inked area has arrived.
    if (const OnionSkin* onion = onionOf(document))
        waitForInk(document, *onion);
    auto& engine = *document.viewModel->engine();
    double offset = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KQCanvasCore::SelectAndMoveContext context(document.selected.front());
        context.setClock([] { return 0.0; });
        const platform::Point start = platform::Point {
            document.selected.front()->frame().midX(), document.selected.front()->frame().midY()};
        context.mouseDown(start, {}, 1, engine);
        offset = offset > 20 ? -offset : offset + 3;
        context.mouseDragged({start.x + offset, start.y + 1}, {}, engine);
        document.queue->runUntilIdle();
        state.ResumeTiming();
        context.mouseUp({start.x + offset, start.y + 1}, {}, engine);
        document.queue->runUntilIdle();
    }
    report(state, document);
}
BENCHMARK(drop)
    ->ArgNames({"strokes", "onion", "icons", "shapes"})
    ->Args({0, 1, 0, 1000})
    ->Args({1, 1, 0, 1000})
    ->Args({1, 0, 0, 1000})
    ->Args({1, 1, 1, 1000})
    ->Args({1, 1, 0, 2000})
    ->Args({1, 1, 0, 5000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The press and the drop as the canvas delivers them, through the engine: the press hit-tests the
// pointer to find the shape it starts the move from; the release commits the move and then hit-
// tests the pointer again for the hover highlight. The pointer is on the lowest of the 1,000
// shapes, so a hit test that tries every outline above it pays for all of them.
void pressOnSelection(benchmark::State& state)
{
    DragDocument document(Strokes::thin, true);
    auto& engine = *document.viewModel->engine();
    const platform::Point start = document.pointOnLowest();
    for (auto _ : state) {
        engine.mouseDown(start, {}, 1);
        state.PauseTiming();
        engine.cancelCurrentInteraction();
        document.queue->runUntilIdle();
        state.ResumeTiming();
    }
    report(state, document);
}
BENCHMARK(pressOnSelection)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void dropThroughEngine(benchmark::State& state)
{
    DragDocument document(Strokes::thin, true, static_cast<OrvaneBench::DragIcons>(state.range(0)));
    // As the drop above: the ghosts' inked areas arriving later would otherwise land in the
    // timed part of whichever drops they follow.
    if (const OnionSkin* onion = onionOf(document))
        waitForInk(document, *onion);
    auto& engine = *document.viewModel->engine();
    double offset = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const platform::Point start = document.pointOnLowest();
        engine.mouseMoved(start, {});
        engine.mouseDown(start, {}, 1);
        offset = offset > 20 ? -offset : offset + 3;
        engine.mouseDragged({start.x + offset, start.y + 1}, {});
        document.queue->runUntilIdle();
        state.ResumeTiming();
        engine.mouseUp({start.x + offset, start.y + 1}, {});
        document.queue->runUntilIdle();
    }
    report(state, document);
}
BENCHMARK(dropThroughEngine)
    ->ArgName("icons")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Select all (the document starts with everything selected and is deselected first): the main
// thread's time until the selection returns with the ghosts made, and, with inked:1, the wall time
// until every ghost also shows its inked area.
void selectAll(benchmark::State& state)
{
    DragDocument document(Strokes::thin, true);
    auto& selection = document.viewModel->engine()->selection();
    OnionSkin* onion = onionOf(document);
    const bool inked = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (onion)
            waitForInk(document, *onion);
        selection.select(KQCanvasCore::LayoutItems {}, false);
        document.queue->runUntilIdle();
        state.ResumeTiming();
        selection.select(document.selected, false);
        document.queue->runUntilIdle();
        if (inked && onion)
            waitForInk(document, *onion);
    }
    if (onion)
        waitForInk(document, *onion);
    report(state, document);
}
BENCHMARK(selectAll)
    ->ArgName("inked")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
