/*
 * Covers canvas guides and the drag that moves, keeps or removes them. A guide with an id belongs
 * to the user, and one without an id is a temporary ruler guide. The drag context takes press,
 * drag and release in that order, moves the guide's line and compares the pointer with the visible
 * canvas. A release inside is reported through the engine as a finished edit. One outside calls
 * the deletion callback for a user guide or removes the ruler guide's item, provided there is a
 * view model.
 */
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGuideItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Interaction/OrvaneGuideDragContext.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::CursorType;
using Kind = KQCanvasCore::CursorType::Kind;
using Orientation = OrvaneGuideItem::Orientation;
using platform::Rect;

// The id decides the kind of guide: a value makes it a user guide and no value a ruler guide.
std::shared_ptr<OrvaneGuideItem> verticalGuide(double x, std::optional<platform::UUID> id)
{
    return std::make_shared<OrvaneGuideItem>(
        Orientation::vertical, x, Rect::make(0, 0, 200, 200), std::nullopt, id);
}

TEST(OrvaneGuideItemTest, LockedGuidesAreOutOfReach)
{
    OrvaneLayoutEngine engine;
    const auto guide = verticalGuide(50, platform::UUID::random());
    // The same point is tested twice, so the lock alone explains the second answer.
    EXPECT_TRUE(guide->contains({50, 100}, engine));
    engine.guidesLocked = true;
    EXPECT_FALSE(guide->contains({50, 100}, engine));
}

TEST(OrvaneGuideItemTest, TheLineIsOneOrTwoScreenPointsWide)
{
    OrvaneLayoutEngine engine;
    const auto guide = verticalGuide(50, std::nullopt);
    // The width is one screen point, or two when selected, divided by the view scale: at scale 4
    // that is 0.25 or 0.5. A scale of 0 gives 10000, the width a scale of 0.0001 would give, which
    // avoids a division by zero.
    const std::tuple<double, bool, double> cases[]
        = {{4, false, 0.25}, {4, true, 0.5}, {0, false, 10000}, {0, true, 20000}, {1, false, 1}};
    for (const auto& [scale, selected, width] : cases) {
        engine.setViewScale(scale);
        guide->setSelectedGuide(selected);
        const auto line = std::dynamic_pointer_cast<const KQCanvasCore::PathDescription>(
            guide->renderDescription(engine));
        ASSERT_TRUE(line);
        EXPECT_DOUBLE_EQ(line->lineWidth(), width) << scale << " " << selected;
        EXPECT_FALSE(line->fill());
        EXPECT_TRUE(line->stroke());
    }
}

class OrvaneGuideDragTest : public ::testing::Test {
protected:
    OrvaneGuideDragTest()
    {
        // The visible canvas ends at 100 although the guides are built for a 200 by 200 area, so a
        // pointer at 150 is outside it.
        engine().setVisibleCanvasRect(Rect::make(0, 0, 100, 100));
        engine().add({userGuide, rulerGuide});
    }

    KQCanvasCore::BaseLayoutEngine& engine() { return *viewModel->engine(); }

    // The callback just records the id it is given. The tests can then tell a deletion request
    // from the direct removal of an item.
    std::unique_ptr<OrvaneGuideDragContext> drag(const std::shared_ptr<OrvaneGuideItem>& guide)
    {
        return std::make_unique<OrvaneGuideDragContext>(
            guide, viewModel, [this](OrvaneViewModel&, platform::UUID id) { deleted.push_back(id); });
    }

    // The document is declared first because the view model is opened from it, and both are ready
    // when the constructor body adds the guides.
    Testing::TestDocument document;
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    platform::UUID userID = platform::UUID::random();
    std::shared_ptr<OrvaneGuideItem> userGuide = verticalGuide(50, userID);
    std::shared_ptr<OrvaneGuideItem> rulerGuide = verticalGuide(70, std::nullopt);
    std::vector<platform::UUID> deleted;
};

TEST_F(OrvaneGuideDragTest, TheCursorShowsWhetherAReleaseKeepsTheGuide)
{
    auto context = drag(userGuide);
    context->mouseDown({50, 50}, {}, 1, engine());
    EXPECT_EQ(
        viewModel->presentation().selectedGuide(), CanvasPresentation::GuideSelection::userGuide(userID));
    context->mouseDragged({60, 50}, {}, engine());
    EXPECT_EQ(context->cursor(), CursorType::make(Kind::arrow)) << "inside from the start: nothing to change";
    // Leaving the canvas switches to the cursor for a refused operation. Once the drag has been
    // outside, coming back at 80 shows the resize cursor in place of the arrow, so the user sees
    // that the guide will be kept again.
    context->mouseDragged({150, 50}, {}, engine());
    EXPECT_EQ(context->cursor(), CursorType::make(Kind::operationNotAllowed));
    context->mouseDragged({160, 50}, {}, engine());
    EXPECT_TRUE(context->wasOutside());
    context->mouseDragged({80, 50}, {}, engine());
    EXPECT_EQ(context->cursor(), CursorType::make(Kind::resizeEastWest));

    std::vector<KQCanvasCore::FinishedEdit> finished;
    // The connection is made after the drags, so the one edit counted below comes from the
    // release.
    const auto token = engine().didFinishEdit().connect(
        [&](const KQCanvasCore::FinishedEdit& edit) { finished.push_back(edit); });
    context->mouseUp({80, 50}, {}, engine());
    EXPECT_EQ(context->cursor(), CursorType::make(Kind::arrow));
    EXPECT_DOUBLE_EQ(userGuide->lineValue(), 80);
    EXPECT_EQ(finished.size(), 1u) << "a move inside the canvas is reported for storing";
    EXPECT_TRUE(deleted.empty());
}

TEST_F(OrvaneGuideDragTest, ADropInsideTheCanvasIsAnEditNamedMoveGuide)
{
    std::vector<KQCanvasCore::FinishedEdit> edits;
    const auto token = engine().didFinishEdit().connect(
        [&](const KQCanvasCore::FinishedEdit& edit) { edits.push_back(edit); });
    auto context = drag(rulerGuide);
    context->mouseDown({70, 50}, {}, 1, engine());
    context->mouseDragged({30, 50}, {}, engine());
    context->mouseUp({30, 50}, {}, engine());
    // A ruler guide has no id, yet a drop inside is still reported with its item and the edit
    // name, as for a stored guide.
    EXPECT_EQ(edits, (std::vector<KQCanvasCore::FinishedEdit> {{{rulerGuide}, "Move Guide"}}));
}

TEST_F(OrvaneGuideDragTest, ADropOutsideTheCanvasDeletesAUserGuideAndRemovesARulerGuide)
{
    auto user = drag(userGuide);
    user->mouseDown({50, 50}, {}, 1, engine());
    user->mouseDragged({150, 50}, {}, engine());
    user->mouseUp({150, 50}, {}, engine());
    EXPECT_EQ(deleted, std::vector {userID});

    auto ruler = drag(rulerGuide);
    ruler->mouseDown({70, 50}, {}, 1, engine());
    ruler->mouseDragged({-20, 50}, {}, engine());
    ruler->mouseUp({-20, 50}, {}, engine());
    // The count stays at the one user guide from before. The ruler guide has no id to hand to the
    // callback, so its item is taken out of the engine instead.
    EXPECT_EQ(deleted.size(), 1u);
    EXPECT_FALSE(engine().findItem(rulerGuide->id())) << "the temporary guide's item is gone";
}

TEST_F(OrvaneGuideDragTest, APressWithoutAMoveSelectsAndStoresNothing)
{
    auto context = drag(userGuide);
    context->mouseDown({50, 50}, {}, 1, engine());
    // There is no drag between press and release. The guide is selected at the press and keeps its
    // line at 50.
    context->mouseUp({50, 50}, {}, engine());
    EXPECT_EQ(
        viewModel->presentation().selectedGuide(), CanvasPresentation::GuideSelection::userGuide(userID));
    EXPECT_DOUBLE_EQ(userGuide->lineValue(), 50);
    EXPECT_TRUE(deleted.empty());
}

TEST(OrvaneGuideItemTest, WithoutAViewModelADropOutsideLeavesTheGuide)
{
    OrvaneLayoutEngine engine;
    engine.setVisibleCanvasRect(Rect::make(0, 0, 100, 100));
    const auto guide = verticalGuide(50, platform::UUID::random());
    engine.add({guide});
    bool deleted = false;
    // The callback needs a view model to be called with, and this context has none. A drop outside
    // therefore skips deletion, and the guide stays in the engine at the dropped position 150.
    OrvaneGuideDragContext context(guide, {}, [&](OrvaneViewModel&, platform::UUID) { deleted = true; });
    context.mouseDown({50, 50}, {}, 1, engine);
    context.mouseDragged({150, 50}, {}, engine);
    context.mouseUp({150, 50}, {}, engine);
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(engine.findItem(guide->id()));
    EXPECT_DOUBLE_EQ(guide->lineValue(), 150);
}

} // namespace
} // namespace OrvaneAppKit
