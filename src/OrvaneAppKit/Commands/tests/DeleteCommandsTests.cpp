/*
 * Runs the delete commands on a small one-layer document and checks which stored objects
 * disappear, which stay, what the undo step is called and what undo brings back. Objects are added
 * first and open() follows, because viewModel is null until then and select(), engine() and the
 * commands all need it. Commands run inside asOneEvent, which closes one undo group around them,
 * so a single undo() has to revert the whole cascade. Where undo is compared through
 * modelSnapshot, the snapshot is taken after open() and before the command.
 */
#include "OrvaneAppKit/Commands/DeleteCommands.h"
#include "OrvaneAppKit/Commands/UserGuides.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"

#include <algorithm>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeModel;
using platform::Rect;
using Testing::EditCommandTest;
using Testing::modelSnapshot;

class DeleteCommandsTest : public EditCommandTest { };

TEST_F(DeleteCommandsTest, DeletingAGroupTakesEverythingNestedAndUndoesToTheSameModel)
{
    // The tree runs outer to inner to nested, with further branches hanging off a clip mask, a
    // proxy and an adornment. Each kind of parent link has to be followed for the cascade to be
    // complete.
    const auto outer = addGroup();
    const auto inner = addGroup(outer->id());
    const auto nested
        = addShape(Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(inner->id()); });
    const auto clip = controller().clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& c) {
        c.setParentLayerID(layer->id());
        c.setParentGroupID(outer->id());
    });
    // Has neither a layer nor a group as parent, so the clip mask link is the one way from outer
    // to this shape.
    const auto masked = controller().shapes()->newObject(std::nullopt, [&](ShapeModel& s) {
        s.setGeometry(OrvaneCore::ShapeGeometry::rectangle(Rect::make(0, 0, 2, 2)));
        s.setClipMaskID(clip->id());
        s.setClipRole(1);
    });
    const auto proxy = controller().proxies()->newObject(
        std::nullopt, [&](OrvaneCore::ProxyModel& p) { p.setParentGroupID(inner->id()); });
    const auto adornment = controller().adornments()->newObject(
        std::nullopt, [&](OrvaneCore::AdornmentModel& a) { a.setParentGroupID(outer->id()); });
    // This group hangs from an adornment instead of a group, which makes the longest chain: outer,
    // adornment, definition, definitionShape. A cascade that stops at the adornment would leave
    // the last two behind.
    const auto definition = controller().groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& g) { g.setParentAdornmentID(adornment->id()); });
    const auto definitionShape = controller().shapes()->newObject(
        std::nullopt, [&](ShapeModel& s) { s.setParentGroupID(definition->id()); });
    // Shares the layer but lies outside outer, so its survival shows that the cascade does not
    // spread to siblings.
    const auto bystander = addShape(Rect::make(50, 50, 4, 4));
    open();
    const auto before = modelSnapshot(controller());

    // nested is already a descendant of outer, so the command reaches it twice, once by selection
    // and once through the tree, and must cope with the duplicate.
    select({outer->id(), nested->id()});
    Testing::PostedNames posted(viewModel.get());
    asOneEvent([&] { DeleteCommands(*viewModel).deleteSelection(); });

    EXPECT_EQ(document.undo->undoActionName(), "Delete");
    EXPECT_NE(std::ranges::find(posted.names, Testing::PostedNames::modelDidChange), posted.names.end());
    // The snapshot is keyed by identifier across all the collections it reads, so one lookup works
    // for shapes, groups, clip masks, proxies and adornments alike.
    for (const auto& gone : {outer->id(), inner->id(), nested->id(), clip->id(), masked->id(), proxy->id(),
             adornment->id(), definition->id(), definitionShape->id()})
        EXPECT_FALSE(modelSnapshot(controller()).contains(gone.stringValue())) << gone.stringValue();
    EXPECT_TRUE(controller().shapes()->objectWithID(bystander->id()));
    EXPECT_FALSE(viewModel->items().item(outer->id())) << "the items follow through the sync";

    document.undo->undo();
    // Map equality covers identifiers as well as encoded fields. Undo must therefore restore the
    // same objects with their parent links, not equivalent objects under new identifiers.
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(DeleteCommandsTest, NothingSelectedDoesNothingAtAll)
{
    addShape(Rect::make(0, 0, 4, 4));
    open();
    // Building the document may have registered undo actions. Clearing them makes canUndo() below
    // speak for the command alone.
    document.undo->removeAllActions();
    Testing::PostedNames posted(viewModel.get());
    asOneEvent([&] { DeleteCommands(*viewModel).deleteSelection(); });
    EXPECT_TRUE(posted.names.empty());
    EXPECT_FALSE(document.undo->canUndo());
}

TEST_F(DeleteCommandsTest, DeleteKeyRemovesSelectedPathNodesAndKeepsTheShape)
{
    const auto square = *OrvaneCore::ShapeGeometry::rectangle(Rect::make(0, 0, 20, 20))
                             .asEditablePath(OrvaneCore::CornerStyle::circular);
    // The small rectangle passed to addShape is a placeholder: the callback runs after the default
    // geometry is set and replaces it with the square path.
    const auto shape = addShape(Rect::make(0, 0, 1, 1), 0, [&](ShapeModel& s) { s.setGeometry(square); });
    open();
    const auto item = viewModel->items().item(*shape);
    const auto nodeID = item->editablePathGeometry()->subpaths[0].nodes[0].id;
    // The item becomes the element host first, then one of its nodes is selected by an identifier
    // that combines item and node.
    engine().selection().enterElementHost(item);
    engine().selection().select(
        std::vector {KQCanvasCore::SelectionID::makeElement(item->id(), nodeID)}, false);
    asOneEvent([&] { DeleteCommands(*viewModel).deleteSelectionCommand(); });
    ASSERT_TRUE(controller().shapes()->objectWithID(shape->id()));
    // The square starts with four corner nodes, so removing one leaves three.
    EXPECT_EQ(item->editablePathGeometry()->subpaths[0].nodes.size(), 3u);
}

TEST_F(DeleteCommandsTest, DeletingALayerActivatesAnotherAndTakesEverythingInIt)
{
    const auto alternate = layer->alternate();
    ASSERT_TRUE(alternate);
    auto addLayer = [&] {
        return controller().layers()->newObject(
            std::nullopt, [&](OrvaneCore::LayerModel& l) { l.setAlternateID(alternate->id()); });
    };
    const auto second = addLayer();
    const auto third = addLayer();
    // Positions are read back from the alternate instead of being assumed from creation order,
    // because the rule for the next active layer depends on position.
    const auto order = alternate->orderedLayers();
    ASSERT_EQ(order.size(), 3u);
    const auto shape = addShape(Rect::make(0, 0, 4, 4));
    // addShape puts the shape in the fixture's layer, so it has to be moved into the layer that
    // will be deleted.
    shape->setParentLayerID(order[1]->id());
    const auto proxy = controller().proxies()->newObject(
        std::nullopt, [&](OrvaneCore::ProxyModel& p) { p.setParentLayerID(order[1]->id()); });
    const auto slash = controller().slashes()->newObject(
        std::nullopt, [&](OrvaneCore::SlashModel& s) { s.setParentLayerID(order[1]->id()); });
    open();
    const auto before = modelSnapshot(controller());

    asOneEvent([&] { DeleteCommands(*viewModel).deleteLayer(order[1]); });
    EXPECT_EQ(document.undo->undoActionName(), "Delete Layer");
    EXPECT_EQ(viewModel->activeLayerID(), order[0]->id()) << "not the first: the first becomes active";
    EXPECT_FALSE(controller().shapes()->objectWithID(shape->id()));
    EXPECT_FALSE(controller().proxies()->objectWithID(proxy->id())) << "no proxy is left without a parent";
    EXPECT_FALSE(controller().slashes()->objectWithID(slash->id()));
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);

    // The undo above restored all three layers, so order is valid again. Deleting index 0 cannot
    // fall back on index 0 itself, hence the move to order[1].
    asOneEvent([&] { DeleteCommands(*viewModel).deleteLayer(order[0]); });
    EXPECT_EQ(viewModel->activeLayerID(), order[1]->id()) << "the first: the second becomes active";
    (void)second;
    (void)third;
}

// With no neighbour to fall back on, the active layer must become empty instead of keeping the
// identifier of a deleted layer.
TEST_F(DeleteCommandsTest, DeletingTheOnlyLayerLeavesNoActiveLayer)
{
    open();
    asOneEvent([&] { DeleteCommands(*viewModel).deleteLayer(layer); });
    EXPECT_EQ(document.undo->undoActionName(), "Delete Layer");
    EXPECT_EQ(viewModel->activeLayerID(), std::nullopt);
    EXPECT_FALSE(viewModel->activeLayer());
}

TEST_F(DeleteCommandsTest, DeleteKeyRemovesTheSelectedGuideInsteadOfTheSelectedObjects)
{
    using OrvaneCore::GuideLine;
    const auto alternate = layer->alternate();
    const GuideLine kept(platform::UUID::random(), GuideLine::Axis::horizontal, 20, true);
    const GuideLine doomed(platform::UUID::random(), GuideLine::Axis::vertical, 35, true);
    alternate->setCustomGuides({kept, doomed});
    const auto shape = addShape(Rect::make(0, 0, 4, 4));
    open();
    select({shape->id()});

    viewModel->presentation().selectGuide(CanvasPresentation::GuideSelection::leftMargin());
    EXPECT_FALSE(UserGuides(*viewModel).deleteSelectedGuide()) << "margins are not deleted";
    // A fresh random identifier matches neither guide, which stands for a selection that outlived
    // its guide. The call must report false and leave the list untouched.
    viewModel->presentation().selectGuide(
        CanvasPresentation::GuideSelection::userGuide(platform::UUID::random()));
    EXPECT_FALSE(UserGuides(*viewModel).deleteSelectedGuide()) << "a guide that is gone";
    EXPECT_EQ(alternate->customGuides(), (std::vector<GuideLine> {kept, doomed}));

    // The shape is still selected here, so guide and object compete for the same key press and the
    // guide has to win.
    viewModel->presentation().selectGuide(CanvasPresentation::GuideSelection::userGuide(doomed.id));
    asOneEvent([&] { DeleteCommands(*viewModel).deleteSelectionCommand(); });
    EXPECT_EQ(alternate->customGuides(), std::vector<GuideLine> {kept});
    EXPECT_EQ(controller().shapes()->count(), 1u) << "the selected shape stays";
    EXPECT_FALSE(viewModel->presentation().selectedGuide());
    EXPECT_TRUE(document.undo->canUndo());
    EXPECT_EQ(document.undo->undoActionName(), "") << "deleting a guide names no step";
    document.undo->undo();
    // Vector equality is ordered, so undo must put the guide back at its old index, after kept.
    EXPECT_EQ(alternate->customGuides(), (std::vector<GuideLine> {kept, doomed}));
}

} // namespace
} // namespace OrvaneAppKit
