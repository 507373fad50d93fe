// Handle hit testing with 2,000 selected items: the select tool's cursor question (selection box
// handles and rotation zones, item handles and rotation zones) under the pointer, with the
// multi-item box axis-aligned and turned; and, for comparison, one selected item among 2,000.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace KQCanvasCore;
using platform::Point;
using platform::Rect;
using platform::UUID;

class BoxItem : public LayoutItem, public Resizable, public Rotatable, public HandleProvider {
public:
    BoxItem(const Rect& frame, const UUID& parent)
        : LayoutItem(UUID::random(), frame, parent)
    {
    }
};

struct Scene {
    BaseLayoutEngine engine;
    LayoutItems items;

    Scene()
    {
        const UUID layer = engine.defaultLayer()->id();
        for (int i = 0; i < 2000; ++i) {
            auto item
                = std::make_shared<BoxItem>(Rect::make((i % 45) * 30.0, (i / 45) * 30.0, 20, 20), layer);
            item->setZIndex(i);
            item->setRotation(i % 7 == 0 ? 0.3 : 0);
            items.push_back(item);
        }
        engine.add(items);
        engine.setViewScale(2);
    }
};

void BM_CursorOverSelectionOf2000(benchmark::State& state)
{
    Scene scene;
    scene.engine.selection().select(scene.items, false);
    if (state.range(0) != 0)
        scene.engine.selection().setSelectionBoxRotation(0.2);
    std::size_t i = 0;
    for (auto _ : state) {
        const Point point {static_cast<double>(i % 1400), static_cast<double>((i * 7) % 1400)};
        benchmark::DoNotOptimize(scene.engine.handleCursor(point, false));
        ++i;
    }
}

void BM_HandleHitOneSelectedAmong2000(benchmark::State& state)
{
    Scene scene;
    scene.engine.selection().select(LayoutItems {scene.items[1000]}, false);
    std::size_t i = 0;
    for (auto _ : state) {
        const Point point {680 + static_cast<double>(i % 40), 660 + static_cast<double>((i * 3) % 40)};
        benchmark::DoNotOptimize(scene.engine.handleHit(point));
        benchmark::DoNotOptimize(scene.engine.rotationHandleHit(point));
        ++i;
    }
}

} // namespace

BENCHMARK(BM_CursorOverSelectionOf2000)->Arg(0)->Arg(1);
BENCHMARK(BM_HandleHitOneSelectedAmong2000);
