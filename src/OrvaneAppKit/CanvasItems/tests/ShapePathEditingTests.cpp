#include "OrvaneAppKit/CanvasItems/PathElementSelectables.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/ViewModel/PresentingEngine.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;
using platform::Rect;
using platform::UUID;

PathSubpath openSubpath(std::vector<platform::Point> points)
{
    PathSubpath subpath {UUID::random(), {}, false};
    for (const auto& point : points) {
        PathNode node;
        node.id = UUID::random();
        node.point = point;
        subpath.nodes.push_back(node);
    }
    return subpath;
}

class RecordingDelegate final : public ShapeItemEditingDelegate {
public:
    void commitPathEdit(ShapeItem&) override { ++commits; }
    bool isMutating() const override { return mutating; }
    void setMutating(bool value) override
    {
        mutating = value;
        if (value)
            ++mutations;
    }
    const void* notificationSender() const override { return this; }
    int commits = 0;
    int mutations = 0;
    bool mutating = false;
};

class ShapePathEditingTest : public ::testing::Test {
protected:
    ShapePathEditingTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
    }
    ~ShapePathEditingTest() override { platform::MainQueue::install(previousQueue); }

    std::shared_ptr<ShapeItem> addPath(
        PathGeometry path, std::optional<OrvaneCore::Paint> fill = std::nullopt)
    {
        auto shape = controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& model) {
            model.setGeometry(ShapeGeometry::path(std::move(path)));
            model.setFill(fill.value_or(OrvaneCore::Paint::noneEverywhere()));
        });
        auto item = std::make_shared<ShapeItem>(shape, engine->defaultLayer()->id(), Weight::regular);
        item->setEditingDelegate(delegate);
        engine->add({item});
        return item;
    }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<PresentingEngine> engine = std::make_shared<PresentingEngine>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(ShapePathEditingTest, NearestNodeWinsAndTiesGoToTheFirst)
{
    const auto subpath = openSubpath({{0, 0}, {10, 0}, {5, 0}});
    const auto item = addPath(PathGeometry {{subpath}});
    EXPECT_EQ(item->element({5, 3}, 4), subpath.nodes[2].id);
    EXPECT_EQ(item->element({5, 4}, 4), subpath.nodes[2].id) << "exactly at the tolerance";
    EXPECT_FALSE(item->element({5, 4.01}, 4));
    EXPECT_EQ(item->element({2.5, 0}, 5), subpath.nodes[0].id) << "equal distances: the first node";
}

TEST_F(ShapePathEditingTest, RubberBandIncludesTheMinimumEdgeOnly)
{
    const auto subpath = openSubpath({{0, 0}, {10, 0}, {20, 0}});
    const auto item = addPath(PathGeometry {{subpath}});
    EXPECT_EQ(item->elements(Rect::make(0, -1, 10, 2)), std::vector<UUID> {subpath.nodes[0].id});
    EXPECT_EQ(item->selectable(subpath.nodes[1].id)->selectionID(),
        KQCanvasCore::SelectionID::makeElement(item->id(), subpath.nodes[1].id));
    EXPECT_TRUE(std::dynamic_pointer_cast<AnchorSelectable>(item->selectable(subpath.nodes[1].id)));
    EXPECT_TRUE(std::dynamic_pointer_cast<SubpathSelectable>(item->selectable(subpath.id)));
    EXPECT_FALSE(item->selectable(UUID::random()));
}

TEST_F(ShapePathEditingTest, PenContinuesOnlyAnOpenSingleSubpathOfTwoOrMoreNodes)
{
    const auto open = openSubpath({{0, 0}, {10, 0}});
    EXPECT_TRUE(addPath(PathGeometry {{open}})->penExtensionEndpoints());
    EXPECT_FALSE(addPath(PathGeometry {{openSubpath({{0, 0}})}})->penExtensionEndpoints());
    auto closed = open;
    closed.isClosed = true;
    EXPECT_FALSE(addPath(PathGeometry {{closed}})->penExtensionEndpoints());
}

TEST_F(ShapePathEditingTest, MovingANodeIsLiveAndRevertingRestoresIt)
{
    const auto subpath = openSubpath({{0, 0}, {10, 0}});
    const auto item = addPath(PathGeometry {{subpath}});
    const auto anchor = item->selectable(subpath.nodes[1].id);
    auto& movable = dynamic_cast<KQCanvasCore::Movable&>(*anchor);
    const auto origin = movable.moveOrigin();
    movable.applyMove({3, 4});
    movable.applyMove({1, 1});
    EXPECT_EQ(item->localPoint(subpath.nodes[1].id), (platform::Point {14, 5}));
    movable.revertMove(origin, *engine);
    EXPECT_EQ(item->localPoint(subpath.nodes[1].id), (platform::Point {10, 0}));
    EXPECT_EQ(delegate->commits, 0);
    EXPECT_TRUE(movable.commitMove(*engine));
    EXPECT_EQ(delegate->commits, 1);
}

TEST_F(ShapePathEditingTest, ScopeReachesEightScreenPointsAroundTheOutlineAndInsideAShownFill)
{
    const auto square = *ShapeGeometry::rectangle(Rect::make(0, 0, 100, 100))
                             .asEditablePath(OrvaneCore::CornerStyle::circular);
    const auto hollow = addPath(*square.as<PathGeometry>());
    for (const double scale : {1.0, 4.0}) {
        engine->setViewScale(scale);
        EXPECT_TRUE(hollow->scopeContains({-7.5 / scale, 50}, 0, *engine));
        EXPECT_TRUE(hollow->scopeContains({7.5 / scale, 50}, 0, *engine));
        EXPECT_FALSE(hollow->scopeContains({50, 50}, 0, *engine));
    }
    const auto filled = addPath(*square.as<PathGeometry>(), OrvaneCore::Paint::defaultPaint());
    EXPECT_TRUE(filled->scopeContains({50, 50}, 0, *engine));
}

TEST_F(ShapePathEditingTest, AbsorbsOnlyTheFirstSubpathOfADrawingWithTwoNodes)
{
    const auto host = addPath(PathGeometry {{openSubpath({{0, 0}, {10, 0}})}});
    const auto single = addPath(PathGeometry {{openSubpath({{5, 5}})}});
    EXPECT_FALSE(host->absorbDrawing(*single, *engine));

    const auto drawn = addPath(PathGeometry {{openSubpath({{0, 20}, {10, 20}}),
        openSubpath({{0, 30}, {10, 30}}), openSubpath({{0, 40}, {10, 40}})}});
    EXPECT_TRUE(host->absorbDrawing(*drawn, *engine));
    EXPECT_EQ(host->editablePathGeometry()->subpaths.size(), 2u);
    EXPECT_EQ(host->model()->geometry().as<PathGeometry>()->subpaths.size(), 2u) << "the model takes it too";
    EXPECT_EQ(delegate->mutations, 1);
    EXPECT_FALSE(delegate->mutating);
}

TEST_F(ShapePathEditingTest, DeletingNodesAndSubpathsCommitsOnce)
{
    const auto first = openSubpath({{0, 0}, {10, 0}, {20, 0}});
    const auto second = openSubpath({{0, 10}, {10, 10}});
    const auto item = addPath(PathGeometry {{first, second}});
    item->deleteElements({first.nodes[1].id, second.id}, *engine);
    const auto path = *item->editablePathGeometry();
    ASSERT_EQ(path.subpaths.size(), 1u);
    EXPECT_EQ(path.subpaths[0].nodes.size(), 2u);
    EXPECT_EQ(delegate->commits, 1);
}

} // namespace
} // namespace OrvaneAppKit
