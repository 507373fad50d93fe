/*
 * Checks the part of the view model that decides how the drawing is presented: weight, scale,
 * margin guides and status hints. The tests share a sample document with known margins and go
 * through presentation(), then look at the canvas items, the alternate, the undo stack and the
 * posted names. A margin drag runs from beginMarginDrag() through updateMargin() to
 * endMarginDrag(), and between the two ends the view model counts as mutating and one change group
 * is open. Selecting a guide feeds the status hint and is announced only when the selection really
 * changes.
 */
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/UUID.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using Testing::PostedNames;
using Testing::TestDocument;

// A populated document with its primary alternate and an open view model. The document is declared
// first and is therefore destroyed last, after the two pointers that work on its contents.
struct SampleDocument {
    TestDocument document;
    std::shared_ptr<OrvaneCore::AlternateModel> alternate;
    std::shared_ptr<OrvaneViewModel> viewModel;

    SampleDocument()
    {
        const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
        alternate = variant->primaryAlternate();
        // Margins of 10 and 80 in every weight are the numbers the tests calculate with. They are
        // set before open(), so the view model starts out with them.
        alternate->setLeftMargin(Weighted<double>(10.0));
        alternate->setRightMargin(Weighted<double>(80.0));
        viewModel = document.open();
    }
};

TEST(PresentationTest, OnlyANewWeightRebuildsButEveryChangeRedrawsAndPosts)
{
    SampleDocument sample;
    auto& viewModel = *sample.viewModel;
    PostedNames posted(&viewModel);
    // Keeps the item pointers themselves. An equal list later means that the very same items are
    // still on the canvas, while a rebuild would put new ones in their place.
    const auto before = viewModel.items().shapeItemsByID().values();

    viewModel.presentation().modifyPresentation(
        [](auto& presentation) { presentation.previewText = "Other"; });
    EXPECT_EQ(viewModel.items().shapeItemsByID().values(), before) << "no rebuild";
    viewModel.presentation().modifyPresentation(
        [](auto& presentation) { presentation.renderMode = OrvaneCore::RenderMode::hierarchical; });
    EXPECT_EQ(viewModel.items().shapeItemsByID().values(), before) << "no rebuild";
    EXPECT_EQ(posted.without(Testing::PostedNames::canvasSelectionDidChange),
        std::vector<std::string>(2, Testing::PostedNames::presentationDidChange));

    posted.names.clear();
    // The outlines depend on the weight, so this change replaces the items. The rebuild is
    // announced before the presentation change, and the comparison below fixes that order.
    viewModel.presentation().modifyPresentation(
        [](auto& presentation) { presentation.weight = Weight::ultralight; });
    EXPECT_NE(viewModel.items().shapeItemsByID().values(), before);
    EXPECT_EQ(posted.without(Testing::PostedNames::canvasSelectionDidChange),
        (std::vector<std::string> {
            Testing::PostedNames::modelDidChange, Testing::PostedNames::presentationDidChange}));
}

TEST(PresentationTest, DisplayGuidesScaleBaselineAndCaplineTowardsThePivot)
{
    SampleDocument sample;
    auto& viewModel = *sample.viewModel;
    viewModel.presentation().modifyPresentation(
        [](auto& presentation) { presentation.scale = OrvaneCore::Scale::large; });
    EXPECT_DOUBLE_EQ(viewModel.presentation().sizeScale(), 1.647);
    const auto current = *viewModel.presentation().currentGuides();
    const auto shown = *viewModel.presentation().displayGuides();
    // The pivot lies halfway between baseline and capline, and in x halfway between the margins:
    // (10 + 80) / 2 = 45.
    const double pivot = (sample.alternate->baseline() + sample.alternate->capline()) / 2;
    EXPECT_EQ(viewModel.presentation().scalePivot(), (platform::Point {45, pivot}));
    // The distance from the pivot is divided by the scale, so the guides move closer together as
    // the scale grows. A guide 35 away from the pivot is shown 35 / 1.647, or about 21.25, away
    // from it.
    EXPECT_DOUBLE_EQ(shown.baseline, pivot + (current.baseline - pivot) / 1.647);
    EXPECT_DOUBLE_EQ(shown.capline, pivot + (current.capline - pivot) / 1.647);
    // The margins are not scaled and are shown at their stored positions.
    EXPECT_EQ(shown.leftX, 10);
    EXPECT_EQ(shown.rightX, 80);
}

TEST(PresentationTest, MarginHitTestPrefersTheLeftMarginAndIncludesTheTolerance)
{
    SampleDocument sample;
    auto& viewModel = *sample.viewModel;
    // The point is exactly 4 away from the margin at 10, so a distance equal to the tolerance
    // still counts as a hit. The next point is 1 away from the margin at 80, and x = 40 is 30 and
    // 40 away, out of reach of both.
    EXPECT_EQ(viewModel.presentation().marginGuide({14, 0}, 4), CanvasPresentation::MarginSide::left);
    EXPECT_EQ(viewModel.presentation().marginGuide({79, 0}, 4), CanvasPresentation::MarginSide::right);
    EXPECT_FALSE(viewModel.presentation().marginGuide({40, 0}, 4));
    // Here both margins are 35 away and within the tolerance, and the left one is chosen.
    EXPECT_EQ(viewModel.presentation().marginGuide({45, 0}, 100), CanvasPresentation::MarginSide::left);
}

TEST(PresentationTest, MarginDragMovesLinkedWeightsTogetherAsOneUndoStep)
{
    SampleDocument sample;
    auto& viewModel = *sample.viewModel;
    auto& undo = *sample.document.undo;
    undo.beginUndoGrouping();
    viewModel.presentation().beginMarginDrag();
    EXPECT_TRUE(viewModel.isMutating());
    // No weight is named and the margin is not set per weight, so all weights move together. The
    // drag passes through 15 on its way to 20, and the undo below has to lead back to 10, not to
    // 15.
    viewModel.presentation().updateMargin(CanvasPresentation::MarginSide::left, 15, false, std::nullopt);
    viewModel.presentation().updateMargin(CanvasPresentation::MarginSide::left, 20, false, std::nullopt);
    viewModel.presentation().endMarginDrag();
    undo.endUndoGrouping();
    EXPECT_FALSE(viewModel.isMutating());
    EXPECT_EQ(sample.alternate->leftMargin(), Weighted<double>(20.0));
    EXPECT_EQ(undo.undoActionName(), "Move Margin");
    undo.undo();
    EXPECT_EQ(sample.alternate->leftMargin(), Weighted<double>(10.0));
    EXPECT_EQ(sample.alternate->rightMargin(), Weighted<double>(80.0));
}

TEST(PresentationTest, PerWeightMarginMovesOnlyThatWeightAndAStillDragRegistersNothing)
{
    SampleDocument sample;
    auto& viewModel = *sample.viewModel;
    // Called without a drag around it, updateMargin() still applies the change. Only black moves
    // from 80 to 90, and the margin now holds separate values per weight: 80, 80 and 90.
    viewModel.presentation().updateMargin(CanvasPresentation::MarginSide::right, 90, true, Weight::black);
    EXPECT_EQ(sample.alternate->rightMargin(), (Weighted<double>(true, 80, 80, 90)));

    auto& undo = *sample.document.undo;
    // Earlier changes may already have left steps on the undo stack, so the state is noted here
    // and compared afterwards instead of being assumed empty.
    const bool couldUndo = undo.canUndo();
    undo.beginUndoGrouping();
    viewModel.presentation().beginMarginDrag();
    viewModel.presentation().updateMargin(CanvasPresentation::MarginSide::left, 30, false, std::nullopt);
    // The margin goes from 10 to 30 and back to 10. The drag is judged by where it started and
    // where it ends, not by whether it moved in between.
    viewModel.presentation().updateMargin(CanvasPresentation::MarginSide::left, 10, false, std::nullopt);
    viewModel.presentation().endMarginDrag();
    undo.endUndoGrouping();
    EXPECT_EQ(undo.canUndo(), couldUndo) << "a drag that ends where it began leaves no step";
}

TEST(PresentationTest, UnbalancedMarginDragCallsLeaveNoGroupOpenAndNoneClosedTooEarly)
{
    SampleDocument sample;
    auto& viewModel = *sample.viewModel;
    auto& controller = *viewModel.controller();

    // An end without a begin closes nothing it did not open.
    const auto outer = controller.openChangeGroup();
    viewModel.presentation().endMarginDrag();
    // The one open group is the one the test opened itself; the stray end has left it alone.
    EXPECT_EQ(controller.changeGroupDepth(), 1);

    // A second begin keeps the drag's one group; the end closes it and gives the flag back.
    viewModel.presentation().beginMarginDrag();
    viewModel.presentation().beginMarginDrag();
    // Two groups are open: the test's and the drag's. A second begin that opened another group
    // would give 3, and the single end below could not close them all.
    EXPECT_EQ(controller.changeGroupDepth(), 2);
    viewModel.presentation().updateMargin(CanvasPresentation::MarginSide::left, 15, false, std::nullopt);
    viewModel.presentation().endMarginDrag();
    EXPECT_EQ(controller.changeGroupDepth(), 1);
    EXPECT_FALSE(viewModel.isMutating());
    EXPECT_FALSE(viewModel.presentation().isDraggingMargin());
}

TEST(PresentationTest, StatusHintsFollowTheSelectedMarginAndThePreference)
{
    SampleDocument sample;
    auto& viewModel = *sample.viewModel;
    // No guide is selected yet, so there is nothing to give a hint about.
    EXPECT_FALSE(viewModel.presentation().marginGuideStatusMessage());
    viewModel.presentation().selectGuide(CanvasPresentation::GuideSelection::rightMargin());
    viewModel.presentation().modifyPresentation(
        [](auto& presentation) { presentation.weight = Weight::black; });
    EXPECT_EQ(viewModel.presentation().marginGuideStatusMessage(),
        "Ctrl+Alt-drag to adjust only for the Black weight")
        << "the hint names the keys that reach the canvas where the window manager takes Alt-drags";
    EXPECT_FALSE(viewModel.presentation().pathScopeStatusMessage());

    // Every new selection is announced, by whichever route it comes, and only a new one.
    int announced = 0;
    const auto watching
        = viewModel.presentation().guideSelectionDidChange().connect([&announced] { ++announced; });
    using Guide = CanvasPresentation::GuideSelection;
    // A fixed ID that is used twice in the table, so that selecting the same user guide again can
    // be told apart from selecting a different one.
    const platform::UUID guide = platform::UUID::random();
    // Each pair gives a selection and the number of announcements expected so far. The right
    // margin is still selected from above and adds none; the left margin, a user guide, another
    // user guide and clearing the selection each add one. Repeating a user guide or clearing twice
    // adds none, which makes 4 in the end.
    for (const auto& [selection, count] :
        std::vector<std::pair<std::optional<Guide>, int>> {{Guide::rightMargin(), 0},
            {Guide::leftMargin(), 1}, {Guide::userGuide(guide), 2}, {Guide::userGuide(guide), 2},
            {Guide::userGuide(platform::UUID::random()), 3}, {std::nullopt, 4}, {std::nullopt, 4}}) {
        viewModel.presentation().selectGuide(selection);
        EXPECT_EQ(announced, count);
    }

    // The preferences are passed in when a document is opened, so switching the hints off takes a
    // second document.
    TestDocument quiet;
    OrvaneCore::SampleSymbol::populate(*quiet.controller, "quiet");
    CanvasPreferenceValues preferences;
    preferences.showsModifierKeyHints = false;
    const auto hushed = quiet.open(preferences);
    // A selected margin is what brings up the hint in the first document, so its absence here
    // comes from the preference alone.
    hushed->presentation().selectGuide(CanvasPresentation::GuideSelection::leftMargin());
    EXPECT_FALSE(hushed->presentation().marginGuideStatusMessage());
}

} // namespace
} // namespace OrvaneAppKit
