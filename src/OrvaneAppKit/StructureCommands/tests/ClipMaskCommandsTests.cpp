/*
 * Runs the clipping mask commands on a sample document with real view model items and checks both
 * the stored models and the canvas. Shapes are created in the active layer, their items are
 * selected, and the commands then act on that selection. Making a mask leaves the new clip
 * selected, which is what releasing it or editing its slots starts from.
 */
#include "OrvaneAppKit/StructureCommands/ClipMaskCommands.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::ClipRenderMode;
using KQCanvasCore::ClipRole;
using OrvaneCore::Paint;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;

// The members depend on their order: the document is filled before the view model opens it, and
// the layer and the commands are taken from the opened view model.
struct ClipSample {
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    std::shared_ptr<OrvaneCore::LayerModel> layer = viewModel->activeLayer();
    ClipMaskCommands commands {*viewModel};

    std::shared_ptr<ShapeModel> shape(std::int64_t zOrder, platform::Rect frame)
    {
        return document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& made) {
            made.setGeometry(ShapeGeometry::rectangle(frame));
            made.setParentLayerID(layer->id());
            made.setZOrder(zOrder);
        });
    }
    // The selection takes canvas items, not models, so a shape is looked up by its ID.
    KQCanvasCore::LayoutItemRef item(const ShapeModel& shape) const
    {
        return viewModel->items().item(shape.id());
    }
};

TEST(ClipMaskCommandsTest, TheTopmostItemBecomesTheMaskOfANewSelectedClip)
{
    ClipSample sample;
    const auto low = sample.shape(3, platform::Rect::make(0, 0, 20, 20));
    const auto high = sample.shape(7, platform::Rect::make(5, 5, 10, 10));
    sample.viewModel->engine()->selection().select({sample.item(*low), sample.item(*high)}, false);
    ASSERT_TRUE(sample.commands.canMakeClippingMask());
    auto& undo = *sample.document.undo;
    undo.beginUndoGrouping();
    sample.commands.makeClippingMask();
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), "Make Clipping Mask");
    const auto clip = high->clipMask();
    ASSERT_TRUE(clip);
    EXPECT_EQ(low->clipMask(), clip);
    EXPECT_TRUE(high->isInMaskSlot());
    EXPECT_FALSE(low->isInMaskSlot());
    // The clip takes over the mask's place in the stack, 7, and not the 3 of the lower shape.
    EXPECT_EQ(clip->zOrder(), 7);
    EXPECT_EQ(clip->parentLayer(), sample.layer);
    const auto clipItem = sample.viewModel->items().clipItemsByID()[clip->id()];
    ASSERT_TRUE(clipItem);
    EXPECT_EQ(sample.viewModel->engine()->selection().selectedItems(), KQCanvasCore::LayoutItems {clipItem});

    // Editing a slot outlines the mask; only the innermost scope counts.
    sample.commands.enterClipContentScope(*clipItem);
    // The render mode follows the slot being edited: entering the content gives the outline style,
    // and moving the focus to the mask gives the editing style.
    EXPECT_EQ(clipItem->renderMode(), ClipRenderMode::editingContent(ClipMaskCommands::maskOutlineStyle()));
    sample.commands.focusClipSlot(ClipRole::mask);
    EXPECT_EQ(clipItem->renderMode(), ClipRenderMode::editingMask(ClipMaskCommands::maskEditingStyle()));
    EXPECT_EQ(sample.commands.activeClipSlot()->second, ClipRole::mask);
    sample.viewModel->engine()->scopes().exitAllEditingScopes();
    // The scopes were left through the engine and not through the commands, so the render modes
    // are brought up to date explicitly.
    sample.commands.updateClipRenderModes();
    EXPECT_EQ(clipItem->renderMode(), ClipRenderMode::normal());
}

TEST(ClipMaskCommandsTest, ReleasingGivesAnInvisibleMaskShapeTheDefaultFillAndSelectsTheMembers)
{
    ClipSample sample;
    // The content has z-order 1 and the mask 2, so the second shape ends up in the mask slot.
    const auto content = sample.shape(1, platform::Rect::make(0, 0, 20, 20));
    const auto mask = sample.shape(2, platform::Rect::make(5, 5, 10, 10));
    // With neither fill nor stroke paint the shape would vanish once it no longer clips, which is
    // why releasing gives it the default fill.
    mask->setFill(Paint::noneEverywhere());
    // The stroke is copied, changed and set back, so only its paint differs.
    auto stroke = mask->stroke();
    stroke.paint = Paint::noneEverywhere();
    mask->setStroke(stroke);
    sample.viewModel->engine()->selection().select({sample.item(*content), sample.item(*mask)}, false);
    sample.commands.makeClippingMask();
    ASSERT_TRUE(sample.commands.canReleaseClippingMask());

    auto& undo = *sample.document.undo;
    undo.beginUndoGrouping();
    sample.commands.releaseSelectedClippingMasks();
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), "Release Clipping Mask");
    EXPECT_TRUE(sample.document.controller->clipMasks()->all().empty());
    EXPECT_EQ(mask->parentLayer(), sample.layer);
    EXPECT_FALSE(mask->clipMask());
    EXPECT_EQ(mask->fill(), Paint::defaultPaint());
    EXPECT_EQ(content->parentLayer(), sample.layer);
    EXPECT_EQ(sample.viewModel->engine()->selection().selectedItems().size(), 2u);
}

TEST(ClipMaskCommandsTest, ItemsInAGroupAreNotClippable)
{
    ClipSample sample;
    const auto group = sample.document.controller->groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& made) { made.setParentLayerID(sample.layer->id()); });
    auto inGroup = [&](double x) {
        return sample.document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& made) {
            made.setGeometry(ShapeGeometry::rectangle(platform::Rect::make(x, 0, 5, 5)));
            // The parent is the group and not the layer, which is what rules these shapes out.
            made.setParentGroupID(group->id());
        });
    };
    const auto a = inGroup(0);
    const auto b = inGroup(10);
    const auto groupItem
        = std::dynamic_pointer_cast<KQCanvasCore::ContainerItem>(sample.viewModel->items().item(group->id()));
    // The group is entered first so that the shapes inside it can be selected themselves.
    sample.viewModel->engine()->scopes().enterEditingScope(groupItem);
    sample.viewModel->engine()->selection().select({sample.item(*a), sample.item(*b)}, false);
    // Two shapes are selected, as many as are enough directly in a layer, so the refusal comes
    // from the group and not from the count.
    EXPECT_TRUE(sample.commands.clippableSelection().empty());
    EXPECT_FALSE(sample.commands.canMakeClippingMask());
}

} // namespace
} // namespace OrvaneAppKit
