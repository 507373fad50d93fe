/*
 * Exercises node alignment, node distribution, boolean operations and path combining against a
 * live view model, then reads the results back from the shape model. The tests share one sequence:
 * shapes are added, the document is opened, something is selected, and the command runs inside one
 * event so that it leaves a single named undo step. The command object is built anew for each call
 * from the current view model. After most edits the shape is also checked for incompatibility
 * between its weights, since an edit that breaks the match would spoil the shape even if Regular
 * looks right.
 */
#include "OrvaneAppKit/PathCommands/PathOperationCommands.h"
#include "OrvaneAppKit/PathCommands/tests/PathCommandTestSupport.h"

namespace OrvaneAppKit {
namespace {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;
using platform::Point;
using platform::Rect;
using Testing::incompatibility;
using Testing::pathAt;

// The x values 0, 10, 40, 90 are unevenly spaced and the y values 0, 30, 5, 20 all differ, so
// aligning or distributing nodes moves something that a test can see. Fresh identifiers let the
// tests select nodes through the copy they keep.
PathGeometry zigzag()
{
    PathGeometry path;
    PathSubpath subpath;
    subpath.id = platform::UUID::random();
    for (const Point point : {Point {0, 0}, Point {10, 30}, Point {40, 5}, Point {90, 20}}) {
        PathNode node;
        node.id = platform::UUID::random();
        node.point = point;
        subpath.nodes.push_back(node);
    }
    path.subpaths.push_back(subpath);
    return path;
}

class PathOperationCommandsTest : public Testing::PathCommandTest {
protected:
    // Dereferences the view model, so it may be called only between opening the document and
    // resetting the view model.
    PathOperationCommands commands() { return PathOperationCommands(*viewModel); }
    std::shared_ptr<OrvaneCore::ShapeModel> shape;
    // The geometry as it was handed to the shape. Tests take node identifiers from it for
    // selection; its points go stale once a command has run.
    PathGeometry path;

    void editZigzag()
    {
        path = zigzag();
        shape = addPath(path, {0, -2}, {0, 2});
        // Lies at x 200, clear of the zigzag's range of 0 to 90, so the document holds another
        // item while nodes are being edited.
        addShape(Rect::make(200, 0, 10, 10), 1);
        open();
        editPath(shape);
    }
    std::vector<Point> regularPoints() const
    {
        std::vector<Point> points;
        // This local hides the fixture's member of the same name, so the points come from the
        // model as it is now and not from the starting geometry.
        const auto path = pathAt(*shape, Weight::regular);
        for (const auto& node : path.subpaths[0].nodes)
            points.push_back(node.point);
        return points;
    }
};

TEST_F(PathOperationCommandsTest, InNodeEditingOneNodeCannotBeAlignedAndTwoAlignLeavingItemsAlone)
{
    editZigzag();
    selectElements(*shape, {path.subpaths[0].nodes[1].id});
    EXPECT_FALSE(commands().canAlign());
    const auto points = regularPoints();
    // Called although the command reports itself unavailable: with a single node it must leave the
    // points as they were, not rely on callers asking first.
    commands().align(KQCanvasCore::AlignEdge::top);
    EXPECT_EQ(regularPoints(), points);

    // These two nodes start at y 30 and y 5, so they can share a y afterwards only if the command
    // moved at least one of them.
    selectElements(*shape, {path.subpaths[0].nodes[1].id, path.subpaths[0].nodes[2].id});
    ASSERT_TRUE(commands().canAlign());
    asOneEvent([&] { commands().align(KQCanvasCore::AlignEdge::top); });
    EXPECT_EQ(document.undo->undoActionName(), "Align");
    const auto aligned = regularPoints();
    EXPECT_DOUBLE_EQ(aligned[1].y, aligned[2].y);
    // Nodes 0 and 3 were not selected and must keep their exact positions.
    EXPECT_EQ(aligned[0], points[0]);
    EXPECT_EQ(aligned[3], points[3]);
    EXPECT_EQ(incompatibility(*shape), "");
}

TEST_F(PathOperationCommandsTest, DistributingNodesIgnoresTheSpacing)
{
    std::vector<std::vector<Point>> results;
    for (const auto spacing :
        {KQCanvasCore::DistributeSpacing::objects, KQCanvasCore::DistributeSpacing::gaps}) {
        editZigzag();
        // Selects the nodes at x 0, 40 and 90 and skips node 1. The outer two stay fixed, so the
        // middle one belongs at (0 + 90) / 2 = 45, which is index 2 of the points read back.
        selectElements(*shape,
            {path.subpaths[0].nodes[0].id, path.subpaths[0].nodes[2].id, path.subpaths[0].nodes[3].id});
        ASSERT_TRUE(commands().canDistribute());
        asOneEvent([&] { commands().distribute(KQCanvasCore::DistributeAxis::horizontal, spacing); });
        EXPECT_EQ(document.undo->undoActionName(), "Distribute");
        results.push_back(regularPoints());
        EXPECT_DOUBLE_EQ(results.back()[2].x, 45);
        // Dropped so that the next pass opens a new view model. The fixture's shape and path are
        // replaced by the next set-up as well, so both spacings start from the same zigzag.
        viewModel.reset();
    }
    // Nodes have no width, so spacing by objects and spacing by gaps must give identical points.
    EXPECT_EQ(results[0], results[1]);
}

TEST_F(PathOperationCommandsTest, BooleanKindsNameTheirUndoSteps)
{
    const struct {
        PathOperationCommands::BooleanKind kind;
        const char* name;
    } cases[] = {{PathOperationCommands::BooleanKind::unite, "Unite"},
        {PathOperationCommands::BooleanKind::minusFront, "Minus Front"},
        {PathOperationCommands::BooleanKind::intersect, "Intersect"},
        {PathOperationCommands::BooleanKind::exclude, "Exclude"}};
    for (const auto& each : cases) {
        // The squares cover 0 to 20 and 10 to 30 on both axes and overlap in a square 10 wide. The
        // second has the higher z-order, which makes it the front one.
        const auto a = addShape(Rect::make(0, 0, 20, 20), 0);
        const auto b = addShape(Rect::make(10, 10, 20, 20), 1);
        open();
        select({a->id(), b->id()});
        ASSERT_TRUE(commands().canApplyBoolean());
        asOneEvent([&] { commands().applyBoolean(each.kind); });
        EXPECT_EQ(document.undo->undoActionName(), each.name);
        const auto shapes = controller().shapes()->all();
        // An assertion and not an expectation, because the lines below index the first shape.
        ASSERT_EQ(shapes.size(), 1u) << each.name;
        EXPECT_EQ(incompatibility(*shapes[0]), "") << each.name;
        const Rect bounds = shapes[0]->geometry().bounds();
        // The overlap runs from 10 to 20, hence a width of 10.
        if (each.kind == PathOperationCommands::BooleanKind::intersect) {
            EXPECT_DOUBLE_EQ(bounds.width(), 10);
        }
        // Taking the front square away leaves an L shape that still reaches from 0 to 20 along its
        // upper edge, hence a width of 20.
        if (each.kind == PathOperationCommands::BooleanKind::minusFront) {
            EXPECT_DOUBLE_EQ(bounds.width(), 20);
        }
        // Removes the result so that the next kind starts without shapes; otherwise the count of
        // one would fail on the second pass.
        controller().shapes()->deleteObject(shapes[0]);
        viewModel.reset();
    }
}

TEST_F(PathOperationCommandsTest, CombineMakesOneCompoundPathAsOneStep)
{
    const auto a = addShape(Rect::make(0, 0, 20, 20), 0);
    const auto b = addShape(Rect::make(40, 0, 20, 20), 1);
    open();
    select({a->id(), b->id()});
    ASSERT_TRUE(commands().canCombinePaths());
    asOneEvent([&] { commands().combineSelectedPaths(); });
    EXPECT_EQ(document.undo->undoActionName(), "Combine Paths");
    const auto shapes = controller().shapes()->all();
    ASSERT_EQ(shapes.size(), 1u);
    // Two separate squares must remain two subpaths of the one shape. Black is read here, which
    // shows that the combination was not made at Regular alone.
    EXPECT_EQ(pathAt(*shapes[0], Weight::black).subpaths.size(), 2u);
    EXPECT_EQ(incompatibility(*shapes[0]), "");
}

} // namespace
} // namespace OrvaneAppKit
