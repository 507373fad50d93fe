/*
 * Checks what the palette accepts when subpath and shape rows are dragged, and what a drop does to
 * the geometry at each weight, to the selection and to undo. A drop onto a path reorders or merges
 * into it, while a drop onto a container breaks subpaths out into a shape of their own there. The
 * tests add their shapes, open the document, which also builds the tree, and then drop as one
 * event. Drop positions count from the top row but subpath indexes from the bottom one, so
 * position p in a list of n rows means base index n - p.
 */
#include "OrvaneAppKit/Palette/SubpathPaletteDrops.h"
#include "OrvaneAppKit/PathCommands/tests/PathCommandTestSupport.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"

namespace OrvaneAppKit {
namespace {

using KQCanvasPaths::PathGeometry;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::Rect;
using Testing::incompatibility;
using Testing::modelSnapshot;
using Testing::pathAt;
using Testing::squarePath;

PaletteNode row(const std::shared_ptr<KQFile::CollectableModelObject>& object)
{
    return PaletteNode(object);
}

// Identifiers in base order, which is the palette's order reversed: the first one belongs to the
// bottom row.
std::vector<platform::UUID> subpathIDs(const PathGeometry& path)
{
    std::vector<platform::UUID> ids;
    for (const auto& subpath : path.subpaths)
        ids.push_back(subpath.id);
    return ids;
}

// The tree is optional because it needs the view model. Subpath rows, slot rows and drops() all
// read it, so they may be used only after open(); rows wrapped straight around a model do not need
// it.
class SubpathPaletteDropsTest : public Testing::PathCommandTest {
protected:
    std::optional<LayersPaletteTree> tree;

    // The base class opens first, because the tree is built from the view model and is replaced
    // whenever a test opens again.
    void open()
    {
        PathCommandTest::open();
        tree.emplace(*viewModel);
    }
    // A new object for each use, so nothing it holds can carry over from one query or drop to the
    // next.
    SubpathPaletteDrops drops() { return SubpathPaletteDrops(*viewModel, *tree); }
    // The row of the subpath at a base index.
    PaletteNode subpathRow(const std::shared_ptr<ShapeModel>& shape, std::size_t index)
    {
        // The index is not checked, so it must be below the number of subpaths. The path is read
        // afresh on each call; after a drop the same index can name a different subpath.
        const PathGeometry path = pathAt(*shape, Weight::regular);
        return PaletteNode(tree->subpathPaletteNode(index, path.subpaths[index].id, shape));
    }
    // A shape with text geometry, for the cases where a path refuses it as a dragged row and where
    // it refuses subpaths as a target.
    std::shared_ptr<ShapeModel> addText()
    {
        OrvaneCore::TextGeometry text;
        text.string = "Ab";
        text.fontSize = 20;
        return addShape(
            Rect::make(0, 0, 1, 1), 0, [&](ShapeModel& s) { s.setGeometry(ShapeGeometry::text(text)); });
    }
    // Running the drop as one event lets a single undo take back all of it. The index is a
    // position in the target's list, with 0 above the top row.
    void drop(const std::vector<PaletteNode>& nodes, const PaletteNode& target, std::ptrdiff_t index)
    {
        asOneEvent([&] { drops().dropSubpathNodes(nodes, target, index); });
    }
    // A break-out creates a shape the test has no pointer to, so it is found by leaving out the
    // ones already known. Shapes are compared by pointer, and one missing from the known list
    // would be reported as new.
    std::vector<std::shared_ptr<ShapeModel>> shapesOtherThan(
        const std::vector<std::shared_ptr<ShapeModel>>& known)
    {
        std::vector<std::shared_ptr<ShapeModel>> others;
        for (const auto& shape : controller().shapes()->all()) {
            if (std::find(known.begin(), known.end(), shape) == known.end())
                others.push_back(shape);
        }
        return others;
    }
};

// A path takes subpaths and other shapes, but not itself, text or a group. A layer, group, clip
// mask or slot also takes whole rows, except a group into itself or a layer onto a layer. One
// unsuitable row refuses the whole drag: the subpath dragged along with a group would be accepted
// on its own.
TEST_F(SubpathPaletteDropsTest, WhatMayBeDroppedWhere)
{
    const auto path = addPath(squarePath(2));
    const auto other = addPath(squarePath(2, 10, {0, 50}));
    const auto rectangle = addShape(Rect::make(0, 80, 10, 10));
    const auto text = addText();
    const auto group = addGroup();
    const auto clip = controller().clipMasks()->newObject(
        std::nullopt, [&](OrvaneCore::ClipMaskModel& made) { made.setParentLayerID(layer->id()); });
    open();
    const auto ownRow = subpathRow(path, 0);
    const auto otherRow = subpathRow(other, 1);
    // A slot has no model of its own, so the tree makes its row from the clip mask and the role.
    const auto slot = PaletteNode(tree->clipSlotPaletteNode(clip, KQCanvasCore::ClipRole::content));
    struct Case {
        const char* name;
        std::vector<PaletteNode> nodes;
        PaletteNode target;
        bool allowed;
    };
    const Case cases[] = {
        {"nothing dragged", {}, row(path), false},
        {"its own subpath", {ownRow}, row(path), true},
        {"another shape's subpath and a rectangle", {otherRow, row(rectangle)}, row(path), true},
        {"another path", {row(other)}, row(path), true},
        {"the target itself", {row(path)}, row(path), false},
        {"a text shape", {row(text)}, row(path), false},
        {"a group", {otherRow, row(group)}, row(path), false},
        {"onto a rectangle", {otherRow}, row(rectangle), false},
        {"onto a text shape", {otherRow}, row(text), false},
        {"subpaths onto the layer", {ownRow, otherRow}, row(layer), true},
        {"a subpath and a group onto the layer", {ownRow, row(group)}, row(layer), true},
        {"onto a group", {ownRow, row(rectangle)}, row(group), true},
        {"a group into itself", {ownRow, row(group)}, row(group), false},
        {"onto a clip mask", {ownRow}, row(clip), true},
        {"onto a clip slot", {ownRow}, slot, true},
        {"the layer onto a layer", {row(layer)}, row(layer), false},
        {"onto a subpath row", {otherRow}, ownRow, false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(drops().canDropSubpathNodes(each.nodes, each.target), each.allowed) << each.name;
}

// Three rows show base indexes 2, 1, 0 from the top. Position 3 is base index 3 - 3 = 0, so the
// last subpath goes in front of the other two, which keep their order.
TEST_F(SubpathPaletteDropsTest, TheTopSubpathDroppedAtTheBottomOfItsOwnListBecomesTheFirst)
{
    const auto shape = addPath(squarePath(3));
    open();
    const auto ids = subpathIDs(pathAt(*shape, Weight::regular));
    // Taken after opening, so that the comparison after undo covers the drop alone.
    const auto before = modelSnapshot(controller());

    // The top row is the last subpath; the bottom of a three-row list is position 3.
    drop({subpathRow(shape, 2)}, row(shape), 3);

    EXPECT_EQ(document.undo->undoActionName(), "Move Subpath");
    // The new order must hold at each weight, not only at the regular one the rows were made from.
    for (const Weight weight : OrvaneCore::allWeights)
        EXPECT_EQ(subpathIDs(pathAt(*shape, weight)), (std::vector {ids[2], ids[0], ids[1]})) << int(weight);
    EXPECT_EQ(incompatibility(*shape), "");
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

// One drag mixes a reorder within the target with a transfer from another shape, and both must end
// up side by side as one undo step.
TEST_F(SubpathPaletteDropsTest, SubpathsOfTwoShapesLandTogetherAtTheDropPositionAndAreSelected)
{
    const auto target = addPath(squarePath(3));
    const auto source = addPath(squarePath(3, 10, {0, 50}), {0, -2}, {0, 3});
    open();
    const auto targetIDs = subpathIDs(pathAt(*target, Weight::regular));
    const auto sourceIDs = subpathIDs(pathAt(*source, Weight::regular));
    std::map<Weight, std::vector<platform::Point>> carried;
    for (const Weight weight : OrvaneCore::allWeights) {
        // The points are recorded now because the subpath leaves the source in the drop, and its
        // identifier will not be there to find it by afterwards.
        const PathGeometry atWeight = pathAt(*source, weight);
        carried[weight].push_back(atWeight.subpaths[1].nodes[0].point);
    }

    // Position 1 is below the target's top row: base index 2. The target's own first subpath moves
    // there, the source's second one follows it.
    drop({subpathRow(target, 0), subpathRow(source, 1)}, row(target), 1);

    EXPECT_EQ(document.undo->undoActionName(), "Move Subpaths");
    // The target starts as t0, t1, t2. Base index 2 lies between t1 and t2; taking t0 out from
    // below closes the gap, so the result is t1, t0, the source's subpath, t2.
    const auto now = subpathIDs(pathAt(*target, Weight::regular));
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[0], targetIDs[1]);
    EXPECT_EQ(now[1], targetIDs[0]);
    EXPECT_EQ(now[3], targetIDs[2]);
    EXPECT_EQ(std::count(sourceIDs.begin(), sourceIDs.end(), now[2]), 0)
        << "carried under a fresh identifier";
    for (const Weight weight : OrvaneCore::allWeights) {
        const PathGeometry atWeight = pathAt(*target, weight);
        // The carried subpath is recognised by its position and its first point, which must be the
        // same at each weight as it was in the source.
        EXPECT_EQ(atWeight.subpaths[2].nodes[0].point, carried[weight][0]) << int(weight);
        EXPECT_EQ(pathAt(*source, weight).subpaths.size(), 2u);
    }
    EXPECT_EQ(incompatibility(*target), "");
    EXPECT_EQ(incompatibility(*source), "");

    const auto host
        = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(engine().selection().activeElementHost());
    // The host is dereferenced below to build the expected identifiers, so the test has to stop
    // here when there is none.
    ASSERT_TRUE(host);
    EXPECT_EQ(host, viewModel->items().item(*target));
    std::unordered_set<KQCanvasCore::SelectionID> expected {
        KQCanvasCore::SelectionID::makeElement(host->id(), now[1]),
        KQCanvasCore::SelectionID::makeElement(host->id(), now[2])};
    // The whole set is compared, so a leftover selection from elsewhere would fail as well as a
    // missing subpath.
    EXPECT_EQ(engine().selection().state().idSet, expected);
}

// Neither dragged shape is a path to begin with, so each has to be converted on its way into the
// target, where it adds one subpath.
TEST_F(SubpathPaletteDropsTest, DroppedShapesMergeInDragOrderAndUndoAsOneStep)
{
    const auto target = addPath(squarePath(2));
    const auto rectangle = addShape(Rect::make(0, 60, 10, 10), 1);
    const auto ellipse = addShape(Rect::make(30, 60, 10, 10), 2,
        [](ShapeModel& s) { s.setGeometry(ShapeGeometry::ellipse(Rect::make(30, 60, 10, 10))); });
    open();
    const auto before = modelSnapshot(controller());
    const auto targetIDs = subpathIDs(pathAt(*target, Weight::regular));

    // Position 0 is the top of the list: after the last subpath.
    drop({row(rectangle), row(ellipse)}, row(target), 0);

    EXPECT_EQ(document.undo->undoActionName(), "Merge Paths");
    EXPECT_FALSE(controller().shapes()->objectWithID(rectangle->id()));
    EXPECT_FALSE(controller().shapes()->objectWithID(ellipse->id()));
    const PathGeometry merged = pathAt(*target, Weight::regular);
    // Two subpaths of the target's own plus one from each dragged shape.
    ASSERT_EQ(merged.subpaths.size(), 4u);
    EXPECT_EQ(merged.subpaths[0].id, targetIDs[0]);
    EXPECT_EQ(merged.subpaths[1].id, targetIDs[1]);
    // Merged subpaths are told apart by their left edge: the rectangle starts at x 0 and the
    // ellipse at x 30. Only nodes are measured, not the curve between them, and the subpath must
    // have at least one node.
    const auto leftmost = [](const KQCanvasPaths::PathSubpath& subpath) {
        double x = subpath.nodes.front().point.x;
        for (const auto& node : subpath.nodes)
            x = std::min(x, node.point.x);
        return x;
    };
    EXPECT_NEAR(leftmost(merged.subpaths[2]), 0, 1e-6) << "the rectangle, dragged first";
    EXPECT_NEAR(leftmost(merged.subpaths[3]), 30, 1e-6) << "then the ellipse";
    EXPECT_EQ(incompatibility(*target), "");
    const auto host
        = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(engine().selection().activeElementHost());
    ASSERT_TRUE(host);
    for (const std::size_t index : {2u, 3u})
        EXPECT_TRUE(engine().selection().isSelected(
            KQCanvasCore::SelectionID::makeElement(host->id(), merged.subpaths[index].id)))
            << "merged subpath " << index << " is selected";
    // With both merged subpaths found selected, a count of two leaves no room for the target's
    // own.
    EXPECT_EQ(engine().selection().selectedSelectionIDs().size(), 2u);

    // One step has to bring back the two removed shapes as well as the target's former geometry.
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

// The drag holds a shape and one of its own subpaths. The target has 1 subpath and the source 3,
// so 4 is right; taking the dragged subpath by itself as well would give 5.
TEST_F(SubpathPaletteDropsTest, ASubpathDraggedWithItsShapeTravelsOnlyWithTheShape)
{
    const auto target = addPath(squarePath(1));
    const auto source = addPath(squarePath(3, 10, {0, 50}));
    open();

    drop({subpathRow(source, 1), row(source)}, row(target), 0);

    EXPECT_EQ(document.undo->undoActionName(), "Merge Paths");
    EXPECT_FALSE(controller().shapes()->objectWithID(source->id()));
    for (const Weight weight : OrvaneCore::allWeights)
        EXPECT_EQ(pathAt(*target, weight).subpaths.size(), 4u) << "each subpath once, " << int(weight);
}

// The first drop takes two of three subpaths and so leaves a shape behind. The second takes both
// subpaths of the other path, where breaking out would leave nothing, so the shape itself changes
// parent.
TEST_F(SubpathPaletteDropsTest, SubpathsDroppedOntoAGroupBreakOutThereAndAllOfThemMoveTheShape)
{
    const auto group = addGroup(std::nullopt, 5);
    const auto some = addPath(squarePath(3), {-1, 0}, {2, 0}, 1);
    const auto all = addPath(squarePath(2, 10, {0, 50}), {-1, 0}, {2, 0}, 2);
    open();
    const auto before = modelSnapshot(controller());
    const auto ids = subpathIDs(pathAt(*some, Weight::regular));
    std::map<Weight, PathGeometry> expected;
    for (const Weight weight : OrvaneCore::allWeights)
        expected[weight] = pathAt(*some, weight);

    // The rows are given as 2 then 0, while the new shape is expected to start with subpath 0:
    // base order decides, not the order of the drag.
    drop({subpathRow(some, 2), subpathRow(some, 0)}, row(group), 0);

    EXPECT_EQ(document.undo->undoActionName(), "Break Out Subpaths");
    const auto made = shapesOtherThan({some, all});
    // Two subpaths broken out together make one shape, not one each.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->parentGroupID(), group->id());
    EXPECT_EQ(subpathIDs(pathAt(*some, Weight::regular)), std::vector {ids[1]});
    for (const Weight weight : OrvaneCore::allWeights) {
        EXPECT_EQ(pathAt(*made[0], weight).subpaths.size(), 2u) << int(weight);
        EXPECT_EQ(
            pathAt(*made[0], weight).subpaths[0].nodes[0].point, expected[weight].subpaths[0].nodes[0].point)
            << "the group has no offset, so every weight stays where it was, " << int(weight);
    }
    EXPECT_EQ(incompatibility(*made[0]), "");
    EXPECT_EQ(
        engine().selection().selectedItems(), KQCanvasCore::LayoutItems {viewModel->items().item(*made[0])});
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);

    // The undo above has put the document back, so this drop starts from the same state as the
    // first.
    drop({subpathRow(all, 0), subpathRow(all, 1)}, row(group), 0);
    EXPECT_EQ(document.undo->undoActionName(), "Reorder") << "the whole shape moves, nothing breaks out";
    // The path keeps its identity: no new shape appears, and the pointer held by the test now
    // names the group as its parent.
    EXPECT_EQ(shapesOtherThan({some, all}).size(), 0u);
    EXPECT_EQ(all->parentGroupID(), group->id());
    EXPECT_EQ(pathAt(*all, Weight::regular).subpaths.size(), 2u);
}

// A clip mask's own row stands for its content here, and the drop position is passed over: the
// content holds a single shape, yet position 7 is accepted and the new shape lands in front.
TEST_F(SubpathPaletteDropsTest, OntoAClipMaskTheSubpathGoesToTheTopOfItsContent)
{
    const auto clip = controller().clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& made) {
        made.setParentLayerID(layer->id());
        made.setZOrder(4);
    });
    const auto member = addShape(Rect::make(0, 0, 30, 30), 0, [&](ShapeModel& s) {
        // The parent layer is cleared because the shape is to hang on the clip mask instead,
        // through the mask's identifier and the role.
        s.setParentLayerID(std::nullopt);
        s.setClipMaskID(clip->id());
        s.setClipRole(1);
    });
    const auto source = addPath(squarePath(2), {-1, 0}, {2, 0}, 1);
    open();

    drop({subpathRow(source, 0)}, row(clip), 7);

    EXPECT_EQ(document.undo->undoActionName(), "Break Out Subpath");
    const auto made = shapesOtherThan({member, source});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->clipMaskID(), clip->id());
    // The list is read from the tree after the drop, so it shows the new shape next to the one
    // that was there: 1 + 1 = 2 rows, topmost first.
    const auto content = tree->paletteChildren(
        PaletteNode(tree->clipSlotPaletteNode(clip, KQCanvasCore::ClipRole::content)));
    ASSERT_EQ(content.size(), 2u);
    EXPECT_EQ(content.front().object(), made[0].get()) << "front of the content slot";
}

} // namespace
} // namespace OrvaneAppKit
