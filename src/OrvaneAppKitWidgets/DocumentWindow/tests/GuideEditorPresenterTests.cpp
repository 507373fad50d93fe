/*
 * Checks how a window opens its guide editor: from the Edit Position action on the selected guide,
 * and from the view model's edit request, where a new popover replaces the old one. Both ways end
 * with a typed value that is written to the guide as the popover closes. The fixture presents the
 * window first, because the popover is placed against the canvas on screen, and it wraps typing
 * and closing in one undo group.
 */
#include "OrvaneAppKit/Commands/UserGuides.h"
#include "OrvaneAppKitWidgets/DocumentWindow/GuideEditorPresenter.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "platform/ui/MenuItem.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneAppKitWidgets::Testing::WindowFixture;
using GuideSelection = CanvasPresentation::GuideSelection;
using OrvaneCore::GuideLine;
using OrvaneCore::Weight;

struct GuideWindow : WindowFixture {
    GuideWindow()
    {
        controller->present();
        settle();
    }

    // A vertical user guide at x = 40, as a person adds it from a ruler.
    platform::UUID addGuide()
    {
        UserGuides(*viewModel).addUserGuide(GuideLine::Axis::vertical, 40);
        settle();
        const auto guides = viewModel->activeAlternate()->customGuides();
        // An EXPECT does not stop the helper, so the return below still guards against an empty
        // list before it reads the last guide.
        EXPECT_EQ(guides.size(), 1u);
        return guides.empty() ? platform::UUID() : guides.back().id;
    }

    // Types into the open popover and closes it, which commits the value. The undo stack is
    // emptied first, so the action name read afterwards belongs to this edit, and the close must
    // come before the group ends for its change to fall inside it.
    void typeAndClose(const char* text)
    {
        GuideEditorPopover* popover = controller->guideEditor().popover();
        ASSERT_TRUE(popover);
        auto* field = popover->field()->findChild<QLineEdit*>();
        ASSERT_TRUE(field);
        document.undo->removeAllActions();
        document.undo->beginUndoGrouping();
        field->setText(QString::fromUtf8(text));
        popover->close();
        document.undo->endUndoGrouping();
        settle();
    }
};

TEST(GuideEditorPresenter, EditPositionOpensOnTheSelectedGuideAndMovesItAsOneStep)
{
    GuideWindow f;
    const auto id = f.addGuide();
    platform::MenuItem item("Edit Position\u2026", "editGuidePosition:");
    EXPECT_FALSE(f.controller->validateMenuItem(item)) << "no guide selected";

    UserGuides(*f.viewModel).selectGuide(GuideSelection::userGuide(id));
    ASSERT_TRUE(f.controller->validateMenuItem(item));
    const auto anchor = f.controller->guideEditor().selectedGuideAnchor();
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->x, 40) << "on the guide's line";
    ASSERT_TRUE(f.controller->performAction("editGuidePosition:", &item));
    GuideEditorPopover* popover = f.controller->guideEditor().popover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(popover->field()->value(), 40);
    EXPECT_EQ(popover->model().selection(), GuideSelection::userGuide(id));
    // Just below the anchor on screen.
    auto& canvas = f.controller->scrollView().canvasView();
    // A canvas point takes two steps to a widget position, through view coordinates, and
    // mapToGlobal() then gives the place on screen.
    const auto widget = canvas.widgetPoint(canvas.viewPoint(*anchor));
    const QPoint below = canvas.mapToGlobal(QPoint(qRound(widget.x), qRound(widget.y)));
    // One pixel of slack covers the rounding of the anchor and of the popover's centre.
    EXPECT_NEAR(popover->geometry().center().x(), below.x(), 1);
    EXPECT_GE(popover->geometry().top(), below.y());

    f.typeAndClose("52.25");
    // The local pointer must not be used from here on, since the closed popover may have been
    // deleted.
    EXPECT_FALSE(f.controller->guideEditor().popover()) << "a closed popover goes";
    const auto guides = f.viewModel->activeAlternate()->customGuides();
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides.front().positions[Weight::regular], 52.25);
    EXPECT_EQ(f.document.undo->undoActionName(), "Move Guide");
}

TEST(GuideEditorPresenter, TheViewModelsGuideEditOpensItAndANewOneReplacesTheOld)
{
    GuideWindow f;
    const auto id = f.addGuide();
    // What a double-click on the guide does.
    UserGuides(*f.viewModel).editGuide(GuideSelection::userGuide(id), {40, 25});
    EXPECT_EQ(f.viewModel->presentation().selectedGuide(), GuideSelection::userGuide(id));
    // Guarded, because opening the second popover may delete this one. Gone and merely hidden both
    // count as closed below.
    QPointer<GuideEditorPopover> first = f.controller->guideEditor().popover();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->field()->value(), 40);

    const auto margins = f.viewModel->presentation().displayGuides();
    ASSERT_TRUE(margins);
    const auto weight = f.viewModel->engine()->presentation().weight;
    // A margin holds one value for each weight, so the one for the weight on the canvas is read
    // here and compared again after the edit.
    const double left = f.viewModel->activeAlternate()->leftMargin()[weight];
    // The request gives the margin line's x on the canvas, while the field must show the stored
    // margin value.
    UserGuides(*f.viewModel).editGuide(GuideSelection::leftMargin(), {margins->leftX, 25});
    GuideEditorPopover* second = f.controller->guideEditor().popover();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(!first || !first->isVisible()) << "the earlier popover closed";
    EXPECT_EQ(second->model().selection(), GuideSelection::leftMargin());
    EXPECT_EQ(second->field()->value(), left);

    // QString::number() writes up to six significant digits by default, so the exact comparison
    // below relies on a margin that fits in them.
    f.typeAndClose(QString::number(left + 3).toUtf8().constData());
    EXPECT_EQ(f.viewModel->activeAlternate()->leftMargin()[weight], left + 3);
    EXPECT_EQ(f.document.undo->undoActionName(), "Move Guide");
}

TEST(GuideEditorPresenter, AGuideWithoutAPlaceOnTheCanvasOpensNothing)
{
    GuideWindow f;
    // A random id matches no guide: the selection is set, but there is no line to anchor a popover
    // on.
    UserGuides(*f.viewModel).selectGuide(GuideSelection::userGuide(platform::UUID::random()));
    EXPECT_FALSE(f.controller->guideEditor().selectedGuideAnchor());
    EXPECT_FALSE(f.controller->guideEditor().editSelectedGuide());
    EXPECT_FALSE(f.controller->guideEditor().popover());
}

} // namespace
