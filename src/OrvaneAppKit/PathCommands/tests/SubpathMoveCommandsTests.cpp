/*
 * Moves subpaths between shapes in three ways: breaking selected ones out into a new shape, moving
 * them into an existing shape, and merging whole shapes into a target. The main rule under test is
 * that a move carries the geometry of each weight and not just Regular's, and that source and
 * target stay compatible afterwards. Expected paths are therefore copied from the model before a
 * command runs and compared weight by weight later. Identifiers matter too, as they select what
 * moves and are returned to tell the caller what it became.
 */
#include "OrvaneAppKit/Palette/SubpathMoveCommands.h"
#include "OrvaneAppKit/PathCommands/tests/PathCommandTestSupport.h"
#include "OrvaneCore/Shape/ShapeModelSubpaths.h"

namespace OrvaneAppKit {
namespace {

using KQCanvasPaths::PathGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::Rect;
using Testing::incompatibility;
using Testing::modelSnapshot;
using Testing::pathAt;
using Testing::squarePath;

class SubpathMoveCommandsTest : public Testing::PathCommandTest {
protected:
    SubpathMoveCommands commands() { return SubpathMoveCommands(*viewModel); }
};

TEST_F(SubpathMoveCommandsTest, BreakOutCarriesEachWeightAndStacksDirectlyInFront)
{
    const auto below = addShape(Rect::make(0, 40, 5, 5), 1);
    // Has z-order 2 between neighbors at 1 and 3, so the new shape has to be fitted in between the
    // source and the shape above it.
    const auto source = addPath(squarePath(3), {-1, 0}, {2, 0}, 2);
    const auto above = addShape(Rect::make(0, 60, 5, 5), 3);
    source->setName("Holes");
    open();
    const auto before = modelSnapshot(controller());
    const PathGeometry path = pathAt(*source, Weight::regular);
    std::map<Weight, PathGeometry> expected;
    // Taken before the command runs, because breaking out changes the source at all weights.
    for (const Weight weight : OrvaneCore::allWeights)
        expected[weight] = pathAt(*source, weight);
    editPath(source);
    // Selecting a single node is enough to name its whole subpath, here the middle one of three.
    selectElements(*source, {path.subpaths[1].nodes[0].id});
    ASSERT_TRUE(commands().canBreakOutSelectedSubpaths());
    EXPECT_EQ(commands().breakOutSubpathsTitle(), "Break Out Subpath");

    asOneEvent([&] { commands().breakOutSelectedSubpaths(); });

    EXPECT_EQ(document.undo->undoActionName(), "Break Out Subpath");
    std::shared_ptr<ShapeModel> made;
    // The command's result is found by elimination: whichever shape is not one of the three added
    // above must be the new one.
    for (const auto& shape : controller().shapes()->all()) {
        if (shape != below && shape != source && shape != above)
            made = shape;
    }
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "Holes");
    for (const Weight weight : OrvaneCore::allWeights) {
        // The new shape holds exactly the middle subpath, and the source keeps the first and third
        // in their old order, checked at each weight.
        EXPECT_EQ(pathAt(*made, weight).subpaths, std::vector {expected[weight].subpaths[1]}) << int(weight);
        EXPECT_EQ(pathAt(*source, weight).subpaths,
            (std::vector {expected[weight].subpaths[0], expected[weight].subpaths[2]}))
            << int(weight);
    }
    EXPECT_EQ(incompatibility(*made), "");
    EXPECT_EQ(incompatibility(*source), "");
    EXPECT_GT(made->zOrder(), source->zOrder());
    EXPECT_LT(made->zOrder(), above->zOrder()) << "directly in front of the source, not on top";
    EXPECT_LT(below->zOrder(), source->zOrder());
    EXPECT_EQ(
        engine().selection().selectedItems(), KQCanvasCore::LayoutItems {viewModel->items().item(*made)});

    // The snapshot was taken after opening and before the edit, so a single undo has to restore
    // the source and remove the new shape together.
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(SubpathMoveCommandsTest, BreakOutNeedsSomeButNotAllSubpaths)
{
    const auto source = addPath(squarePath(2));
    open();
    const PathGeometry path = pathAt(*source, Weight::regular);
    editPath(source);
    EXPECT_FALSE(commands().canBreakOutSelectedSubpaths()) << "nothing selected";
    // One subpath is named by its own identifier and the other through one of its nodes. Together
    // they cover the whole path, and breaking out everything would leave the source empty.
    selectElements(*source, {path.subpaths[0].id, path.subpaths[1].nodes[1].id});
    EXPECT_FALSE(commands().canBreakOutSelectedSubpaths()) << "every subpath";
    EXPECT_EQ(commands().breakOutSubpathsTitle(), "Break Out Subpath");
    // The direct call must refuse as well, since it does not go through the selection check, and
    // the source must come out unchanged.
    EXPECT_FALSE(commands().breakOutSubpaths({path.subpaths[0].id, path.subpaths[1].id}, source));
    EXPECT_EQ(pathAt(*source, Weight::regular), path);
}

TEST_F(SubpathMoveCommandsTest, MovingIntoAnotherShapeRemovesOnlyWhatWasCarried)
{
    const auto source = addPath(squarePath(3));
    const auto target = addPath(squarePath(1, 10, {0, 50}), {0, -3}, {0, 4});
    open();
    const PathGeometry path = pathAt(*source, Weight::regular);
    // Stores points and not subpaths, because the moved subpath gets a new identifier in the
    // target and a comparison of whole subpaths would fail.
    std::map<Weight, std::vector<platform::Point>> carriedPoints;
    for (const Weight weight : OrvaneCore::allWeights) {
        const PathGeometry atWeight = pathAt(*source, weight);
        for (const auto& node : atWeight.subpaths[2].nodes)
            carriedPoints[weight].push_back(node.point);
    }
    // The last argument is the position in the target: 0 puts the subpath in front of the existing
    // one, so it is read back from the front below.
    const auto ids = commands().moveSubpaths({path.subpaths[2].id}, source, target, 0);

    ASSERT_EQ(ids.size(), 1u);
    EXPECT_NE(ids[0], path.subpaths[2].id) << "a fresh identifier in the target";
    EXPECT_EQ(pathAt(*target, Weight::regular).subpaths.front().id, ids[0]);
    for (const Weight weight : OrvaneCore::allWeights) {
        EXPECT_EQ(pathAt(*source, weight).subpaths.size(), 2u) << "only the carried subpath leaves";
        ASSERT_EQ(pathAt(*target, weight).subpaths.size(), 2u);
        std::vector<platform::Point> points;
        const PathGeometry moved = pathAt(*target, weight);
        for (const auto& node : moved.subpaths.front().nodes)
            points.push_back(node.point);
        // The carried points must match weight by weight; filling in the other weights from
        // Regular would fail here.
        EXPECT_EQ(points, carriedPoints[weight]) << "each weight keeps its own points, " << int(weight);
    }
    EXPECT_EQ(incompatibility(*target), "");
    EXPECT_EQ(incompatibility(*source), "");
}

TEST_F(SubpathMoveCommandsTest, MovingEverySubpathDeletesTheSourceAndWithinAShapeKeepsIdentifiers)
{
    const auto source = addPath(squarePath(2));
    const auto target = addPath(squarePath(2, 10, {0, 50}));
    open();
    const PathGeometry path = pathAt(*source, Weight::regular);
    const PathGeometry targetPath = pathAt(*target, Weight::regular);

    // Source and target are the same shape, so this is a reordering. No position means the end,
    // and the identifier is kept because the subpath has not left its shape.
    const auto within = commands().moveSubpaths({targetPath.subpaths[0].id}, target, target, std::nullopt);
    EXPECT_EQ(within, std::vector {targetPath.subpaths[0].id});
    EXPECT_EQ(pathAt(*target, Weight::black).subpaths.back().id, targetPath.subpaths[0].id);

    const auto ids
        = commands().moveSubpaths({path.subpaths[0].id, path.subpaths[1].id}, source, target, std::nullopt);
    EXPECT_EQ(ids.size(), 2u);
    // With both of its subpaths gone the source has nothing left, so it is deleted instead of
    // staying as an empty shape.
    EXPECT_FALSE(controller().shapes()->objectWithID(source->id()));
    // The target's own two subpaths plus the two moved ones make four.
    EXPECT_EQ(pathAt(*target, Weight::black).subpaths.size(), 4u);
    EXPECT_EQ(incompatibility(*target), "");
}

TEST_F(SubpathMoveCommandsTest, MergedShapesBecomeSubpathsAtEveryWeightInTheTargetsSpace)
{
    const auto target = addPath(squarePath(1), {-1, 0}, {2, 0});
    const auto group = addGroup();
    // The offset separates the square's own coordinates from its place on the canvas: its left
    // edge is at 0 within the group, which itself is shifted by 100.
    group->setOffset({100, 0});
    const auto square
        = addShape(Rect::make(0, 0, 8, 8), 1, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    open();
    // Measured before merging, because the square and its item are gone afterwards.
    const Rect onCanvas = engine().canvasVisualBounds(*viewModel->items().item(square->id()));
    // The target is passed among the shapes on purpose. It must be skipped, so one identifier
    // comes back for two shapes given.
    const auto ids = commands().mergeShapes({square, target}, target, std::nullopt);

    ASSERT_EQ(ids.size(), 1u) << "the target itself is not merged";
    EXPECT_FALSE(controller().shapes()->objectWithID(square->id()));
    const PathGeometry merged = pathAt(*target, Weight::regular);
    ASSERT_EQ(merged.subpaths.size(), 2u);
    EXPECT_EQ(merged.subpaths[1].id, ids[0]);
    // The target is not in the group, so the merged points have to absorb the group's offset.
    // Copying the square's own coordinates would make it jump back to the left.
    EXPECT_DOUBLE_EQ(merged.subpaths[1].nodes.front().point.x, onCanvas.minX())
        << "where it was on the canvas";
    // The square was a plain rectangle, yet it must arrive as a second subpath at the outer
    // weights too, or the target's weights would no longer correspond.
    EXPECT_EQ(pathAt(*target, Weight::ultralight).subpaths.size(), 2u);
    EXPECT_EQ(pathAt(*target, Weight::black).subpaths.size(), 2u);
    EXPECT_EQ(incompatibility(*target), "");
}

} // namespace
} // namespace OrvaneAppKit
