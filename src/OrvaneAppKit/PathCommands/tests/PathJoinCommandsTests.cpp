/*
 * Checks how open paths are joined, closed and merged across the weights. The tests build subpaths
 * from bare points, add them as shapes, call open() and run the command on selected end nodes or
 * whole shapes. Node counts tell the outcomes apart: ends that meet weld and lose a node, ends
 * that lie apart keep both and gain a segment. Where two shapes merge, the one with the higher
 * zOrder survives and the other is deleted; a merge that fails leaves the model as it was.
 */
#include "OrvaneAppKit/PathCommands/PathJoinCommands.h"
#include "OrvaneAppKit/PathCommands/tests/PathCommandTestSupport.h"

namespace OrvaneAppKit {
namespace {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::Point;
using platform::Rect;
using Testing::incompatibility;
using Testing::modelSnapshot;
using Testing::pathAt;

// Each node gets a fresh identifier. addPath carries these over to the other weights, so nodes can
// be selected by the identifiers in the path given to it.
PathSubpath polyline(const std::vector<Point>& points, bool closed = false)
{
    PathSubpath subpath;
    subpath.id = platform::UUID::random();
    subpath.isClosed = closed;
    for (const auto& point : points) {
        PathNode node;
        node.id = platform::UUID::random();
        node.point = point;
        subpath.nodes.push_back(node);
    }
    return subpath;
}

class PathJoinCommandsTest : public Testing::PathCommandTest {
protected:
    PathJoinCommands commands() { return PathJoinCommands(*viewModel); }
};

TEST_F(PathJoinCommandsTest, TwoEndNodesWeldWhenTheyCoincideAndJoinBySegmentOtherwise)
{
    // Starting 0.0004 from the end at 50, the second subpath welds: 2 + 2 - 1 = 3 nodes. Starting
    // at 60 it is joined by a segment and all 4 stay. The weight offsets move the whole path, so
    // the gap is the same at each weight.
    const struct {
        Point secondStart;
        std::size_t nodes;
    } cases[] = {{{50.0004, 0}, 3}, {{60, 0}, 4}};
    for (const auto& each : cases) {
        PathGeometry path;
        path.subpaths = {polyline({{0, 0}, {50, 0}}), polyline({each.secondStart, {100, 20}})};
        const auto shape = addPath(path, {0, -2}, {0, 3});
        open();
        editPath(shape);
        selectElements(*shape, {path.subpaths[0].nodes[1].id, path.subpaths[1].nodes[0].id});
        ASSERT_TRUE(commands().canJoinSelection());
        asOneEvent([&] { commands().joinSelection(); });
        EXPECT_EQ(document.undo->undoActionName(), "Join Paths");
        for (const Weight weight : OrvaneCore::allWeights) {
            ASSERT_EQ(pathAt(*shape, weight).subpaths.size(), 1u) << int(weight);
            EXPECT_EQ(pathAt(*shape, weight).subpaths[0].nodes.size(), each.nodes) << int(weight);
        }
        EXPECT_EQ(incompatibility(*shape), "");
        // The fixture serves both cases, so the shape and the view model go before the next one is
        // added and opened.
        controller().shapes()->deleteObject(shape);
        viewModel.reset();
    }
}

TEST_F(PathJoinCommandsTest, CloseUsesASegmentForTwoNodesAndWeldsThreeWhoseEndsMeet)
{
    PathGeometry path;
    // In both subpaths the ends nearly touch, 0.0001 and 0.0002 apart. Welding the first would
    // leave a single node, so it must keep its two; the second goes from three nodes to two.
    path.subpaths = {polyline({{0, 0}, {0, 0.0001}}), polyline({{10, 0}, {20, 10}, {10, 0.0002}})};
    const auto shape = addPath(path);
    open();
    select({shape->id()});
    ASSERT_TRUE(commands().canCloseSelectedPaths());
    asOneEvent([&] { commands().closeSelectedPaths(); });
    EXPECT_EQ(document.undo->undoActionName(), "Close Path");
    for (const Weight weight : OrvaneCore::allWeights) {
        const PathGeometry closed = pathAt(*shape, weight);
        ASSERT_EQ(closed.subpaths.size(), 2u);
        EXPECT_TRUE(closed.subpaths[0].isClosed);
        EXPECT_EQ(closed.subpaths[0].nodes.size(), 2u) << "two nodes are never welded";
        EXPECT_TRUE(closed.subpaths[1].isClosed);
        EXPECT_EQ(closed.subpaths[1].nodes.size(), 2u) << "three nodes whose ends meet weld";
    }
    EXPECT_EQ(incompatibility(*shape), "");
}

TEST_F(PathJoinCommandsTest, MergingKeepsTheUpperShapeAndUnlinkedGeometryUnlinksIt)
{
    PathGeometry lowerPath;
    lowerPath.subpaths = {polyline({{0, 0}, {40, 0}})};
    PathGeometry upperPath;
    upperPath.subpaths = {polyline({{80, 0}, {120, 0}})};
    const auto lower = addPath(lowerPath, {0, 1}, {0, 2}, 1);
    const auto upper = addPath(upperPath, {0, 1}, {0, 2}, 2);
    // Only the lower shape's flag is cleared by hand, and that is the shape which disappears; the
    // survivor has to end up unlinked too.
    lower->setLinkGeometryAcrossWeightsFlag(false);
    open();
    const auto before = modelSnapshot(controller());
    select({lower->id(), upper->id()});
    ASSERT_TRUE(commands().canJoinSelection());
    asOneEvent([&] { commands().joinSelection(); });

    EXPECT_EQ(document.undo->undoActionName(), "Join Paths");
    EXPECT_FALSE(controller().shapes()->objectWithID(lower->id()));
    EXPECT_FALSE(upper->linkGeometryAcrossWeights());
    for (const Weight weight : OrvaneCore::allWeights) {
        ASSERT_EQ(pathAt(*upper, weight).subpaths.size(), 1u);
        EXPECT_EQ(pathAt(*upper, weight).subpaths[0].nodes.size(), 4u);
    }
    EXPECT_EQ(incompatibility(*upper), "");
    EXPECT_EQ(engine().selection().selectedItems(),
        KQCanvasCore::LayoutItems {viewModel->items().item(upper->id())});
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(PathJoinCommandsTest, EachWeightMergesThroughItsOwnGroupPlacement)
{
    const auto group = addGroup();
    group->setOffset({0, 0});
    group->setScale({1, 1});
    group->setLinkGeometryAcrossWeights(false);
    // Black alone shifts the group by 10 along y. The lower shape inside it has the same points at
    // all weights, so a difference after the merge can come only from the group.
    group->setOffsetOnly({0, 10}, Weight::black);
    PathGeometry lowerPath;
    lowerPath.subpaths = {polyline({{0, 0}, {40, 0}})};
    PathGeometry upperPath;
    upperPath.subpaths = {polyline({{60, 0}, {100, 0}})};
    const auto lower = addPath(lowerPath, {0, 0}, {0, 0}, 1);
    lower->setParentGroupID(group->id());
    const auto upper = addPath(upperPath, {0, 0}, {0, 0}, 2);
    open();
    select({lower->id(), upper->id()});
    asOneEvent([&] { commands().joinSelection(); });
    ASSERT_FALSE(controller().shapes()->objectWithID(lower->id()));
    for (const auto& [weight, y] : {std::pair {Weight::regular, 0.0}, std::pair {Weight::black, 10.0}}) {
        const auto nodes = pathAt(*upper, weight).subpaths.at(0).nodes;
        ASSERT_EQ(nodes.size(), 4u);
        // Holds the greatest y. The upper shape lies at 0, so 10 at Black must come from the
        // absorbed nodes.
        double lowest = 0;
        for (const auto& node : nodes)
            lowest = std::max(lowest, node.point.y);
        EXPECT_DOUBLE_EQ(lowest, y) << "the absorbed ends where its group put it, " << int(weight);
    }
    EXPECT_EQ(incompatibility(*upper), "");
}

TEST_F(PathJoinCommandsTest, ALineJoinsAnOpenPathAfterBecomingOneAndOtherwiseNothingChanges)
{
    PathGeometry open_;
    open_.subpaths = {polyline({{0, 0}, {40, 0}})};
    const auto path = addPath(open_, {0, 1}, {0, 2}, 1);
    // The line has the higher zOrder, so it is the shape that survives, turned into a path under
    // its own identifier.
    const auto line = addShape(Rect::make(0, 0, 1, 1), 2, [](ShapeModel& s) {
        s.setGeometry(ShapeGeometry::line({60, 0}, {90, 10}));
    });
    open();
    select({path->id(), line->id()});
    ASSERT_TRUE(commands().canJoinSelection());
    EXPECT_EQ(line->geometry().kind(), ShapeGeometry::Kind::line) << "asking changes nothing";
    asOneEvent([&] { commands().joinSelection(); });
    EXPECT_EQ(document.undo->undoActionName(), "Join Paths");
    EXPECT_FALSE(controller().shapes()->objectWithID(path->id()));
    // pathAt gives an empty path for other kinds, so at(0) throws if the line was not converted.
    EXPECT_EQ(pathAt(*line, Weight::black).subpaths.at(0).nodes.size(), 4u);
    EXPECT_EQ(incompatibility(*line), "");
}

TEST_F(PathJoinCommandsTest, AMergeThatFailsAtOneWeightLeavesTheLinesAsTheyWere)
{
    const auto first = addShape(Rect::make(0, 0, 1, 1), 1, [](ShapeModel& s) {
        s.setGeometry(ShapeGeometry::line({0, 0}, {40, 0}));
    });
    // Sheared flat at Black, the upper line cannot take the other in there.
    const auto second = addShape(Rect::make(0, 0, 1, 1), 2, [&](ShapeModel& s) {
        s.setGeometry(ShapeGeometry::line({60, 0}, {90, 10}));
    });
    second->setLinkGeometryAcrossWeights(false);
    // Only Black is changed, so the merge has to be refused for all weights because of one.
    second->setTransform(OrvaneCore::ObjectTransform {0, 1, 1, std::nullopt}, Weight::black);
    open();
    document.undo->removeAllActions();
    const auto before = modelSnapshot(controller());
    select({first->id(), second->id()});
    asOneEvent([&] { commands().joinSelection(); });
    EXPECT_EQ(document.undo->undoActionName(), "");
    // Joining lines needs them as paths first, so the kinds show that no conversion is left
    // behind.
    EXPECT_EQ(first->geometry().kind(), ShapeGeometry::Kind::line);
    EXPECT_EQ(second->geometry().kind(), ShapeGeometry::Kind::line);
    EXPECT_TRUE(controller().shapes()->objectWithID(first->id()));
    EXPECT_TRUE(modelSnapshot(controller()) == before);
    EXPECT_FALSE(document.undo->canUndo());
}

} // namespace
} // namespace OrvaneAppKit
