#include "KQCanvasRenderer/ItemTypeMemo.h"
#include "KQCanvasRenderer/tests/RendererTestSupport.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace RendererTestSupport;

// Asks the memo and dynamic_cast the same of every item, twice, so that the second answer comes
// from the memo for objects other than the one that taught it.
template<class Target> void expectCastsAgree(const std::vector<std::shared_ptr<LayoutItem>>& items)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& item : items) {
            const LayoutItem& asItem = *item;
            EXPECT_EQ(ItemTypeMemo<Target>::cast(asItem), dynamic_cast<const Target*>(&asItem))
                << typeid(asItem).name() << " to " << typeid(Target).name();
            EXPECT_EQ(ItemTypeMemo<Target>::derives(asItem), dynamic_cast<const Target*>(&asItem) != nullptr);
        }
    }
}

TEST(ItemTypeMemo, AnswersAsDynamicCastForEveryObjectOfAType)
{
    const UUID layer = UUID::random();
    std::vector<std::shared_ptr<LayoutItem>> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(std::make_shared<ShapeItem>(rect(i, 0, 5, 5), layer, green));
        items.push_back(std::make_shared<GroupItem>(layer));
        items.push_back(std::make_shared<PartShapeItem>(rect(i, 10, 5, 5), layer, red));
        items.push_back(std::make_shared<FakeText>(rect(i, 20, 5, 5), layer));
    }
    expectCastsAgree<ContainerItem>(items);
    expectCastsAgree<SelectionGeometryHighlighting>(items);
    expectCastsAgree<PersistentGeometryOutlining>(items);
    expectCastsAgree<PartRenderable>(items);
    expectCastsAgree<RenderDescribable>(items);
    expectCastsAgree<TextEditable>(items);
}

// A drop draws every selected shape and its chrome: what each is, is worked out once for its type,
// not again for every item of every frame.
TEST(ItemTypeMemo, FramesOfManyShapesCastOnceForTheirType)
{
    // A thread of its own starts with nothing learnt.
    std::thread([] {
        RenderFixture f;
        LayoutItems shapes;
        for (int i = 0; i < 40; ++i) {
            auto shape = f.addShape(rect(4 * i, 10, 3, 3), green);
            shape->geometryPath = shape->outline;
            shape->outlineAlpha = 0.5;
            shapes.push_back(shape);
        }
        f.engine->selection().select(shapes, false);
        for (int frame = 0; frame < 2; ++frame) {
            platform::RecordingGraphicsContext recording({200, 200});
            f.renderer.render(
                CanvasRenderPass::make(recording, rect(0, 0, 200, 200), rect(0, 0, 200, 200), {}, 1));
            EXPECT_GE(count(recording.operations(), "strokePath"), 3 * 40) << "outline, box and kept outline";
        }
        EXPECT_EQ(ItemTypeMemo<ContainerItem>::castsMade<LayoutItem>(), 1u);
        EXPECT_EQ(ItemTypeMemo<SelectionGeometryHighlighting>::castsMade<LayoutItem>(), 1u);
        EXPECT_EQ(ItemTypeMemo<PersistentGeometryOutlining>::castsMade<LayoutItem>(), 1u);
        EXPECT_EQ(ItemTypeMemo<RenderDescribable>::castsMade<LayoutItem>(), 1u);
    }).join();
}

} // namespace
