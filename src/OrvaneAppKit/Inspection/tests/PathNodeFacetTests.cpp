/*
 * Builds a three-node open path on the layer, selects some of its nodes for editing and exercises
 * the point and handle keys of the proxy. Reads fold the selected nodes into one value, a
 * multiple-values marker or a no-selection marker; writes go back to the nodes and are checked in
 * the stored path. Per-weight edits pass through WeightAspectValues inside asOneEvent and must
 * leave the other weights alone. A test calls editNodes before it reads or writes, since the keys
 * answer for the current node selection.
 */
#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/Inspection/WeightAspectValues.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelPathWeights.h"

#include <cmath>

namespace OrvaneAppKit::Testing {
namespace {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using OrvaneCore::Weight;
using platform::UUID;
using Aspect = InspectorWeightAspect;

// Holds the path under test along with helpers that select nodes and read back what is stored. The
// expected numbers in the tests come from the coordinates in SetUp, so changing a point there
// means reworking them.
class PathNodeFacetTest : public SelectionProxyTest {
protected:
    // In path order, so index 0 is the node without an incoming segment and index 2 the one
    // without an outgoing segment.
    std::vector<UUID> nodeIDs;
    std::shared_ptr<OrvaneCore::ShapeModel> path;

    void SetUp() override
    {
        // Must run first, as the layer and the controller used below come from the base fixture.
        SelectionProxyTest::SetUp();
        // An open path: the first node has an out handle straight up, the second an in handle to
        // its left and an out handle to its right, the last none.
        PathSubpath subpath {UUID::random(), {}, false};
        struct Made {
            platform::Point point;
            std::optional<platform::Point> in, out;
        };
        for (const Made& made : {Made {{10, 20}, std::nullopt, platform::Point {10, 10}},
                 Made {{12, 30}, platform::Point {2, 30}, platform::Point {22, 30}},
                 Made {{40, 0}, std::nullopt, std::nullopt}}) {
            PathNode node;
            node.id = UUID::random();
            node.point = made.point;
            node.controlIn = made.in;
            node.controlOut = made.out;
            nodeIDs.push_back(node.id);
            subpath.nodes.push_back(node);
        }
        path = controller().shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
            shape.setGeometry(OrvaneCore::ShapeGeometry::path(PathGeometry {{subpath}}));
            shape.setParentLayerID(layer->id());
        });
        // Opened only after the path exists, so the view model used by editNodes can find an item
        // for it.
        openFrontmost();
    }
    // Replaces the node selection in three steps: select the path's item, enter it as element
    // host, then select the nodes as elements of that item. An empty list leaves the path entered
    // with no node selected, which is how the tests reach the no-selection answers.
    void editNodes(const std::vector<UUID>& nodes)
    {
        auto item = viewModel->items().item(*path);
        // A fatal assertion in a helper only returns from the helper, so the calling test carries
        // on with its old selection.
        ASSERT_TRUE(item);
        engine().selection().select(KQCanvasCore::LayoutItems {item}, false);
        engine().selection().enterElementHost(item);
        std::vector<KQCanvasCore::SelectionID> selection;
        for (const auto& id : nodes)
            selection.push_back(KQCanvasCore::SelectionID::makeElement(item->id(), id));
        engine().selection().select(selection, false);
    }
    platform::Point storedPoint(std::size_t index) const
    {
        // The local keeps the geometry alive while nodes refers into it.
        const auto geometry = path->geometry();
        const auto& nodes = std::get<PathGeometry>(geometry.payload).subpaths[0].nodes;
        return nodes[index].point;
    }
    // Looks the node up by id at one weight and dereferences the result unchecked, so the node has
    // to exist at that weight.
    PathNode storedNode(std::size_t index, Weight weight) const
    {
        return *OrvaneCore::pathNode(*path, nodeIDs[index], weight);
    }
};

TEST_F(PathNodeFacetTest, SelectedNodesFoldTheirCoordinates)
{
    editNodes({nodeIDs[0]});
    EXPECT_EQ(read("nodeX"), InspectorValue(10.0));
    EXPECT_EQ(read("nodeY"), InspectorValue(20.0));
    EXPECT_EQ(read("sizePaneTab"), InspectorValue(1));
    EXPECT_EQ(read("nodeEnabled"), InspectorValue(true));
    editNodes({nodeIDs[0], nodeIDs[1]});
    // The x values 10 and 12 differ, so no single number can be served.
    EXPECT_TRUE(read("nodeX").isMultipleValues());
    editNodes({});
    EXPECT_EQ(read("sizePaneTab"), InspectorValue(0));
    EXPECT_TRUE(read("nodeX").isNoSelection());
}

TEST_F(PathNodeFacetTest, WritingACoordinateMovesEachNodeByItsOwnDifferenceAsOneUndoStep)
{
    editNodes({nodeIDs[0], nodeIDs[1]});
    const auto before = storedDataJSON();
    // The differences are 12 - 10 = 2 for the first node and 12 - 12 = 0 for the second; the third
    // is not selected and stays at 40.
    write("nodeX", 12.0);
    EXPECT_EQ(storedPoint(0), (platform::Point {12, 20}));
    EXPECT_EQ(storedPoint(1), (platform::Point {12, 30}));
    EXPECT_EQ(storedPoint(2), (platform::Point {40, 0}));
    // Both nodes now share the x, so the fold gives a number again instead of the marker.
    EXPECT_EQ(proxy->value("nodeX"), InspectorValue(12.0));
    EXPECT_EQ(document.undo->undoActionName(), "Move Point");
    document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);

    // Text spelling a NaN, text with a leading space and an empty value are refused before
    // anything is stored.
    for (const InspectorValue& refused : {InspectorValue("nan"), InspectorValue(" 1"), InspectorValue {}}) {
        write("nodeY", refused);
        EXPECT_EQ(storedDataJSON(), before);
    }
}

TEST_F(PathNodeFacetTest, HandleKeysFoldPresenceLengthAndAngleOverTheNodesWithASegment)
{
    const InspectorValue noSelection = InspectorValue::noSelection();
    const InspectorValue multiple = InspectorValue::multipleValues();
    struct Case {
        std::vector<std::size_t> nodes;
        std::vector<std::pair<const char*, InspectorValue>> served;
    };
    // Angles run anticlockwise from the right while y grows downwards: the out handle from (10,
    // 20) to (10, 10) has length 10 and angle 90. With nodes 0 and 1 both out lengths are 10 and
    // fold to 10, but the angles 90 and 0 do not agree. A node lacking a handle makes only the on
    // state mixed; the distance folds over the handles that exist.
    const std::vector<Case> cases {
        // The first node of an open path has no incoming segment: no in handle to offer.
        {{0},
            {{"nodeHandleInAvailable", false}, {"nodeHandleInOn", false},
                {"nodeHandleInFieldsEnabled", false}, {"nodeHandleInDistance", noSelection},
                {"nodeHandleOutAvailable", true}, {"nodeHandleOutOn", true}, {"nodeHandleOutDistance", 10.0},
                {"nodeHandleOutAngle", 90.0}, {"nodeHandleMode", std::int64_t {0}}}},
        // A handle pointing left is 180 degrees, never -180.
        {{1}, {{"nodeHandleInOn", true}, {"nodeHandleInDistance", 10.0}, {"nodeHandleInAngle", 180.0}}},
        {{0, 1},
            {{"nodeHandleOutDistance", 10.0}, {"nodeHandleOutAngle", multiple},
                {"nodeHandleInAvailable", true}, {"nodeHandleInOn", true}}},
        // The last node has an in segment but no handle on it, the second has one.
        {{1, 2},
            {{"nodeHandleInOn", multiple}, {"nodeHandleInFieldsEnabled", true},
                {"nodeHandleInDistance", 10.0}, {"nodeHandleOutAvailable", true}}},
        {{},
            {{"nodeHandleOutAvailable", false}, {"nodeHandleOutDistance", noSelection},
                {"nodeHandleMode", std::int64_t {-1}}}},
    };
    for (const auto& each : cases) {
        std::vector<UUID> nodes;
        for (auto index : each.nodes)
            nodes.push_back(nodeIDs[index]);
        // Selecting afresh for each row keeps the rows independent of their order.
        editNodes(nodes);
        for (const auto& [key, expected] : each.served)
            EXPECT_EQ(read(key), expected) << key << " over " << each.nodes.size() << " nodes";
    }
}

TEST_F(PathNodeFacetTest, HandleWritesChangeThePresentedPathAsOneStepNamedAfterTheKey)
{
    editNodes({nodeIDs[0], nodeIDs[1]});
    // One snapshot serves all rows, because each row is undone before the next one starts.
    const auto before = storedDataJSON();
    struct Case {
        const char* key;
        InspectorValue value;
        const char* undoName;
        // Runs between the write and the undo, while the change is still in the path.
        std::function<void()> check;
    };
    // A new distance keeps the direction: 5 puts the first out handle at (10, 15) and the second
    // at (17, 30). A new angle keeps the length, so angle 0 swings the first handle from (10, 10)
    // to (20, 20).
    const std::vector<Case> cases {
        {"nodeHandleOutDistance", 5.0, "Handle Distance",
            [&] {
                EXPECT_EQ(storedNode(0, Weight::regular).controlOut, (platform::Point {10, 15}));
                EXPECT_EQ(storedNode(1, Weight::regular).controlOut, (platform::Point {17, 30}));
            }},
        {"nodeHandleOutAngle", 0.0, "Handle Angle",
            [&] {
                const auto out = *storedNode(0, Weight::regular).controlOut;
                // Turning a handle goes through floating-point arithmetic, so the result is
                // compared with a tolerance.
                EXPECT_NEAR(out.x, 20, 1e-9);
                EXPECT_NEAR(out.y, 20, 1e-9);
            }},
        // A length below 0 asks for no length at all: the handle goes; the first node, without an
        // incoming segment, is left alone.
        {"nodeHandleInDistance", -5.0, "Handle Distance",
            [&] {
                EXPECT_FALSE(storedNode(1, Weight::regular).controlIn);
                // Dropping the in handle must not disturb the out handle of the same node.
                EXPECT_EQ(storedNode(1, Weight::regular).controlOut, (platform::Point {22, 30}));
            }},
        {"nodeHandleOutOn", false, "Handle 2",
            [&] {
                EXPECT_FALSE(storedNode(0, Weight::regular).controlOut);
                EXPECT_FALSE(storedNode(1, Weight::regular).controlOut);
            }},
        {"nodeHandleMode", std::int64_t {2}, "Point Type",
            [&] {
                EXPECT_EQ(
                    storedNode(0, Weight::regular).handleMode, KQCanvasPaths::PathHandleMode::symmetric);
                EXPECT_EQ(
                    storedNode(1, Weight::regular).handleMode, KQCanvasPaths::PathHandleMode::symmetric);
            }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        write(each.key, each.value);
        each.check();
        EXPECT_EQ(document.undo->undoActionName(), each.undoName);
        document.undo->undo();
        EXPECT_EQ(storedDataJSON(), before);
    }
    // What is no finite number, and a point type outside the three, change nothing.
    for (const auto& [key, refused] : std::vector<std::pair<const char*, InspectorValue>> {
             {"nodeHandleOutDistance", "inf"}, {"nodeHandleOutAngle", "nan"}, {"nodeHandleInAngle", " 3"},
             {"nodeHandleMode", std::int64_t {3}}, {"nodeHandleMode", "x"}}) {
        write(key, refused);
        EXPECT_EQ(storedDataJSON(), before) << key;
    }
}

TEST_F(PathNodeFacetTest, VariationStatesCompareEachWeightWithRegular)
{
    editNodes({});
    // State 2 means the weights agree. State 1 is served here with no node selected and again
    // below once black differs, and 0 appears once the geometry is no longer linked across
    // weights.
    EXPECT_EQ(read("nodePositionVariationState"), InspectorValue(std::int64_t {1}));
    editNodes({nodeIDs[0], nodeIDs[1]});
    EXPECT_EQ(read("nodePositionVariationState"), InspectorValue(std::int64_t {2}));
    EXPECT_EQ(read("nodeHandlesVariationState"), InspectorValue(std::int64_t {2}));
    // A point moved at the black weight alone; its handles move with it, so their offsets agree.
    asOneEvent([&] { WeightAspectValues::write(*viewModel, Aspect::nodePosition, 0, Weight::black, 50); });
    EXPECT_EQ(read("nodePositionVariationState"), InspectorValue(std::int64_t {1}));
    EXPECT_EQ(read("nodeHandlesVariationState"), InspectorValue(std::int64_t {2}));
    asOneEvent([&] { path->setLinkGeometryAcrossWeightsFlag(false); });
    EXPECT_EQ(read("nodePositionVariationState"), InspectorValue(std::int64_t {0}));
}

TEST_F(PathNodeFacetTest, PerWeightPointsAndHandlesChangeOnlyTheChosenWeight)
{
    editNodes({nodeIDs[0], nodeIDs[1]});
    const auto before = storedDataJSON();
    // Hides the fixture's read on purpose of this test: it asks for one component at one weight
    // and gives nullopt when the selected nodes have no common answer.
    const auto read = [&](Aspect aspect, std::size_t component, Weight weight) {
        return WeightAspectValues::read(*viewModel, aspect, component, weight);
    };
    EXPECT_EQ(read(Aspect::nodePosition, 0, Weight::black), std::nullopt) << "x 10 and 12 differ";
    // Component 2 is the out handle's length, which is 10 on both nodes although their angles
    // differ.
    EXPECT_EQ(read(Aspect::nodeHandles, 2, Weight::black), 10.0);

    asOneEvent([&] { WeightAspectValues::write(*viewModel, Aspect::nodePosition, 0, Weight::black, 50); });
    EXPECT_EQ(document.undo->undoActionName(), "Move Point");
    // Both x values are 50 by now, but y is still 20 and 30, so the positions as a whole differ.
    EXPECT_EQ(read(Aspect::nodePosition, 0, Weight::black), std::nullopt) << "a position compares whole";
    // The out handle sat at (10, 10); the point moved by 50 - 10 = 40, and the handle with it.
    EXPECT_EQ(storedNode(0, Weight::black).controlOut, (platform::Point {50, 10})) << "handles move along";
    EXPECT_EQ(storedNode(1, Weight::black).point, (platform::Point {50, 30}));
    for (auto other : {Weight::ultralight, Weight::regular})
        EXPECT_EQ(storedNode(0, other).point, (platform::Point {10, 20}));

    // The in angle of 90 at regular turns each eligible in handle up, keeping its length; the first
    // node has no incoming segment and keeps its handles.
    asOneEvent([&] { WeightAspectValues::write(*viewModel, Aspect::nodeHandles, 1, Weight::regular, 90); });
    EXPECT_EQ(document.undo->undoActionName(), "Edit Handle");
    // The in handle pointed left with length 10; turned to 90 degrees it ends 10 above (12, 30),
    // at (12, 20).
    const auto in = *storedNode(1, Weight::regular).controlIn;
    EXPECT_NEAR(in.x, 12, 1e-9);
    EXPECT_NEAR(in.y, 20, 1e-9);
    // At black the point is at (50, 30) after the earlier move, and its in handle still lies 10 to
    // the left.
    EXPECT_EQ(storedNode(1, Weight::black).controlIn, (platform::Point {40, 30})) << "black untouched";
    asOneEvent(
        [&] { WeightAspectValues::write(*viewModel, Aspect::nodeHandles, 2, Weight::ultralight, -3); });
    // The negative length removes the out handle at ultralight, while regular keeps its own.
    EXPECT_FALSE(storedNode(0, Weight::ultralight).controlOut);
    EXPECT_TRUE(storedNode(0, Weight::regular).controlOut);
    const auto beforeNaN = storedDataJSON();
    asOneEvent([&] {
        WeightAspectValues::write(
            *viewModel, Aspect::nodeHandles, 0, Weight::regular, std::numeric_limits<double>::quiet_NaN());
    });
    EXPECT_EQ(storedDataJSON(), beforeNaN) << "a NaN changes nothing";

    // The positions taken from the presented weight at every weight make them identical again.
    asOneEvent([&] { proxy->resetAcrossWeights(7); });
    EXPECT_EQ(document.undo->undoActionName(), "Reset Points Across Weights");
    // The presented weight still has x at 10, so black goes back from 50 to 10.
    EXPECT_EQ(storedNode(0, Weight::black).point, (platform::Point {10, 20}));
    EXPECT_EQ(proxy->value("nodePositionVariationState"), InspectorValue(std::int64_t {2}));
    asOneEvent([&] { proxy->resetAcrossWeights(8); });
    EXPECT_EQ(document.undo->undoActionName(), "Reset Handles Across Weights");
    // Before this reset the weights disagreed on handles: the in angle was changed at regular and
    // the out handles were removed at ultralight.
    EXPECT_EQ(proxy->value("nodeHandlesVariationState"), InspectorValue(std::int64_t {2}));
    // Unwinding the whole stack shows that the edits and resets together restore the starting
    // document.
    while (document.undo->canUndo())
        document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
}

} // namespace
} // namespace OrvaneAppKit::Testing
