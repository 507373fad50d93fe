/*
 * Exercises the selection commands against a sample document opened in a view model, checking both
 * what the commands report as possible and what they leave selected. A sample object builds the
 * document, opens it and hands out the layer, the canvas items and the current selection. The
 * tests draw shapes through the controller, select their items in the engine, run a command and
 * read the selection back from that same engine. Guides are the exception: their selection lives
 * in the view model's presentation, so those checks look in both places. The last test goes below
 * whole shapes, to the anchor points of one path, and also follows the undo stack.
 */
#include "OrvaneAppKit/Commands/UserGuides.h"
#include "OrvaneAppKit/StructureCommands/SelectionCommands.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Paint;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weighted;

// The members are initialised in declaration order and depend on it: the symbol must be populated
// before the document is opened, the layer is read from the opened view model, and the commands
// hold on to that same view model. Moving one above what it uses would read an uninitialised
// member.
struct SelectionSample {
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    std::shared_ptr<OrvaneCore::LayerModel> layer = viewModel->activeLayer();
    SelectionCommands commands {*viewModel};

    // Makes an ellipse of 10 by 10 on the active layer. The setup runs after the defaults, inside
    // the same creation, so a test can replace the geometry, as the text test does, or set flags
    // such as locked and hidden.
    template<class Setup> std::shared_ptr<ShapeModel> shape(Setup&& setup)
    {
        return document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setGeometry(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 10, 10)));
            shape.setParentLayerID(layer->id());
            setup(shape);
        });
    }
    // Looks the item up anew on each call, by the shape's identifier, so a shape added after
    // opening can be found without any bookkeeping in the sample.
    KQCanvasCore::LayoutItemRef item(const ShapeModel& shape) const
    {
        return viewModel->items().item(shape.id());
    }
    void select(const KQCanvasCore::LayoutItems& items)
    {
        // The tests rely on this replacing what was selected before, not adding to it.
        viewModel->engine()->selection().select(items, false);
    }
    KQCanvasCore::LayoutItems selected() const { return viewModel->engine()->selection().selectedItems(); }
};

// Painted unless the change says otherwise.
template<class Change> void changeStroke(ShapeModel& shape, Change&& change)
{
    // Works on a copy that is handed back through the setter, so the model sees one complete
    // change. The default paint is set before the change runs, which lets the change take it away
    // again, as the shape without a stroke does.
    auto stroke = shape.stroke();
    stroke.paint = Paint::defaultPaint();
    change(stroke);
    shape.setStroke(stroke);
}

// The twins all measure 4 at the three weights, so the numbers alone can't tell them apart. What
// separates them is whether the width is variable, and whether the shape is locked or hidden. From
// the two items selected, the expected result is the reference and its one unlocked, visible twin
// with the same kind of width.
TEST(SelectionCommandsTest, SelectSameComparesWholeValuesAndSkipsLockedCandidates)
{
    SelectionSample sample;
    const auto noStroke = sample.shape([](ShapeModel& shape) {
        changeStroke(shape, [](auto& stroke) { stroke.paint = Paint::noneEverywhere(); });
    });
    const auto wide = sample.shape([](ShapeModel& shape) {
        changeStroke(shape, [](auto& stroke) { stroke.setWidth(Weighted<double>(true, 4, 4, 4)); });
    });
    const auto sameWidth = sample.shape([](ShapeModel& shape) {
        changeStroke(shape, [](auto& stroke) { stroke.setWidth(Weighted<double>(true, 4, 4, 4)); });
    });
    // This width is also 4 at each weight, but linked instead of variable. It must stay out of the
    // result, which shows that the whole weighted value is compared and not just its numbers.
    const auto linkedWidth = sample.shape([](ShapeModel& shape) {
        changeStroke(shape, [](auto& stroke) { stroke.setWidth(Weighted<double>(4.0)); });
    });
    const auto lockedTwin = sample.shape([](ShapeModel& shape) {
        changeStroke(shape, [](auto& stroke) { stroke.setWidth(Weighted<double>(true, 4, 4, 4)); });
        shape.setLocked(true);
    });
    const auto hiddenTwin = sample.shape([](ShapeModel& shape) {
        changeStroke(shape, [](auto& stroke) { stroke.setWidth(Weighted<double>(true, 4, 4, 4)); });
        shape.setVisible(false);
    });

    // The shape without a painted stroke gives no width; the next one is the reference.
    sample.select({sample.item(*noStroke), sample.item(*wide)});
    // The unpainted shape is selected at this point and gone afterwards: the command replaces the
    // selection with the matches and does not merely add to it.
    sample.commands.selectSame(SameAttribute::strokeWidth);
    // The hidden twin matches too; the engine itself never selects a hidden item.
    std::unordered_set<platform::UUID> selected;
    // Identifiers are gathered in a set because the order in which matches are selected is not
    // part of what is tested.
    for (const auto& item : sample.selected())
        selected.insert(item->id());
    EXPECT_EQ(selected, (std::unordered_set {sample.item(*wide)->id(), sample.item(*sameWidth)->id()}));
    // Shapes missing from the result must be missing because they were passed over, not because
    // they have no canvas item. These two lookups rule out the second reason.
    EXPECT_NE(sample.item(*linkedWidth), nullptr);
    EXPECT_NE(sample.item(*lockedTwin), nullptr);
}

TEST(SelectionCommandsTest, TextGivesOnlyAFillKey)
{
    SelectionSample sample;
    const auto text = sample.shape(
        [](ShapeModel& shape) { shape.setGeometry(ShapeGeometry::text(OrvaneCore::TextGeometry {})); });
    // Texts are looked up in a table of their own. The assertion after it ends the test if there
    // is no entry, so that no empty item reaches the selection.
    const auto textItem = sample.viewModel->items().textItemsByID()[text->id()];
    ASSERT_TRUE(textItem);
    sample.select({textItem});
    EXPECT_TRUE(sample.commands.canSelectSame(SameAttribute::fill));
    EXPECT_FALSE(sample.commands.canSelectSame(SameAttribute::stroke));
    EXPECT_FALSE(sample.commands.canSelectSame(SameAttribute::strokeWidth));
}

TEST(SelectionCommandsTest, InvertSelectionAndSelectAllOnLayer)
{
    SelectionSample sample;
    const auto candidates = sample.commands.selectionCommandCandidates();
    // The populated symbol offers two candidates. The assertion guards the indices 0 and 1 used
    // below.
    ASSERT_EQ(candidates.size(), 2u);
    sample.select({candidates[0]});
    sample.commands.invertSelection();
    // With candidate 0 selected out of two, the inverse is exactly candidate 1.
    EXPECT_EQ(sample.selected(), KQCanvasCore::LayoutItems {candidates[1]});
    sample.select(candidates);
    // When all candidates are selected the command reports itself as unavailable, yet calling it
    // still works and leaves an empty selection.
    EXPECT_FALSE(sample.commands.canInvertSelection());
    sample.commands.invertSelection();
    EXPECT_TRUE(sample.selected().empty());

    // Select All leaves out what is locked or hidden, also inside a locked group.
    const auto hidden = sample.shape([](ShapeModel& shape) { shape.setVisible(false); });
    const auto locked = sample.shape([](ShapeModel& shape) { shape.setLocked(true); });
    const auto group = sample.document.controller->groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& group) { group.setParentLayerID(sample.layer->id()); });
    group->setLocked(true);
    // The candidates were read before the hidden shape, the locked shape and the locked group were
    // added. Equality with that older list shows that none of the additions got in and that the
    // order is unchanged.
    EXPECT_EQ(sample.commands.selectableItemsOnActiveLayer(), candidates);
    sample.commands.selectAllOnActiveLayer();
    EXPECT_EQ(sample.selected(), candidates);
    EXPECT_NE(sample.item(*hidden), nullptr);
    EXPECT_NE(sample.item(*locked), nullptr);

    sample.select({candidates[0]});
    sample.layer->setVisible(false);
    EXPECT_FALSE(sample.commands.canSelectAllOnActiveLayer());
    // The layer is shown again before it is locked, so that the final check can fail for one
    // reason only.
    sample.layer->setVisible(true);
    sample.select({candidates[0]});
    sample.layer->setLocked(true);
    sample.commands.selectAllOnActiveLayer();
    EXPECT_FALSE(sample.commands.canSelectAllOnActiveLayer());
}

TEST(SelectionCommandsTest, AGuideOrACanvasSelectionEnablesDeleteAndDeselectAll)
{
    SelectionSample sample;
    // Starting with nothing selected makes the later true answers attributable to the guide or the
    // item.
    EXPECT_FALSE(sample.commands.canDeselectAll());
    EXPECT_FALSE(sample.commands.canDeleteSelection());

    UserGuides(*sample.viewModel).selectGuide(CanvasPresentation::GuideSelection::leftMargin());
    EXPECT_TRUE(sample.commands.canDeselectAll());
    EXPECT_TRUE(sample.commands.canDeleteSelection());
    // No canvas item is selected here, so this call has to clear the guide held by the
    // presentation for the check below to pass.
    sample.commands.deselectAllCommand();
    EXPECT_FALSE(sample.viewModel->presentation().selectedGuide());
    EXPECT_FALSE(sample.commands.canDeselectAll());

    sample.select({sample.commands.selectionCommandCandidates().front()});
    EXPECT_TRUE(sample.commands.canDeleteSelection());
    sample.commands.deselectAllCommand();
    EXPECT_TRUE(sample.viewModel->engine()->selection().selectedItems().empty());
}

TEST(SelectionCommandsTest, SelectedAnchorPointsToggleAsOneStep)
{
    SelectionSample sample;
    KQCanvasPaths::PathGeometry path;
    path.subpaths.emplace_back();
    path.subpaths[0].id = platform::UUID::random();
    for (const platform::Point point : {platform::Point {0, 0}, platform::Point {20, 10},
             platform::Point {40, 0}, platform::Point {60, 10}, platform::Point {80, 0}}) {
        KQCanvasPaths::PathNode node;
        // Nodes and subpath need identifiers of their own, since the selection further down refers
        // to points by identifier and not by index.
        node.id = platform::UUID::random();
        node.point = point;
        path.subpaths[0].nodes.push_back(node);
    }
    const auto shape = sample.shape([&](ShapeModel& made) { made.setGeometry(ShapeGeometry::path(path)); });
    const auto item = sample.viewModel->items().item(*shape);
    const auto& engine = sample.viewModel->engine();
    // The order matters for reading the test: the item takes up the path's geometry, then it is
    // entered as the host of selectable elements, and after that its points are selected.
    item->reloadPathGeometry();
    engine->selection().enterElementHost(item);
    EXPECT_TRUE(sample.commands.selectedPathNodes().empty());
    sample.commands.toggleSmoothCornerPoint();
    EXPECT_EQ(shape->geometry(), ShapeGeometry::path(path)) << "nothing selected, nothing toggled";

    const auto& nodes = path.subpaths[0].nodes;
    // The points are selected as 3 and then 1, but the command is expected to list them as 1 and
    // then 3, in path order and not in selection order.
    engine->selection().select({KQCanvasCore::SelectionID::makeElement(item->id(), nodes[3].id),
                                   KQCanvasCore::SelectionID::makeElement(item->id(), nodes[1].id)},
        false);
    EXPECT_EQ(sample.commands.selectedPathNodes(), (std::vector {nodes[1].id, nodes[3].id}));
    auto& undo = *sample.document.undo;
    // The explicit group makes both points' changes one step, so the single undo below has to
    // bring back the whole path.
    undo.beginUndoGrouping();
    sample.commands.toggleSmoothCornerPoint();
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), "Anchor Point");
    EXPECT_NE(shape->geometry(), ShapeGeometry::path(path));
    undo.undo();
    EXPECT_EQ(shape->geometry(), ShapeGeometry::path(path));
}

} // namespace
} // namespace OrvaneAppKit
