/*
 * Checks the cut tool in its two stages: cutTarget finds what lies under a point, and cut changes
 * the model there unless cutRefusal gives a reason not to. The tests cover which target wins,
 * which cuts are refused, and how open paths, closed paths and converted rectangles come out. They
 * also require the weights of a shape to be cut together, or not at all. Refused cuts and undone
 * cuts are compared with a snapshot taken before, so a partial change would be noticed.
 */
#include "OrvaneAppKit/Commands/CutTool.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"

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
using Testing::EditCommandTest;
using Testing::modelSnapshot;

// Builds a single subpath with a new identifier for it and for every node, so outlines made by
// separate calls share none and can be told apart.
PathGeometry polyline(std::vector<Point> points, bool closed)
{
    PathSubpath subpath;
    subpath.id = platform::UUID::random();
    subpath.isClosed = closed;
    for (const Point point : points) {
        PathNode node;
        node.id = platform::UUID::random();
        node.point = point;
        subpath.nodes.push_back(node);
    }
    return PathGeometry {{subpath}};
}

class CutToolTest : public EditCommandTest {
protected:
    // A new tool is made per call, so a target has to carry everything that cutRefusal and cut
    // need from the earlier search.
    CutTool tool() { return CutTool(*viewModel); }
    std::shared_ptr<ShapeModel> addPath(const PathGeometry& path)
    {
        // The unit rectangle is just a starting value, which the callback replaces with the path.
        return addShape(
            Rect::make(0, 0, 1, 1), 0, [&](ShapeModel& s) { s.setGeometry(ShapeGeometry::path(path)); });
    }
    PathGeometry pathOf(const ShapeModel& shape, Weight weight = Weight::regular)
    {
        // The local copy keeps the geometry alive while the pointer from as() is read. A shape
        // that is not a path gives an empty result, which the tests then see as zero subpaths.
        const ShapeGeometry geometry = shape.geometry(weight);
        return geometry.as<PathGeometry>() ? *geometry.as<PathGeometry>() : PathGeometry {};
    }
};

// The point (0, 0) is exactly on a corner of the square and 2 away from the rectangle's upper edge
// at y = 2. Both stacking orders are tried, so the node must win by its kind or distance and not
// by being on top.
TEST_F(CutToolTest, AnExistingNodeBeatsASegmentOfAnotherShapeInEitherOrder)
{
    for (const bool rectangleFirst : {true, false}) {
        if (rectangleFirst)
            addShape(Rect::make(-20, 2, 40, 10));
        const auto square = addPath(polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
        if (!rectangleFirst)
            addShape(Rect::make(-20, 2, 40, 10));
        open();
        const auto target = tool().cutTarget({0, 0});
        ASSERT_TRUE(target);
        EXPECT_EQ(target->kind, CutTarget::Kind::anchor);
        EXPECT_EQ(target->item, viewModel->items().item(*square));
        // Empties the document, so that the second round holds its own two shapes and nothing from
        // the first.
        for (const auto& shape : controller().shapes()->all())
            controller().shapes()->deleteObject(shape);
    }
}

// Cutting an open path at its end would separate nothing, so it is refused. A closed path cut at a
// node stays one subpath but becomes open.
TEST_F(CutToolTest, EndpointsOfOpenPathsAreRefusedAndClosedPathsOpenAtTheNode)
{
    const auto open3 = polyline({{0, 0}, {50, 0}, {100, 0}}, false);
    const auto line = addPath(open3);
    const auto ring = addPath(polyline({{0, 100}, {50, 100}, {50, 150}}, true));
    open();
    const auto end = tool().cutTarget({100, 0});
    ASSERT_TRUE(end);
    EXPECT_EQ(tool().cutRefusal(*end), CutTool::endpointRefusal);
    const auto before = modelSnapshot(controller());
    // cut is called despite the refusal, to show that it checks for itself and does not depend on
    // the caller asking first.
    EXPECT_FALSE(tool().cut(*end));
    EXPECT_EQ(modelSnapshot(controller()), before);

    const auto corner = tool().cutTarget({50, 150});
    ASSERT_TRUE(corner);
    EXPECT_EQ(tool().cutRefusal(*corner), std::nullopt);
    asOneEvent([&] { EXPECT_TRUE(tool().cut(*corner)); });
    EXPECT_EQ(document.undo->undoActionName(), "Cut Path");
    const auto opened = pathOf(*ring);
    ASSERT_EQ(opened.subpaths.size(), 1u);
    EXPECT_FALSE(opened.subpaths[0].isClosed);
    // The nodes are reordered so that the opened path begins at the cut, although (50, 150) was
    // the last node of the ring.
    EXPECT_EQ(opened.subpaths[0].nodes.front().point, (Point {50, 150}));
    (void)line;
}

TEST_F(CutToolTest, ASegmentClickSplitsAnOpenPathAndUndoesToTheSameModel)
{
    const auto line = addPath(polyline({{0, 0}, {100, 0}}, false));
    open();
    const auto before = modelSnapshot(controller());
    // The click is 3 below the line and still hits it. The cut falls at the nearest point on the
    // line, x = 40, giving one part from 0 to 40 and another from 40 to 100.
    const auto middle = tool().cutTarget({40, 3});
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->kind, CutTarget::Kind::segment);
    asOneEvent([&] { EXPECT_TRUE(tool().cut(*middle)); });
    const auto split = pathOf(*line);
    ASSERT_EQ(split.subpaths.size(), 2u);
    EXPECT_NEAR(split.subpaths[0].nodes.back().point.x, 40, 1e-6);
    EXPECT_NEAR(split.subpaths[1].nodes.front().point.x, 40, 1e-6);
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(CutToolTest, ARectangleCornerConvertsAndOpensAsOneStep)
{
    const auto rectangle = addShape(Rect::make(0, 0, 40, 20));
    open();
    const auto before = modelSnapshot(controller());
    const auto corner = tool().cutTarget({40, 20});
    ASSERT_TRUE(corner);
    // A rectangle has no path nodes of its own yet, so its corner is reported as a separate kind,
    // and the cut has to convert the shape to a path first.
    EXPECT_EQ(corner->kind, CutTarget::Kind::primitiveNode);
    asOneEvent([&] { EXPECT_TRUE(tool().cut(*corner)); });
    EXPECT_EQ(document.undo->undoActionName(), "Cut Path");
    for (const Weight weight : OrvaneCore::allWeights) {
        const auto path = pathOf(*rectangle, weight);
        ASSERT_EQ(path.subpaths.size(), 1u);
        EXPECT_FALSE(path.subpaths[0].isClosed);
    }
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(CutToolTest, EveryWeightIsCutAtTheSamePlaceAndMismatchedWeightsAreRefused)
{
    const auto shape = addPath(polyline({{0, 0}, {50, 0}, {100, 0}}, false));
    // The link is removed before the black outline is set, so that the two weights can hold
    // different geometry.
    shape->setLinkGeometryAcrossWeights(false);
    shape->setGeometry(ShapeGeometry::path(polyline({{0, 10}, {60, 10}, {120, 10}}, false)), Weight::black);
    // A polygon with more sides at black has an outline of another structure there.
    const auto other = addShape(Rect::make(0, 0, 1, 1), 0, [](ShapeModel& s) {
        s.setGeometry(ShapeGeometry::regularPolygon({50, 250}, {50, 50}, 5, 0));
        s.setLinkGeometryAcrossWeights(false);
        s.setGeometry(ShapeGeometry::regularPolygon({50, 250}, {50, 50}, 7, 0), Weight::black);
    });
    open();

    const auto middle = tool().cutTarget({50, 0});
    ASSERT_TRUE(middle);
    ASSERT_TRUE(tool().cut(*middle));
    EXPECT_EQ(pathOf(*shape).subpaths.size(), 2u);
    const auto black = pathOf(*shape, Weight::black);
    ASSERT_EQ(black.subpaths.size(), 2u) << "the black weight keeps its own outline, cut too";
    // The cut is carried over by node and not by coordinates: the middle node is at (50, 0) in
    // regular and at (60, 10) in black.
    EXPECT_EQ(black.subpaths[0].nodes.back().point, (Point {60, 10}));

    // The topmost point of the polygon's circle, 250 - 50 = 200.
    const auto mismatched = tool().cutTarget({50, 200});
    ASSERT_TRUE(mismatched);
    ASSERT_EQ(mismatched->item, viewModel->items().item(*other));
    EXPECT_EQ(tool().cutRefusal(*mismatched), CutTool::weightsRefusal);
    const auto before = modelSnapshot(controller());
    EXPECT_FALSE(tool().cut(*mismatched));
    EXPECT_EQ(modelSnapshot(controller()), before) << "nothing is converted when the cut fails";
}

TEST_F(CutToolTest, LockedHiddenAndTextShapesAreNeverTargets)
{
    OrvaneCore::TextGeometry text;
    text.string = "Hi";
    text.fontSize = 40;
    text.baseline = {0, 40};
    addShape(Rect::make(0, 0, 1, 1), 0, [&](ShapeModel& s) { s.setGeometry(ShapeGeometry::text(text)); });
    addPath(polyline({{0, 100}, {50, 100}, {50, 150}}, true));
    open();
    EXPECT_FALSE(tool().cutTarget({5, 30})) << "text";
    // Proves that the point hits something while the layer is unlocked and visible, so the misses
    // below are due to the layer's state.
    ASSERT_TRUE(tool().cutTarget({50, 100}));
    layer->setLocked(true);
    EXPECT_FALSE(tool().cutTarget({50, 100}));
    // Unlocked again before hiding, so that each state is tested by itself.
    layer->setLocked(false);
    layer->setVisible(false);
    EXPECT_FALSE(tool().cutTarget({50, 100}));
}

} // namespace
} // namespace OrvaneAppKit
