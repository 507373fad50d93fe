/*
 * Draws overriding groups and clip masks into an 80 by 60 image and checks that a colour override
 * paints a whole subtree as one layer. Each test builds its models first, then calls
 * openTranslucent, and only then takes items from the view model and samples their pixels. The
 * items are kept across later edits, so the tests also check that an existing item follows the
 * model once settle has run the queue. The verdict rests on grey levels: one coat of half-opaque
 * black on white reads about 128, two stacked coats about 64.
 */
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/UnitOverridePlan.h"
#include "OrvaneAppKit/CanvasItems/tests/GoldenImage.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::RenderPart;
using OrvaneCore::ColorOverride;
using OrvaneCore::Paint;
using OrvaneCore::ShapeModel;
using platform::PixelRGBA8;
using platform::Rect;

// Two rectangles that overlap in x 30 to 50, filled with the default paint and without a stroke.
class UnitOverrideRenderingTest : public Testing::EditCommandTest {
protected:
    // The callback runs last in each shape's set-up, so a test can use it to move the shape under
    // a group or mask.
    void addPair(const std::function<void(ShapeModel&)>& place)
    {
        for (const Rect& rect : {Rect::make(10, 10, 40, 40), Rect::make(30, 10, 40, 40)}) {
            addShape(rect, 0, [&](ShapeModel& shape) {
                shape.setFill(Paint::defaultPaint());
                shape.setHasStroke(false);
                place(shape);
            });
        }
    }

    // Half-transparent black in monochrome.
    void openTranslucent()
    {
        open();
        viewModel->presentation().modifyPresentation([](OrvaneCore::PresentationContext& presentation) {
            presentation.monochromeColour = OrvaneCore::RGBAColor::black.withOpacity(0.5);
        });
        // The queue has to run dry before a test reads items or pixels, or it could see the state
        // from before the change.
        settle();
    }

    void settle() { document.queue->runUntilIdle(); }

    // Draws this one item over opaque white, so a pixel the item leaves bare reads 255 and every
    // darker grey comes from the item itself.
    platform::Image draw(const KQCanvasCore::LayoutItemRef& item)
    {
        return Testing::drawImage(80, 60, [&](platform::GraphicsContext& context) {
            context.setFillColor(platform::Color::sRGB(1, 1, 1));
            context.fillRect(Rect::make(0, 0, 80, 60));
            KQCanvasRenderer::ImmediateModeRenderer().drawItems({item}, context, engine());
        });
    }

    // The grey of one rectangle alone and of the overlap.
    std::pair<int, int> singleAndOverlap(const KQCanvasCore::LayoutItemRef& item)
    {
        // At y 30, x 20 lies only in the first rectangle, x 60 only in the second and x 40 in
        // both.
        const auto image = draw(item);
        EXPECT_TRUE(Testing::near(image.pixel(20, 30), image.pixel(60, 30), 2)) << "both shapes drawn alike";
        return {image.pixel(20, 30).red, image.pixel(40, 30).red};
    }

    // Wraps the edit in one event and one change group, so that a single undo call takes it back.
    void undoableEdit(const std::function<void()>& edit)
    {
        asOneEvent([&] { controller().performChangeGroup([&] { edit(); }); });
        settle();
    }
};

TEST_F(UnitOverrideRenderingTest, AnOverridingGroupDrawsOverlappingChildrenAsOneLayerAndFollowsUndo)
{
    const auto group = addGroup();
    group->setOverridesChildColours(true);
    group->setColourOverride(ColorOverride {Paint::defaultPaint(), std::nullopt});
    addPair([&](ShapeModel& shape) { shape.setParentGroupID(group->id()); });
    openTranslucent();
    const auto item = viewModel->items().item(group->id());
    ASSERT_TRUE(item);
    const auto& groupItem = dynamic_cast<const OrvaneGroupItem&>(*item);
    // The half opacity must sit in the fill pass alone. Applied by the group as well, it would
    // leave a quarter of black, about 191 instead of 128.
    EXPECT_EQ(groupItem.groupOpacity(), 1);
    ASSERT_TRUE(groupItem.subtreeRenderPlan(engine()));
    EXPECT_EQ(*groupItem.subtreeRenderPlan(engine()),
        (std::vector {KQCanvasCore::SubtreeRenderPass::othersBelow(),
            KQCanvasCore::SubtreeRenderPass::part(RenderPart(UnitOverridePlan::fill), 0.5),
            KQCanvasCore::SubtreeRenderPass::othersAbove()}));

    const auto [single, overlap] = singleAndOverlap(item);
    EXPECT_NEAR(single, 128, 3) << "half black on white";
    EXPECT_NEAR(overlap, single, 2) << "the overlap does not add up inside the unit";

    // Dropping the set-up steps leaves the override switch as the one thing the undo below can
    // revert.
    document.undo->removeAllActions();
    undoableEdit([&] { group->setOverridesChildColours(false); });
    EXPECT_FALSE(groupItem.subtreeRenderPlan(engine()));
    const auto [ownSingle, ownOverlap] = singleAndOverlap(item);
    EXPECT_NEAR(ownSingle, 128, 3);
    // The second coat halves what the first left: 255 to about 128, then to about 64.
    EXPECT_NEAR(ownOverlap, 64, 3) << "each child draws itself, so the halves stack";

    document.undo->undo();
    settle();
    const auto [undoneSingle, undoneOverlap] = singleAndOverlap(item);
    EXPECT_NEAR(undoneOverlap, undoneSingle, 2) << "undo brings the unit back";
}

TEST_F(UnitOverrideRenderingTest, AnErasingOverrideClearsEveryChildAndOnlyTheOutermostOverrideIsAUnit)
{
    const auto outer = addGroup();
    outer->setOverridesChildColours(true);
    outer->setColourOverride(ColorOverride {Paint::defaultPaint(), std::nullopt});
    // The shapes hang from the inner group, so both overrides reach them and the test can tell
    // which one takes effect.
    const auto inner = addGroup(outer->id());
    inner->setOverridesChildColours(true);
    inner->setColourOverride(ColorOverride {Paint::eraseEverywhere(), std::nullopt});
    addPair([&](ShapeModel& shape) { shape.setParentGroupID(inner->id()); });
    openTranslucent();
    const auto outerItem = viewModel->items().item(outer->id());
    const auto innerItem = viewModel->items().item(inner->id());
    ASSERT_TRUE(outerItem && innerItem);
    EXPECT_FALSE(dynamic_cast<const OrvaneGroupItem&>(*innerItem).subtreeRenderPlan(engine()))
        << "the enclosing override wins";
    const auto [single, overlap] = singleAndOverlap(outerItem);
    // A grey of 128 shows the outer paint was used; the inner erasing paint would have left the
    // white at 255.
    EXPECT_NEAR(single, 128, 3);
    EXPECT_NEAR(overlap, single, 2);

    // With the outer override off, the inner group becomes the outermost one that overrides, and
    // its plan appears without the item being fetched again.
    undoableEdit([&] { outer->setOverridesChildColours(false); });
    const auto plan = dynamic_cast<const OrvaneGroupItem&>(*innerItem).subtreeRenderPlan(engine());
    ASSERT_TRUE(plan);
    // Index 1 is the pass between the others below and the others above, the same layout the first
    // test spells out.
    EXPECT_EQ((*plan)[1], KQCanvasCore::SubtreeRenderPass::part(RenderPart(UnitOverridePlan::fillClear)));
    const auto image = draw(outerItem);
    EXPECT_EQ(image.pixel(20, 30), (PixelRGBA8 {255, 255, 255, 255})) << "erased to the canvas background";
    EXPECT_EQ(image.pixel(40, 30), (PixelRGBA8 {255, 255, 255, 255}));
}

TEST_F(UnitOverrideRenderingTest, AnOverridingClipMaskDrawsItsClippedContentAsOneUnit)
{
    const auto clip = controller().clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& c) {
        c.setParentLayerID(layer->id());
        c.setOverridesChildColours(true);
        c.setColourOverride(ColorOverride {Paint::defaultPaint(), Paint::defaultPaint()});
    });
    controller().shapes()->newObject(std::nullopt, [&](ShapeModel& s) {
        // The mask ends at y 40 while the pair reaches down to y 50, so the lowest 10 units of
        // both rectangles must be cut off.
        s.setGeometry(OrvaneCore::ShapeGeometry::rectangle(Rect::make(0, 0, 80, 40)));
        s.setClipMaskID(clip->id());
        s.setClipRole(0);
        s.setHasStroke(false);
    });
    addPair([&](ShapeModel& shape) {
        // The layer parent is cleared so that the shapes belong to the mask alone.
        shape.setParentLayerID(std::nullopt);
        shape.setClipMaskID(clip->id());
        shape.setClipRole(1);
    });
    openTranslucent();
    const auto item = viewModel->items().item(clip->id());
    ASSERT_TRUE(item);
    EXPECT_TRUE(dynamic_cast<const OrvaneClipMaskItem&>(*item).subtreeRenderPlan(engine()));
    const auto [single, overlap] = singleAndOverlap(item);
    EXPECT_NEAR(single, 128, 3);
    EXPECT_NEAR(overlap, single, 2);
    // Taken while the override is still in place, to be compared with the children's own drawing
    // below.
    const auto unit = draw(item);

    // Only the colour is removed and the overriding flag stays on, so this also shows that the
    // flag without a colour makes no unit.
    undoableEdit([&] { clip->setColourOverride(std::nullopt); });
    const auto [ownSingle, ownOverlap] = singleAndOverlap(item);
    EXPECT_NEAR(ownOverlap, 64, 3) << "without an override the children draw themselves";
    EXPECT_NEAR(ownSingle, 128, 3);
    const auto own = draw(item);
    // Column 20 meets one rectangle only, so both ways of drawing must agree there. The rows cover
    // each case: 5 is in the mask but above the pair, 15 and 35 are in both, 45 is in the pair but
    // clipped, and 55 is outside both.
    for (const int y : {5, 15, 35, 45, 55})
        EXPECT_EQ(unit.pixel(20, y), own.pixel(20, y)) << "the unit is clipped as the children are, at " << y;
}

} // namespace
} // namespace OrvaneAppKit
