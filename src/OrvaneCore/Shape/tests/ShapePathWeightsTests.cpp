// Node edits at one weight carried to the others: pure moves, structural edits, the live display,
// subpath transforms, one-weight path edits and the node resets.

#include "ShapeTestSupport.h"

#include "OrvaneCore/Shape/ShapeModelPathWeights.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace OrvaneCore::ShapeTesting {
namespace {

using platform::Point;

// Copies keep the ids of the subpath and its nodes. The tests rely on this to find the same node
// at another weight and to name the subpath to be transformed.
const PathSubpath square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});

// Leaves one path at Regular, no overrides and an empty undo history.
std::shared_ptr<ShapeModel> pathShape(TestController& controller, const PathSubpath& subpath = square)
{
    auto shape = makeShape(controller);
    shape->setGeometry(pathOf({subpath}));
    controller.undo().removeAllActions();
    return shape;
}

// The square at Regular, the same nodes moved by (100, 0) at black, ultralight without override
// unless asked for (then moved by (0, 50)); the link flag set without seeding.
std::shared_ptr<ShapeModel> mastersShape(
    TestController& controller, const PathSubpath& subpath, bool linked, bool withUltralight = false)
{
    // Regular holds the subpath itself. Unless ultralight is asked for it has no value of its own
    // and shows Regular, which lets a test see whether an edit creates an override there.
    auto shape = pathShape(controller, subpath);
    PerWeightShapeValues values;
    values.black = overrideOf(pathOf({offset(subpath, 100, 0)}));
    if (withUltralight)
        values.ultralight = overrideOf(pathOf({offset(subpath, 0, 50)}));
    shape->setWeightValues(values);
    shape->setLinkGeometryAcrossWeightsFlag(linked);
    controller.undo().removeAllActions();
    return shape;
}

// Works on a copy, so the shape stays as it was until the result is passed to applyPathEdit. The
// geometry must be a path whose first subpath has a node at this index. Handles move along with
// the point, because the whole node is transformed.
ShapeGeometry movingNode(const ShapeGeometry& geometry, std::size_t index, Point by)
{
    ShapeGeometry moved = geometry;
    auto& node = moved.as<PathGeometry>()->subpaths[0].nodes[index];
    node = node.applying(platform::AffineTransform::translation(by.x, by.y));
    return moved;
}

// Reads through geometry(weight), so a weight without an override yields Regular's point.
Point pointAt(const ShapeModel& shape, Weight weight, std::size_t sub, std::size_t index)
{
    return pathIn(shape.geometry(weight)).subpaths[sub].nodes[index].point;
}

TEST(ShapePathWeights, PureMoveTable)
{
    // Where node 0 ends in each weight after dragging it by (5, 0) at the current weight.
    struct Case {
        // The link flag and the edited weight are the inputs; the rest is expected. Black's node 0
        // starts at (100, 0), so 105 means that the move reached black and 100 that it did not.
        bool linked;
        Weight current;
        Point ultralight, regular, black;
        bool ultralightOverride;
    };
    // In the linked rows the displacement is added to each weight's own position and the position
    // is not copied: black gets 100 + 5. Ultralight needs no override there, even when it is the
    // edited weight, since it shows Regular and Regular moves as well.
    const Case cases[] = {
        {true, Weight::regular, {5, 0}, {5, 0}, {105, 0}, false},
        {true, Weight::ultralight, {5, 0}, {5, 0}, {105, 0}, false},
        {true, Weight::black, {5, 0}, {5, 0}, {105, 0}, false},
        // Unlinked: only the current weight (ultralight without override follows Regular).
        {false, Weight::regular, {5, 0}, {5, 0}, {100, 0}, false},
        {false, Weight::ultralight, {5, 0}, {0, 0}, {100, 0}, true},
        {false, Weight::black, {0, 0}, {0, 0}, {105, 0}, false},
    };
    auto controller = makeController();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.linked ? "linked " : "unlinked ") + std::string(rawValue(c.current)));
        auto shape = mastersShape(*controller, square, c.linked);
        // Starts from what the edited weight shows, as an editor would: at black the node goes
        // from (100, 0) to (105, 0).
        const ShapeGeometry live = movingNode(shape->geometry(c.current), 0, {5, 0});
        applyPathEdit(*shape, live, c.current);
        EXPECT_EQ(pointAt(*shape, Weight::ultralight, 0, 0), c.ultralight);
        EXPECT_EQ(pointAt(*shape, Weight::regular, 0, 0), c.regular);
        EXPECT_EQ(pointAt(*shape, Weight::black, 0, 0), c.black);
        // The edited weight has to show exactly the live geometry, whichever way the other weights
        // are updated.
        EXPECT_EQ(shape->geometry(c.current), live);
        EXPECT_EQ(shape->weightValues().ultralight.has_value(), c.ultralightOverride);
        // The other nodes stay where each weight had them.
        EXPECT_EQ(pointAt(*shape, Weight::black, 0, 1), (Point {110, 0}));
    }
}

TEST(ShapePathWeights, StructuralEditTable)
{
    // A node appended 3, 3 from the last node while node 0 moves by (5, 0), at the current weight;
    // where node 0 ends in each weight. Displacements reach the other weights only while linked.
    struct Case {
        // The same inputs and expectations as in the pure move table, so that the two tables can
        // be compared row by row.
        bool linked;
        Weight current;
        Point ultralight, regular, black;
        bool ultralightOverride;
    };
    // Node 0 ends where the pure move table puts it. The appended node, however, has to reach
    // every weight even when unlinked, because the weights must keep a common structure.
    const Case cases[] = {
        {true, Weight::regular, {5, 0}, {5, 0}, {105, 0}, false},
        {false, Weight::regular, {5, 0}, {5, 0}, {100, 0}, false},
        // Carried onto Regular, the edit already gives ultralight exactly the live path.
        {true, Weight::ultralight, {5, 0}, {5, 0}, {105, 0}, false},
        {false, Weight::ultralight, {5, 0}, {0, 0}, {100, 0}, true},
        {true, Weight::black, {5, 0}, {5, 0}, {105, 0}, false},
        {false, Weight::black, {0, 0}, {0, 0}, {105, 0}, false},
    };
    auto controller = makeController();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.linked ? "linked " : "unlinked ") + std::string(rawValue(c.current)));
        auto shape = mastersShape(*controller, square, c.linked);
        ShapeGeometry live = movingNode(shape->geometry(c.current), 0, {5, 0});
        auto& nodes = live.as<PathGeometry>()->subpaths[0].nodes;
        // Placed relative to node 3 of the edited weight: (0, 10) gives (3, 13) at Regular, and
        // (100, 10) gives (103, 13) at black.
        nodes.push_back(node(nodes[3].point.x + 3, nodes[3].point.y + 3));
        applyPathEdit(*shape, live, c.current);

        EXPECT_EQ(shape->geometry(c.current), live);
        EXPECT_EQ(pointAt(*shape, Weight::ultralight, 0, 0), c.ultralight);
        EXPECT_EQ(pointAt(*shape, Weight::regular, 0, 0), c.regular);
        EXPECT_EQ(pointAt(*shape, Weight::black, 0, 0), c.black);
        EXPECT_EQ(shape->weightValues().ultralight.has_value(), c.ultralightOverride);
        // Compares the distance to node 3 and not a position, which shows that each weight placed
        // the new node from its own node 3.
        for (Weight weight : allWeights)
            EXPECT_EQ(pointAt(*shape, weight, 0, 4) - pointAt(*shape, weight, 0, 3), (Point {3, 3}));
        EXPECT_TRUE(shape->topologyIsShared());
    }
}

TEST(ShapePathWeights, MovedHandlesTravelAndAbsentHandlesStayAbsent)
{
    PathSubpath withHandle = square;
    // Node 1 is at (10, 0) and gets an outgoing handle but no incoming one, so one test covers
    // both a moved and an absent handle.
    withHandle.nodes[1].controlOut = Point {12, 2};
    auto controller = makeController();
    auto shape = mastersShape(*controller, withHandle, true);

    ShapeGeometry live = shape->geometry();
    auto& node = live.as<PathGeometry>()->subpaths[0].nodes[1];
    // Point and handle are changed separately and by different amounts, so a handle that merely
    // followed its point would be noticed. At black the point goes from (110, 0) to (112, 0) and
    // the handle from (112, 2) to (115, 3).
    node.point = node.point + Point {2, 0};
    node.controlOut = *node.controlOut + Point {3, 1};
    applyPathEdit(*shape, live, Weight::regular);

    const PathNode black = pathIn(shape->geometry(Weight::black)).subpaths[0].nodes[1];
    EXPECT_EQ(black.point, (Point {112, 0}));
    EXPECT_EQ(black.controlOut, (Point {115, 3}));
    EXPECT_FALSE(black.controlIn.has_value());
}

TEST(ShapePathWeights, CornerRadiusChangeIsStructural)
{
    auto controller = makeController();
    for (bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "linked" : "unlinked");
        auto shape = mastersShape(*controller, square, linked, true);
        // A copy of the overrides: the change to black takes effect once setWeightValues stores
        // it.
        PerWeightShapeValues values = shape->weightValues();
        values.black->geometry.as<PathGeometry>()->subpaths[0].nodes[2].cornerRadius = 1;
        shape->setWeightValues(values);

        ShapeGeometry live = shape->geometry();
        // Black starts with a radius of 1 and the edit sets 4, so the result tells whether black
        // took the new radius or kept its own. No point moves, so the radius is all that can make
        // this edit differ from the stored path.
        live.as<PathGeometry>()->subpaths[0].nodes[2].cornerRadius = 4;
        applyPathEdit(*shape, live, Weight::regular);
        EXPECT_EQ(shape->geometry(), live);
        const PathNode black = pathIn(shape->geometry(Weight::black)).subpaths[0].nodes[2];
        EXPECT_EQ(black.point, (Point {110, 10}));
        // Linked weights take over the radius itself, not the difference; unlinked ones keep
        // theirs.
        EXPECT_EQ(black.cornerRadius, linked ? 4 : 1);
    }
}

TEST(ShapePathWeights, InsertedNodesKeepTheirOffsetFromANeighbour)
{
    const PathSubpath five = polygon({{0, 0}, {10, 0}, {20, 0}, {20, 10}, {0, 10}});
    auto controller = makeController();
    auto shape = mastersShape(*controller, five, true, true);

    ShapeGeometry live = shape->geometry();
    auto& livePath = *live.as<PathGeometry>();
    // Kept in a variable so that its id can be looked up at black later.
    auto inserted = node(13, 1);
    // Goes between (10, 0) and (20, 0), so there is an old node on either side that could serve as
    // the anchor.
    livePath.subpaths[0].nodes.insert(livePath.subpaths[0].nodes.begin() + 2, inserted);
    // A subpath none of whose nodes any other weight has.
    livePath.subpaths.push_back(polygon({{50, 50}, {60, 50}, {60, 60}}));
    applyPathEdit(*shape, live, Weight::regular);

    // The preceding neighbour (10, 0) is the anchor: the new node sits at (+3, +1) from it.
    EXPECT_EQ(pointAt(*shape, Weight::black, 0, 2), (Point {113, 1}));
    // Ultralight has its own anchor at (10, 50), and adding (3, 1) gives (13, 51).
    EXPECT_EQ(pointAt(*shape, Weight::ultralight, 0, 2), (Point {13, 51}));
    // The node that was at index 2 moves up to index 3 and keeps black's own position.
    EXPECT_EQ(pointAt(*shape, Weight::black, 0, 3), (Point {120, 0}));
    // With no old node to measure from, the new subpath arrives at the live coordinates, without
    // black's offset of 100.
    EXPECT_EQ(pointAt(*shape, Weight::black, 1, 0), (Point {50, 50}));
    // The new node has the same id at each weight, so later edits can match it again.
    EXPECT_EQ(pathIn(shape->geometry(Weight::black)).subpaths[0].nodes[2].id, inserted.id);
    EXPECT_TRUE(shape->topologyIsShared());
}

TEST(ShapePathWeights, DeletionReachesEveryWeightThatKeepsItsPositions)
{
    auto controller = makeController();
    // Unlinked and with both overrides, so each weight has a path of its own from which the node
    // must disappear.
    auto shape = mastersShape(*controller, square, false, true);
    ShapeGeometry live = shape->geometry(Weight::ultralight);
    auto& nodes = live.as<PathGeometry>()->subpaths[0].nodes;
    // Removes (10, 50), which is (10, 0) at Regular and (110, 0) at black.
    nodes.erase(nodes.begin() + 1);
    applyPathEdit(*shape, live, Weight::ultralight);

    EXPECT_EQ(shape->geometry(Weight::ultralight), live);
    ASSERT_EQ(pathIn(shape->geometry()).subpaths[0].nodes.size(), 3u);
    ASSERT_EQ(pathIn(shape->geometry(Weight::black)).subpaths[0].nodes.size(), 3u);
    // Index 1 now holds the former node 2. Regular and black lose the deleted node but do not take
    // over ultralight's coordinates.
    EXPECT_EQ(pointAt(*shape, Weight::regular, 0, 1), (Point {10, 10}));
    EXPECT_EQ(pointAt(*shape, Weight::black, 0, 1), (Point {110, 10}));
}

TEST(ShapePathWeights, StructuralEditWithoutOverridesCollapsesToTheLiveGeometry)
{
    auto controller = makeController();
    for (Weight current : allWeights) {
        SCOPED_TRACE(std::string(rawValue(current)));
        // A new shape for each weight, since the edit changes it.
        auto shape = pathShape(*controller);
        ShapeGeometry live = shape->geometry();
        live.as<PathGeometry>()->subpaths[0].nodes.push_back(node(5, 20));
        // Carried onto Regular, the edit gives exactly the live path, so even an edit made at
        // ultralight or black needs no override.
        applyPathEdit(*shape, live, current);
        EXPECT_EQ(shape->geometry(), live);
        EXPECT_FALSE(shape->hasPerWeightGeometry());
    }

    // Not a path any more: the live geometry replaces every weight.
    auto shape = mastersShape(*controller, square, true);
    const auto ellipse = ShapeGeometry::ellipse(platform::Rect::make(0, 0, 4, 4));
    applyPathEdit(*shape, ellipse, Weight::black);
    EXPECT_EQ(shape->geometry(Weight::black), ellipse);
    EXPECT_FALSE(shape->hasPerWeightGeometry());
}

TEST(ShapePathWeights, LiveDisplayFollowsTheCommitRules)
{
    auto controller = makeController();
    auto unlinked = mastersShape(*controller, square, false);
    // Used with the linked shape below as well. Both shapes are built from the same square, so the
    // node ids in this path match either of them.
    const ShapeGeometry drag = movingNode(unlinked->geometry(), 0, {5, 0});
    // Unlinked, a drag at Regular must not show at black, just as committing it would not move
    // black.
    EXPECT_EQ(displayedPathGeometry(*unlinked, Weight::black, drag, Weight::regular),
        unlinked->geometry(Weight::black));

    auto linked = mastersShape(*controller, square, true);
    // Taken as text from both stored parts, so that the last check can prove that computing a
    // display changes nothing in the shape.
    const std::string before = linked->weightValuesJSON().text() + linked->geometryJSON().text();
    const ShapeGeometry shown = displayedPathGeometry(*linked, Weight::black, drag, Weight::regular);
    EXPECT_EQ(pathIn(shown).subpaths[0].nodes[0].point, (Point {105, 0}));

    ShapeGeometry inserted = linked->geometry();
    // The last node is at (0, 10), so the new one sits at (+5, +2) from it. Black's last node is
    // at (100, 10), which gives (105, 12).
    inserted.as<PathGeometry>()->subpaths[0].nodes.push_back(node(5, 12));
    const ShapeGeometry carried = displayedPathGeometry(*linked, Weight::black, inserted, Weight::regular);
    ASSERT_EQ(pathIn(carried).subpaths[0].nodes.size(), 5u);
    EXPECT_EQ(pathIn(carried).subpaths[0].nodes[4].point, (Point {105, 12}));
    EXPECT_EQ(linked->weightValuesJSON().text() + linked->geometryJSON().text(), before);
}

TEST(ShapePathWeights, TransformSubpathsByLinkState)
{
    // Maps x to -x and leaves y alone. A mirror turns the winding round, which is what makes this
    // transform a harder case than a move.
    const auto mirror = platform::AffineTransform {-1, 0, 0, 1, 0, 0};
    // These are ids of subpaths, not of nodes.
    const KQCanvasPaths::NodeIDSet ids {square.id};
    auto controller = makeController();

    auto linked = mastersShape(*controller, square, true);
    // Called at black, but the linked shape mirrors Regular too, each weight from its own
    // positions: node 1 goes from 10 to -10 and from 110 to -110.
    transformSubpaths(*linked, ids, mirror, Weight::black);
    for (Weight weight : {Weight::regular, Weight::black}) {
        const std::vector<PathNode> nodes = pathIn(linked->geometry(weight)).subpaths[0].nodes;
        // While linked, all weights are mirrored alike, so the node order can stay as it was.
        EXPECT_EQ(nodes[0].id, square.nodes[0].id);
        EXPECT_EQ(nodes[1].point.x, weight == Weight::black ? -110 : -10);
    }

    auto unlinked = mastersShape(*controller, square, false, true);
    const ShapeGeometry regular = unlinked->geometry();
    const ShapeGeometry ultralight = unlinked->geometry(Weight::ultralight);
    transformSubpaths(*unlinked, ids, mirror, Weight::black);
    EXPECT_EQ(unlinked->geometry(), regular);
    EXPECT_EQ(unlinked->geometry(Weight::ultralight), ultralight);
    // Collected and sorted, because the unlinked mirror also reverses the node order and an index
    // would no longer name the same corner.
    std::vector<double> xs;
    const ShapeGeometry mirrored = unlinked->geometry(Weight::black);
    for (const auto& each : pathIn(mirrored).subpaths[0].nodes)
        xs.push_back(each.point.x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<double> {-110, -110, -100, -100}));
    // Mirrored and reversed, so it still winds as Regular does and matches its structure.
    EXPECT_TRUE(unlinked->topologyIsShared());

    // Covers two calls that must leave the shape alone: one with no subpath selected and one with
    // a transform that is not finite.
    const std::string before = unlinked->weightValuesJSON().text() + unlinked->geometryJSON().text();
    transformSubpaths(*unlinked, {}, mirror, Weight::ultralight);
    const auto notFinite
        = platform::AffineTransform {std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 0, 0};
    transformSubpaths(*unlinked, ids, notFinite, Weight::regular);
    EXPECT_EQ(unlinked->weightValuesJSON().text() + unlinked->geometryJSON().text(), before);
}

TEST(ShapePathWeights, OneWeightReadsAndEdits)
{
    auto controller = makeController();
    auto shape = pathShape(*controller);
    // Black has no override here, so the lookup finds the node in Regular's path. An unknown id
    // gives an empty result.
    EXPECT_EQ(pathNode(*shape, square.nodes[2].id, Weight::black)->point, (Point {10, 10}));
    EXPECT_FALSE(pathNode(*shape, platform::UUID::random(), Weight::black).has_value());

    // Editing Regular of a linked shape without overrides leaves the others showing the old path.
    editPathGeometryOnly(*shape, Weight::regular, [](PathGeometry& path) {
        path.subpaths[0].nodes[0].point = {-5, -5};
    });
    // Unlike applyPathEdit, this edit carries nothing to the other weights, even though the shape
    // is linked.
    EXPECT_EQ(pointAt(*shape, Weight::regular, 0, 0), (Point {-5, -5}));
    EXPECT_EQ(pointAt(*shape, Weight::ultralight, 0, 0), (Point {0, 0}));
    EXPECT_EQ(pointAt(*shape, Weight::black, 0, 0), (Point {0, 0}));

    auto ellipse = makeShape(*controller);
    ellipse->setGeometry(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 4, 4)));
    // Tells whether the callback ran at all. An ellipse has no path to hand over, so it must be
    // skipped, and no override may appear as a side effect.
    bool called = false;
    editPathGeometryOnly(*ellipse, Weight::regular, [&called](PathGeometry&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(ellipse->hasPerWeightGeometry());
}

TEST(ShapePathWeights, NodeResetsFollowTheCurrentWeight)
{
    PathSubpath handles = square;
    // Measured from the node at (10, 0) the handles are (-2, -2) and (2, 2), unlike those given to
    // black below.
    handles.nodes[1].controlIn = Point {8, -2};
    handles.nodes[1].controlOut = Point {12, 2};
    auto controller = makeController();
    auto shape = mastersShape(*controller, handles, false);
    PerWeightShapeValues values = shape->weightValues();
    // Refers into the copied overrides, so the changes count once setWeightValues stores them.
    auto& blackNode = values.black->geometry.as<PathGeometry>()->subpaths[0].nodes[1];
    blackNode.controlOut.reset();
    // Black's node is at (110, 0), so this handle is (-5, -5) from its point.
    blackNode.controlIn = Point {105, -5};
    shape->setWeightValues(values);

    // The handles are taken from black relative to the node, while each weight keeps its own
    // point: Regular's incoming handle becomes (10, 0) + (-5, -5) = (5, -5). A handle missing at
    // black is removed elsewhere.
    resetPathNodeHandlesAcrossWeights(*shape, {handles.nodes[1].id}, Weight::black);
    for (Weight weight : allWeights) {
        SCOPED_TRACE(std::string(rawValue(weight)));
        const auto node = *pathNode(*shape, handles.nodes[1].id, weight);
        EXPECT_FALSE(node.controlOut.has_value());
        EXPECT_EQ(*node.controlIn - node.point, (Point {-5, -5}));
    }

    // This reset copies the position itself: Regular's node jumps from (10, 0) to (110, 0). Its
    // handle moves by the same 100, from (5, -5) to (105, -5).
    resetPathNodePositionsAcrossWeights(*shape, {handles.nodes[1].id}, Weight::black);
    const auto regular = *pathNode(*shape, handles.nodes[1].id, Weight::regular);
    EXPECT_EQ(regular.point, (Point {110, 0}));
    EXPECT_EQ(regular.controlIn, (Point {105, -5}));
    // Nodes that are not named in the call stay where they are.
    EXPECT_EQ(pointAt(*shape, Weight::regular, 0, 0), (Point {0, 0}));
}

TEST(ShapePathWeights, NonFiniteLiveGeometryIsRefused)
{
    auto controller = makeController();
    auto shape = mastersShape(*controller, square, false);
    const std::string before = shape->weightValuesJSON().text() + shape->geometryJSON().text();
    // Created after the setup, so that the changes made there are not among the reports.
    ReportedKeys<ShapeModel> reports(*controller->collection<ShapeModel>());
    for (Weight current : allWeights) {
        // Infinity tests a pure move, and the appended NaN node below tests a structural edit, so
        // both kinds of edit are refused at each weight.
        applyPathEdit(*shape,
            movingNode(shape->geometry(current), 0, {std::numeric_limits<double>::infinity(), 0}), current);
        ShapeGeometry structural = shape->geometry(current);
        structural.as<PathGeometry>()->subpaths[0].nodes.push_back(
            node(std::numeric_limits<double>::quiet_NaN(), 0));
        applyPathEdit(*shape, structural, current);
    }
    // A refusal must leave the stored text as it was and must not report a change to observers
    // either.
    EXPECT_EQ(shape->weightValuesJSON().text() + shape->geometryJSON().text(), before);
    EXPECT_TRUE(reports.keys.empty());
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
