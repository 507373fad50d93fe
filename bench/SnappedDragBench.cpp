// One drag step of the select-and-move context with object snapping on: the moved item's features
// against every other item's bounding-box features, over 1,000 and 10,000 items.
#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/SnapFeatureProviding.h"

#include <benchmark/benchmark.h>

using namespace KQCanvasCore;
using platform::Point;
using platform::Rect;

namespace {

// Spreads the boxes over a grid, presses the mouse on the first one and times repeated drag steps
// of it. BoxItem makes every box both movable and a source of snap features, which it derives on
// request from its frame and the engine's transform. The engine holds the items and the context
// keeps the drag between steps, so the press has to come before the drags and the cancel after the
// last.
class BoxItem : public LayoutItem, public Movable, public SnapFeatureProviding {
public:
    BoxItem(const Rect& frame, const platform::UUID& parent)
        : LayoutItem(platform::UUID::random(), frame, parent)
    {
    }
    SelectionID selectionID() const override { return LayoutItem::selectionID(); }
    std::vector<SnapFeature> snapFeatures(const BaseLayoutEngine& engine) const override
    {
        const Rect box = frame();
        return SnapFeature::boundingBoxFeatures(box,
            platform::AffineTransform::translation(box.minX(), box.minY())
                .concatenating(engine.effectiveTransform(*this)),
            selectionID());
    }
};

void snappedDragStep(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    BaseLayoutEngine engine;
    LayoutItems items;
    const int columns = 100;
    for (int index = 0; index < count; ++index) {
        // Index 250 lands in column 50 of row 2, at (1850, 58). Boxes measure at most 26 by 19, so
        // none overlap at this spacing.
        const double x = (index % columns) * 37.0;
        const double y = (index / columns) * 29.0;
        items.push_back(std::make_shared<BoxItem>(
            Rect::make(x, y, 20 + index % 7, 15 + index % 5), engine.defaultLayer()->id()));
    }
    engine.add(items);
    SelectAndMoveContext context(items.front());
    context.setClock([] { return 0.0; });
    // The press falls inside the first box, which covers 0 to 20 by 0 to 15.
    context.mouseDown({5, 5}, {}, 1, engine);
    double step = 0;
    context.mouseDragged({400, 300}, {}, engine);
    for (auto _ : state) {
        step += 0.37;
        context.mouseDragged({400 + step, 300 + step * 0.5}, {}, engine);
        // Restarts after 541 steps, at 200.17, which keeps the pointer's x between 400 and about
        // 600.
        if (step > 200)
            step = 0;
        benchmark::DoNotOptimize(context.lastSnapResult());
    }
    context.cancel(engine);
}

} // namespace

BENCHMARK(snappedDragStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
