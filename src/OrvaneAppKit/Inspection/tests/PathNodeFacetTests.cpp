#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"

namespace OrvaneAppKit::Testing {
namespace {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using platform::UUID;

class PathNodeFacetTest : public SelectionProxyTest {
protected:
    std::vector<UUID> nodeIDs;
    std::shared_ptr<OrvaneCore::ShapeModel> path;

    void SetUp() override
    {
        SelectionProxyTest::SetUp();
        PathSubpath subpath {UUID::random(), {}, false};
        for (platform::Point point : {platform::Point {10, 20}, {12, 30}, {40, 0}}) {
            PathNode node;
            node.id = UUID::random();
            node.point = point;
            nodeIDs.push_back(node.id);
            subpath.nodes.push_back(node);
        }
        path = controller().shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
            shape.setGeometry(OrvaneCore::ShapeGeometry::path(PathGeometry {{subpath}}));
            shape.setParentLayerID(layer->id());
        });
        openFrontmost();
    }
    void editNodes(const std::vector<UUID>& nodes)
    {
        auto item = viewModel->item(*path);
        ASSERT_TRUE(item);
        engine().select(KQCanvasCore::LayoutItems {item}, false);
        engine().enterElementHost(item);
        std::vector<KQCanvasCore::SelectionID> selection;
        for (const auto& id : nodes)
            selection.push_back(KQCanvasCore::SelectionID::makeElement(item->id(), id));
        engine().select(selection, false);
    }
    platform::Point storedPoint(std::size_t index) const
    {
        const auto geometry = path->geometry();
        const auto& nodes = std::get<PathGeometry>(geometry.payload).subpaths[0].nodes;
        return nodes[index].point;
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
    EXPECT_TRUE(read("nodeX").isMultipleValues());
    editNodes({});
    EXPECT_EQ(read("sizePaneTab"), InspectorValue(0));
    EXPECT_TRUE(read("nodeX").isNoSelection());
}

TEST_F(PathNodeFacetTest, WritingACoordinateMovesEachNodeByItsOwnDifferenceAsOneUndoStep)
{
    editNodes({nodeIDs[0], nodeIDs[1]});
    const auto before = storedDataJSON();
    write("nodeX", 12.0);
    EXPECT_EQ(storedPoint(0), (platform::Point {12, 20}));
    EXPECT_EQ(storedPoint(1), (platform::Point {12, 30}));
    EXPECT_EQ(storedPoint(2), (platform::Point {40, 0}));
    EXPECT_EQ(proxy->value("nodeX"), InspectorValue(12.0));
    EXPECT_EQ(document.undo->undoActionName(), "Move Point");
    document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);

    for (const InspectorValue& refused : {InspectorValue("nan"), InspectorValue(" 1"), InspectorValue {}}) {
        write("nodeY", refused);
        EXPECT_EQ(storedDataJSON(), before);
    }
}

} // namespace
} // namespace OrvaneAppKit::Testing
