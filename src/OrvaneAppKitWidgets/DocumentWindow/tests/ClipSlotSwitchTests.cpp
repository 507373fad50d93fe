/*
 * Drives the clip slot switch at the bottom of the canvas with a real clip: two shapes are made,
 * selected and turned into a clipping mask, and the edited slot is then changed by a command, by
 * clicks and by leaving all scopes. Along the way the test compares the HUD's visibility and
 * selected segment with the view model's scope. Segment 0 is the mask and segment 1 the content.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/StructureCommands/ClipMaskCommands.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneAppKitWidgets::Testing::WindowFixture;
using OrvaneTestSupport::UiTestDriver;

// A missing segment fails the test but leaves only this helper, so the calling test goes on to its
// next check.
void clickSegment(SegmentedControl& control, int index)
{
    QToolButton* button = control.segment(index);
    ASSERT_TRUE(button);
    UiTestDriver::click(*button, button->rect().center());
}

TEST(ClipSlotSwitch, SwitchesTheEditedSlotAndFollowsIt)
{
    WindowFixture f;
    f.controller->present();
    auto& engine = *f.viewModel->engine();
    const auto layer = f.viewModel->activeLayer();
    ASSERT_TRUE(layer);
    const auto shape = [&](std::int64_t zOrder, platform::Rect frame) {
        return f.document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
            made.setGeometry(OrvaneCore::ShapeGeometry::rectangle(frame));
            made.setParentLayerID(layer->id());
            made.setZOrder(zOrder);
        });
    };
    const auto content = shape(100, platform::Rect::make(0, 0, 40, 40));
    // The upper of the two shapes, z order 101 over 100, is the one whose clip is read back after
    // the command.
    const auto mask = shape(101, platform::Rect::make(10, 10, 20, 20));
    // The selection looks both shapes up as canvas items by their ids, so the new objects must
    // have reached the view model first.
    f.settle();
    engine.selection().select(
        {f.viewModel->items().item(content->id()), f.viewModel->items().item(mask->id())}, false);
    ClipMaskCommands commands(*f.viewModel);
    ASSERT_TRUE(commands.canMakeClippingMask());
    commands.makeClippingMask();
    const auto clip = mask->clipMask();
    ASSERT_TRUE(clip);
    const auto clipItem = f.viewModel->items().clipItemsByID()[clip->id()];
    ASSERT_TRUE(clipItem);
    f.controller->refreshBottomHUDs();
    EXPECT_FALSE(f.controller->clipHUD().isVisibleTo(f.controller->window())) << "no slot edited yet";

    commands.enterClipContentScope(*clipItem);
    f.controller->refreshBottomHUDs();
    auto& control = dynamic_cast<SegmentedControl&>(*f.controller->clipHUD().content());
    ASSERT_TRUE(f.controller->clipHUD().isVisibleTo(f.controller->window()));
    EXPECT_EQ(control.selectedSegment(), 1);

    // No refresh is asked for after a click, unlike after the commands above: the switch itself
    // must move the scope and mark its new segment.
    clickSegment(control, 0);
    auto scope = f.viewModel->currentClipSlotScope();
    ASSERT_TRUE(scope);
    EXPECT_EQ(scope->clipID, clip->id());
    EXPECT_TRUE(scope->isMask);
    EXPECT_EQ(control.selectedSegment(), 0);
    EXPECT_TRUE(f.controller->clipHUD().isVisibleTo(f.controller->window()));

    clickSegment(control, 1);
    scope = f.viewModel->currentClipSlotScope();
    ASSERT_TRUE(scope);
    EXPECT_FALSE(scope->isMask);
    EXPECT_EQ(control.selectedSegment(), 1);

    engine.scopes().exitAllEditingScopes();
    f.controller->refreshBottomHUDs();
    EXPECT_FALSE(f.controller->clipHUD().isVisibleTo(f.controller->window()));
}

} // namespace
