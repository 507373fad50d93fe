// One drag frame of the layout engine (dependency resolution, spatial index update, repaint query
// and a hit test) and a selection change, on canvases of 2,000 and 10,000 items: a tenth
// of them groups of nine shapes, the rest loose shapes, spread over a grid.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace KQCanvasCore;
using platform::Rect;
using platform::UUID;

struct Scene {
    BaseLayoutEngine engine;
    LayoutItems shapes;
    LayoutItems dragged;

    explicit Scene(std::int64_t count)
    {
        const UUID layer = engine.defaultLayer()->id();
        LayoutItems all;
        const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(count))));
        std::int64_t made = 0;
        std::int64_t slot = 0;
        while (made < count) {
            const double x = static_cast<double>(slot % side) * 40;
            const double y = static_cast<double>(slot / side) * 40;
            if (slot % 10 == 0 && made + 10 <= count) {
                auto group = std::make_shared<BaseContainerItem>(UUID::random(), layer);
                group->setZIndex(slot);
                all.push_back(group);
                for (int i = 0; i < 9; ++i) {
                    auto child = std::make_shared<LayoutItem>(
                        UUID::random(), Rect::make(x + (i % 3) * 10, y + (i / 3) * 10, 8, 8), group->id());
                    child->setZIndex(i);
                    all.push_back(child);
                    shapes.push_back(child);
                }
                made += 10;
            } else {
                auto shape = std::make_shared<LayoutItem>(UUID::random(), Rect::make(x, y, 30, 30), layer);
                shape->setZIndex(slot);
                all.push_back(shape);
                shapes.push_back(shape);
                made += 1;
            }
            ++slot;
        }
        engine.add(all);
        engine.itemsDidChange();
        for (std::size_t i = 0; i < 20 && i < shapes.size(); ++i)
            dragged.push_back(shapes[i * shapes.size() / 20]);
    }
};

// Moves the dragged items half a point to and fro and brings the engine up to date, either through
// the drag-frame path (only what moved) or by a full re-resolution; then the repaint query over a
// window-sized viewport and a hit test.
void dragFrame(benchmark::State& state, bool onlyWhatMoved)
{
    Scene scene(state.range(0));
    const Rect viewport = Rect::make(0, 0, 1600, 1000);
    double offset = 0;
    for (auto _ : state) {
        offset = offset > 0 ? -0.5 : 0.5;
        for (const LayoutItemRef& item : scene.dragged) {
            Placement placement = item->placement();
            placement.translate({offset, 0});
            item->setPlacement(placement);
        }
        if (onlyWhatMoved)
            scene.engine.modified(scene.dragged);
        else
            scene.engine.itemsDidChange();
        const LayoutItems visibleItems
            = scene.engine.visibleChildren(scene.engine.defaultLayer()->id(), viewport);
        benchmark::DoNotOptimize(visibleItems.data());
        benchmark::DoNotOptimize(scene.engine.item(scene.dragged.front()->frame().origin));
    }
}

void dragFrameOnlyWhatMoved(benchmark::State& state)
{
    dragFrame(state, true);
}

void dragFrameFullResolution(benchmark::State& state)
{
    dragFrame(state, false);
}

void selectionChange(benchmark::State& state)
{
    Scene scene(state.range(0));
    std::size_t next = 0;
    for (auto _ : state) {
        const LayoutItemRef item = scene.shapes[next++ % scene.shapes.size()];
        scene.engine.selection().select(LayoutItems {item}, false);
        benchmark::DoNotOptimize(scene.engine.selection().selectedItems().size());
    }
}

BENCHMARK(dragFrameOnlyWhatMoved)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(dragFrameFullResolution)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(selectionChange)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
