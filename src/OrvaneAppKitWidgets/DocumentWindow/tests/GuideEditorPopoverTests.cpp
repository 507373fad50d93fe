/*
 * Checks that the guide popover writes its typed value when it closes, as one named undo step, and
 * records nothing when the value is unchanged. The right margin goes from 60 to 62.5 in the first
 * round and stays there in the second.
 */
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneAppKitWidgets/DocumentWindow/GuideEditorPopover.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace OrvaneAppKitWidgets {
namespace {

using OrvaneCore::Weight;
using OrvaneCore::Weighted;

TEST(GuideEditorPopoverTest, ClosingWithATypedValueMovesTheGuideOnce)
{
    Testing::application();
    Testing::TestDocument document;
    const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "sample");
    const auto alternate = skeleton.layer->alternate();
    alternate->setRightMargin(Weighted<double>(60.0));
    const auto viewModel = document.open();
    // Drops what the set-up recorded, so that the undo checks see only the popover's work.
    document.undo->removeAllActions();

    GuideEditorPopover popover(
        GuideEditorModel(viewModel, CanvasPresentation::GuideSelection::rightMargin()));
    EXPECT_EQ(popover.field()->value(), 60);
    EXPECT_EQ(popover.field()->decimals(), 3);
    popover.show();
    document.undo->beginUndoGrouping();
    auto* text = popover.field()->findChild<QLineEdit*>();
    ASSERT_TRUE(text);
    // QLineEdit's setText() does not send editingFinished as the Return key does, so it is the
    // hide that must commit the text.
    text->setText("62.5");
    popover.hide();
    document.undo->endUndoGrouping();
    EXPECT_EQ(alternate->rightMargin()[Weight::regular], 62.5);
    EXPECT_EQ(document.undo->undoActionName(), "Move Guide");

    document.undo->removeAllActions();
    popover.show();
    popover.hide();
    EXPECT_FALSE(document.undo->canUndo()) << "closing without a change records nothing";
}

} // namespace
} // namespace OrvaneAppKitWidgets
