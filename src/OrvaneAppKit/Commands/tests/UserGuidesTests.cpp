/*
 * Checks guides from three sides: the commands that add, move, link, select and clear them, the
 * items that show them on the canvas, and the drags that start on a ruler. The alternate's list of
 * custom guides is the source, and the items are rebuilt from it, so the tests change one side and
 * look at the other. A position may hold one value for all weights or one each for ultralight,
 * regular and black, and most of the arithmetic here follows from whether a guide's weights are
 * linked.
 */
#include "OrvaneAppKit/Commands/UserGuides.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::GuideLine;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using Selection = CanvasPresentation::GuideSelection;

// The members depend on their order, because each initializer uses those above it: the sample
// symbol must be in the document before it is opened, and the alternate, the guides and the items
// all come from the view model that opening returns.
struct GuideSample {
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    std::shared_ptr<OrvaneCore::AlternateModel> alternate = viewModel->activeAlternate();
    UserGuides guides {*viewModel};
    // A reference to an object owned by the view model's change handler, usable as long as the
    // sample lives.
    GuideItems& items
        = *std::dynamic_pointer_cast<IncrementalSync>(viewModel->modelChangeHandler())->guideItems();

    // Groups the changes made by the body into one undo step, the way a single user event would.
    template<class Body> void asEvent(Body&& body)
    {
        document.undo->beginUndoGrouping();
        body();
        document.undo->endUndoGrouping();
    }
    // Writes to the model without going through the guide commands, so a test can start from any
    // mix of positions and linking. The list is copied, extended and set as a whole.
    platform::UUID addGuide(GuideLine::Axis axis, Weighted<double> positions, bool linked)
    {
        const auto id = platform::UUID::random();
        auto list = alternate->customGuides();
        list.emplace_back(id, axis, positions, linked);
        alternate->setCustomGuides(list);
        return id;
    }
};

TEST(UserGuidesTest, AddedGuidesAreLinkedAtOnePositionAndGetAnItemAboveTheDrawing)
{
    GuideSample sample;
    EXPECT_TRUE(sample.guides.canAddUserGuide());
    EXPECT_FALSE(sample.guides.canClearAllGuides());
    sample.asEvent([&] { sample.guides.addUserGuide(GuideLine::Axis::horizontal, 120); });
    EXPECT_EQ(sample.document.undo->undoActionName(), "Add Guide");
    const auto list = sample.alternate->customGuides();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].positions, Weighted<double>(120.0));
    EXPECT_TRUE(list[0].weightsLinked);
    // Adding a guide does not select it.
    EXPECT_FALSE(sample.viewModel->presentation().selectedGuide());

    ASSERT_EQ(sample.items.guideItemsByID().size(), 1u);
    const auto& item = sample.items.guideItemsByID().at(list[0].id);
    EXPECT_EQ(item->lineValue(), 120);
    EXPECT_EQ(item->zIndex(), 1000000);
    EXPECT_EQ(item->parentContainerID(), sample.viewModel->engine()->defaultLayer()->id());
    EXPECT_TRUE(sample.viewModel->engine()->itemWithID(item->id()));
    EXPECT_EQ(sample.guides.guideDisplayName(Selection::userGuide(list[0].id)), "Horizontal guide");
    // An identifier that matches no guide gets the vertical name instead of an error.
    EXPECT_EQ(
        sample.guides.guideDisplayName(Selection::userGuide(platform::UUID::random())), "Vertical guide");
    EXPECT_EQ(sample.guides.guideDisplayName(Selection::leftMargin()), "Left margin");
}

TEST(UserGuidesTest, PositionsMoveEveryWeightWhenLinkedAndOneWeightOtherwise)
{
    struct Case {
        const char* name;
        Weighted<double> positions;
        bool linked;
        Weighted<double> expected;
    };
    // A linked guide moves by the distance the edited weight moved: black goes from 100 to 130, so
    // 30 is added everywhere and 90, 100, 100 become 120, 130, 130. Unlinked, only black changes,
    // and the position turns from one shared value into three.
    const Case cases[] = {
        {"linked, variable", Weighted<double>(true, 90, 100, 100), true,
            Weighted<double>(true, 120, 130, 130)},
        {"linked, not variable", Weighted<double>(100.0), true, Weighted<double>(130.0)},
        {"unlinked", Weighted<double>(100.0), false, Weighted<double>(true, 100, 100, 130)},
    };
    for (const auto& each : cases) {
        // A new document for each case, so that guides and undo steps do not carry over.
        GuideSample sample;
        const auto id = sample.addGuide(GuideLine::Axis::vertical, each.positions, each.linked);
        sample.asEvent([&] { sample.guides.setGuidePosition(Selection::userGuide(id), Weight::black, 130); });
        EXPECT_EQ(sample.document.undo->undoActionName(), "Move Guide") << each.name;
        EXPECT_EQ(sample.guides.userGuide(id)->positions, each.expected) << each.name;
        EXPECT_EQ(sample.guides.guidePosition(Selection::userGuide(id), Weight::black), 130) << each.name;
    }
}

TEST(UserGuidesTest, MarginsShareOneLinkAndAMarginDragRecordsNoStepOfItsOwn)
{
    GuideSample sample;
    sample.alternate->setLeftMargin(Weighted<double>(true, 4, 6, 8));
    sample.alternate->setRightMargin(Weighted<double>(90.0));
    // The right margin has one value for all weights, yet it reports diverging because the left
    // one varies: the two margins are judged, and linked, as a pair.
    EXPECT_TRUE(sample.guides.guideWeightsDiverge(Selection::rightMargin()));
    EXPECT_TRUE(sample.guides.guideWeightsLinked(Selection::rightMargin()));

    sample.asEvent([&] { sample.guides.setGuideWeightsLinked(Selection::rightMargin(), false); });
    EXPECT_EQ(sample.document.undo->undoActionName(), "Unlink Weights");
    EXPECT_FALSE(sample.alternate->marginsLinkedAcrossWeights());
    // With the link gone only regular moves to 95, and the other two weights keep 90.
    sample.guides.setGuidePosition(Selection::rightMargin(), Weight::regular, 95);
    EXPECT_EQ(sample.alternate->rightMargin(), Weighted<double>(true, 90, 95, 90));

    // Emptied so that canUndo below can speak only of the drag.
    sample.document.undo->removeAllActions();
    sample.viewModel->presentation().beginMarginDrag();
    // While a margin drag is under way the value reaches the model at once but leaves no undo
    // step, or every movement of the pointer would become one.
    sample.asEvent([&] { sample.guides.setGuidePosition(Selection::leftMargin(), Weight::black, 12); });
    EXPECT_EQ(sample.alternate->leftMargin()[Weight::black], 12);
    EXPECT_FALSE(sample.document.undo->canUndo()) << "the drag records its one step when it ends";
}

TEST(UserGuidesTest, SelectionClearsWithItsGuideButAMarginSurvives)
{
    GuideSample sample;
    const auto id = sample.addGuide(GuideLine::Axis::horizontal, Weighted<double>(50.0), true);
    const auto& engine = sample.viewModel->engine();
    const auto shapes = sample.document.controller->shapes()->all();
    // A shape is selected first, to show that choosing a guide takes the selection away from
    // items.
    engine->selection().select({sample.viewModel->items().item(*shapes.front())}, false);
    ASSERT_FALSE(engine->selection().selectedItems().empty());

    sample.guides.selectGuide(Selection::userGuide(id));
    EXPECT_TRUE(engine->selection().selectedItems().empty());
    EXPECT_TRUE(sample.items.guideItemsByID().at(id)->isSelectedGuide());
    int notifications = 0;
    // Connected after the first selection, so only the repeated one is counted.
    auto observer = engine->didChange().connect([&](const auto&) { ++notifications; });
    sample.guides.selectGuide(Selection::userGuide(id));
    EXPECT_EQ(notifications, 0) << "selecting the selected guide again";

    sample.guides.selectGuide(Selection::leftMargin());
    // A margin can be selected but not deleted, so the command reports that it did nothing.
    EXPECT_FALSE(sample.guides.deleteSelectedGuide());
    // Removes the custom guides only; the selected margin is not one of them and stays selected.
    sample.guides.clearAllGuides();
    EXPECT_EQ(sample.viewModel->presentation().selectedGuide(), Selection::leftMargin());
    EXPECT_TRUE(sample.alternate->customGuides().empty());
    EXPECT_TRUE(sample.items.guideItemsByID().empty());

    // Undoing the addition of the selected guide clears the selection through the rebuild.
    sample.asEvent([&] { sample.guides.addUserGuide(GuideLine::Axis::vertical, 10); });
    const auto added = sample.alternate->customGuides().front().id;
    sample.guides.selectGuide(Selection::userGuide(added));
    sample.document.undo->undo();
    EXPECT_FALSE(sample.viewModel->presentation().selectedGuide());
}

TEST(UserGuidesTest, RulerDragsAddAGuideOnlyWhenDroppedOnTheVisibleCanvas)
{
    using Orientation = KQCanvasCore::GuideItem::Orientation;
    GuideSample sample;
    const auto& engine = sample.viewModel->engine();
    engine->setVisibleCanvasRect(platform::Rect::make(0, 0, 500, 500));

    // Moves and drops that no start preceded are ignored, even over the visible canvas.
    sample.items.handleRulerGuideDrag(Orientation::horizontal, {40, 250}, RulerGuidePhase::moved);
    sample.items.handleRulerGuideDrag(Orientation::horizontal, {40, 250}, RulerGuidePhase::ended);
    EXPECT_TRUE(sample.alternate->customGuides().empty()) << "no drag began";

    sample.items.handleRulerGuideDrag(Orientation::horizontal, {40, 10}, RulerGuidePhase::began);
    // Held by the test, so its identifier can still be looked up after the drag has let go of it.
    const auto temporary = sample.items.draggingGuide();
    ASSERT_TRUE(temporary);
    EXPECT_TRUE(engine->itemWithID(temporary->id()));
    sample.items.handleRulerGuideDrag(Orientation::horizontal, {40, 100}, RulerGuidePhase::moved);
    EXPECT_EQ(temporary->lineValue(), 100);
    // A horizontal guide takes the y of the drop, 250. The temporary item disappears and a guide
    // in the model takes its place.
    sample.items.handleRulerGuideDrag(Orientation::horizontal, {40, 250}, RulerGuidePhase::ended);
    EXPECT_FALSE(sample.items.draggingGuide());
    EXPECT_FALSE(engine->itemWithID(temporary->id()));
    auto list = sample.alternate->customGuides();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].axis, GuideLine::Axis::horizontal);
    EXPECT_EQ(list[0].positions, Weighted<double>(250.0));

    sample.items.handleRulerGuideDrag(Orientation::vertical, {40, 250}, RulerGuidePhase::began);
    // A vertical guide goes by x, and -20 lies outside the visible area of 0 to 500, so the drop
    // cancels the drag and the list keeps its one guide.
    sample.items.handleRulerGuideDrag(Orientation::vertical, {-20, 250}, RulerGuidePhase::ended);
    EXPECT_EQ(sample.alternate->customGuides().size(), 1u) << "dropped back on the ruler";
    sample.items.handleRulerGuideDrag(Orientation::vertical, {40, 250}, RulerGuidePhase::began);
    sample.items.handleRulerGuideDrag(Orientation::vertical, {40, 250}, RulerGuidePhase::ended);
    list = sample.alternate->customGuides();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].axis, GuideLine::Axis::vertical);
    EXPECT_EQ(list[1].position(Weight::black), 40);
}

TEST(UserGuidesTest, DraggedItemsWriteBackAndANewWeightMovesEveryItem)
{
    GuideSample sample;
    const auto linked
        = sample.addGuide(GuideLine::Axis::horizontal, Weighted<double>(true, 90, 100, 120), true);
    const auto unlinked = sample.addGuide(GuideLine::Axis::horizontal, Weighted<double>(100.0), false);
    for (const auto& id : {linked, unlinked}) {
        auto item = sample.items.guideItemsByID().at(id);
        // Moving the item alone does not touch the model; the commit then writes its value for the
        // weight on show, here regular.
        item->setLineValue(110);
        sample.items.commitGuideItemMove(*item);
    }
    // The item went from 100 to 110, so the linked guide shifts by 10 at every weight: 90, 100,
    // 120 become 100, 110, 130. The unlinked guide changes at regular only.
    EXPECT_EQ(sample.guides.userGuide(linked)->positions, Weighted<double>(true, 100, 110, 130));
    EXPECT_EQ(sample.guides.userGuide(unlinked)->positions, Weighted<double>(true, 100, 110, 100));

    sample.viewModel->presentation().modifyPresentation(
        [](OrvaneCore::PresentationContext& presentation) { presentation.weight = Weight::black; });
    // Showing black moves each item to that weight's position: 130 for the linked guide, and back
    // to 100 for the unlinked one, whose black value was never changed.
    EXPECT_EQ(sample.items.guideItemsByID().at(linked)->lineValue(), 130);
    EXPECT_EQ(sample.items.guideItemsByID().at(unlinked)->lineValue(), 100);
}

} // namespace
} // namespace OrvaneAppKit
