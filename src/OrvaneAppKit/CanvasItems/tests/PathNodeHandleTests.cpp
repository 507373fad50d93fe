/*
 * Tests which handles, connectors and highlights a path shape offers while its nodes are edited.
 * The fixture puts one shape with two subpaths, five nodes in all, into an engine; a test makes a
 * shape the element host, selects nodes or a subpath by id, and reads back what the item provides.
 * Host and selection both matter: the host decides whether path editing applies, and the selection
 * decides which controls and highlights are added to the anchors.
 */
#include "OrvaneAppKit/CanvasItems/PathNodeHandles.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::HandleStyle;
using KQCanvasCore::SelectionID;
using KQCanvasPaths::ControlSide;
using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using OrvaneCore::ShapeGeometry;
using platform::UUID;

// A node without control points is a corner. Ids are random, so tests find nodes again through the
// subpaths kept in the fixture.
PathNode node(
    platform::Point point, std::optional<platform::Point> in = {}, std::optional<platform::Point> out = {})
{
    PathNode made;
    made.id = UUID::random();
    made.point = point;
    made.controlIn = in;
    made.controlOut = out;
    return made;
}

class PathNodeHandleTest : public ::testing::Test {
protected:
    PathNodeHandleTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
        // The three nodes cover the cases: no controls, both controls, and an out control alone.
        first = {UUID::random(),
            {node({0, 0}), node({10, 0}, platform::Point {8, 2}, platform::Point {12, 2}),
                node({20, 0}, std::nullopt, platform::Point {22, 3})},
            false};
        second = {UUID::random(), {node({0, 20}), node({10, 20})}, false};
        item = add(PathGeometry {{first, second}});
    }
    // The body of a destructor runs before the members are destroyed, so the manual queue is still
    // alive while the previous one is put back.
    ~PathNodeHandleTest() override { platform::MainQueue::install(previousQueue); }

    std::shared_ptr<ShapeItem> add(PathGeometry path)
    {
        auto shape = controller->shapes()->newObject(std::nullopt,
            [&](OrvaneCore::ShapeModel& model) { model.setGeometry(ShapeGeometry::path(std::move(path))); });
        auto made
            = std::make_shared<ShapeItem>(shape, engine->defaultLayer()->id(), OrvaneCore::Weight::regular);
        engine->add({made});
        return made;
    }
    // The ids may be those of nodes or of subpaths. They are always qualified with the id of the
    // fixture's item, even when another shape is the host.
    void selectElements(const std::vector<UUID>& ids)
    {
        std::vector<SelectionID> selection;
        for (const auto& id : ids)
            selection.push_back(SelectionID::makeElement(item->id(), id));
        engine->selection().select(selection, false);
    }

    // Members are initialised in the order of declaration: the queue exists first, is installed
    // while previousQueue is set, and is therefore in place before the controller and engine are
    // created. Keep this order.
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<PresentingEngine> engine = std::make_shared<PresentingEngine>();
    PathSubpath first;
    PathSubpath second;
    std::shared_ptr<ShapeItem> item;
};

TEST_F(PathNodeHandleTest, UnselectedNodesShowOnlyTheirAnchors)
{
    engine->selection().enterElementHost(item);
    const auto handles = item->pathEditingHandles(*engine);
    // Three anchors from the first subpath and two from the second; the control points of
    // unselected nodes add nothing.
    ASSERT_EQ(handles.size(), 5u);
    for (const auto& handle : handles) {
        EXPECT_TRUE(dynamic_cast<const AnchorHandle*>(handle.get()));
        EXPECT_EQ(handle->style(), HandleStyle::circle);
        EXPECT_EQ(handle->visibility(), KQCanvasCore::HandleVisibility::always);
    }
    EXPECT_EQ(handles[1]->id(), KQCanvasCore::HandleID(first.nodes[1].id));
    EXPECT_TRUE(item->handleConnectors(*engine).empty());
    EXPECT_TRUE(item->selectionHighlightPaths(*engine).empty());
    EXPECT_EQ(item->handles(*engine).size(), handles.size()) << "no box handles while the path is edited";
}

TEST_F(PathNodeHandleTest, ASelectedNodeAddsItsControlsInThenOutWithConnectors)
{
    engine->selection().enterElementHost(item);
    // The ids are deliberately out of path order; the expectations below show that the results
    // follow the path and not the selection.
    selectElements({first.nodes[1].id, first.nodes[2].id, first.nodes[0].id});
    const auto handles = item->pathEditingHandles(*engine);
    // Five anchors, two controls for the middle node and one for the last make eight. Controls
    // come directly after their own anchor, so the middle node's anchor is at 1 and its controls
    // at 2 and 3.
    ASSERT_EQ(handles.size(), 8u);
    EXPECT_EQ(handles[0]->style(), HandleStyle::circleFilled) << "a corner node: its anchor alone";
    const auto* in = dynamic_cast<const ControlHandle*>(handles[2].get());
    const auto* out = dynamic_cast<const ControlHandle*>(handles[3].get());
    ASSERT_TRUE(in && out);
    EXPECT_EQ(in->side, ControlSide::in);
    EXPECT_EQ(in->position(), (platform::Point {8, 2}));
    EXPECT_EQ(out->side, ControlSide::out);
    EXPECT_EQ(in->style(), HandleStyle::diamond);
    EXPECT_NE(in->id(), handles[1]->id());
    EXPECT_NE(in->id(), out->id());
    // A control's id is built from the node id and the side, so it can be made again from the
    // model without the handle.
    EXPECT_EQ(in->id(), KQCanvasCore::HandleID(ControlHandleKey {first.nodes[1].id, ControlSide::in}));

    // Each connector runs from the anchor to its control point; the corner node contributes none.
    const std::vector<KQCanvasCore::HandleConnector> connectors {
        {{10, 0}, {8, 2}}, {{10, 0}, {12, 2}}, {{20, 0}, {22, 3}}};
    EXPECT_EQ(item->handleConnectors(*engine), connectors);
    EXPECT_EQ(item->selectionHighlightPaths(*engine).size(), 1u)
        << "three nodes of one subpath: one highlight";
}

TEST_F(PathNodeHandleTest, ASelectedSubpathIsHighlightedWithoutControls)
{
    engine->selection().enterElementHost(item);
    selectElements({first.id});
    EXPECT_EQ(item->pathEditingHandles(*engine).size(), 5u);
    EXPECT_TRUE(item->handleConnectors(*engine).empty());
    const auto highlights = item->selectionHighlightPaths(*engine);
    ASSERT_EQ(highlights.size(), 1u);
    // The first subpath spans x 0 to 20, while the second is 10 wide, so the width also tells
    // which was highlighted. The last node's out control at x 22 does not widen the box.
    EXPECT_EQ(highlights[0].graphicsPath().boundingBox().size.width, 20);
}

TEST_F(PathNodeHandleTest, AnotherHostShowsNoConnectorsOrHighlights)
{
    // This shape reuses the second subpath, ids included, while the selection below names a node
    // of the fixture's item. Being selected is thus not enough without being the host.
    const auto other = add(PathGeometry {{second}});
    engine->selection().enterElementHost(other);
    selectElements({first.nodes[1].id});
    EXPECT_TRUE(item->handleConnectors(*engine).empty());
    EXPECT_TRUE(item->selectionHighlightPaths(*engine).empty());
    // The qualified call bypasses the override in ShapeItem, giving the ordinary handles to
    // compare with.
    EXPECT_EQ(item->handles(*engine).size(), item->HandleProvider::handles(*engine).size());
    EXPECT_TRUE(item->selectionGeometryPath(*engine)) << "the outline is always given";
}

} // namespace
} // namespace OrvaneAppKit
