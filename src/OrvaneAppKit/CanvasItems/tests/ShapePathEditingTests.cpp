/*
 * Checks how a ShapeItem holding a path lets its nodes and subpaths be found, dragged,
 * transformed, absorbed and deleted. A test builds a PathGeometry from openSubpath, puts it on a
 * PresentingEngine through addPath, and then refers to nodes and subpaths by the ids it kept.
 * Edits show in the item's live geometry at once, while the moment they become permanent is seen
 * through the RecordingDelegate, which all items of one test share. Its counters therefore add up
 * over items, so a test with several edits compares against an earlier count or counts them
 * together.
 */
#include "OrvaneAppKit/CanvasItems/PathElementSelectables.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneAppKit {
namespace {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;
using platform::Rect;
using platform::UUID;

// Nodes keep the order of the given points, and both they and the subpath get fresh random ids.
// Two calls with equal points thus give different elements, so a test must keep the returned
// subpath to name its nodes later.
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

// Records what a ShapeItem reports and changes nothing itself, so any geometry a test reads back
// was changed by the item and not by its delegate.
class RecordingDelegate final : public ShapeItemEditingDelegate {
public:
    void commitPathEdit(ShapeItem&) override { ++commits; }
    void transformSubpaths(
        const std::vector<UUID>& subpaths, ShapeItem&, const platform::AffineTransform& transform) override
    {
        transforms.emplace_back(subpaths, transform);
    }
    bool isMutating() const override { return mutating; }
    void setMutating(bool value) override
    {
        // Only the switch to true is counted, so one complete begin and end pair leaves mutations
        // at 1 and mutating at false.
        mutating = value;
        if (value)
            ++mutations;
    }
    void announceModelChange() override { }
    int commits = 0;
    std::vector<std::pair<std::vector<UUID>, platform::AffineTransform>> transforms;
    int mutations = 0;
    bool mutating = false;
};

class ShapePathEditingTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: queue exists before install takes
    // it, and the controller and engine are made after the manual queue is in place. Moving
    // previousQueue above queue would install an empty pointer.
    ShapePathEditingTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
    }
    // The body runs before the members are destroyed, so the earlier queue is back in place while
    // the engine, controller and manual queue go away, and the next test does not inherit this
    // one.
    ~ShapePathEditingTest() override { platform::MainQueue::install(previousQueue); }

    // Without a fill the shape is given Paint::noneEverywhere, which matters to hit tests, as a
    // shown fill makes the inside count. The path is moved into the model, and the delegate is set
    // before the engine receives the item.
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
    // The middle point comes last in the list, so node order and order along the line differ.
    const auto subpath = openSubpath({{0, 0}, {10, 0}, {5, 0}});
    const auto item = addPath(PathGeometry {{subpath}});
    // The last node is 3 away and the other two about 5.83, beyond the tolerance of 4.
    EXPECT_EQ(item->element({5, 3}, 4), subpath.nodes[2].id);
    EXPECT_EQ(item->element({5, 4}, 4), subpath.nodes[2].id) << "exactly at the tolerance";
    EXPECT_FALSE(item->element({5, 4.01}, 4));
    // The first and last nodes are both 2.5 away and the second 7.5, so the tie is settled by node
    // order.
    EXPECT_EQ(item->element({2.5, 0}, 5), subpath.nodes[0].id) << "equal distances: the first node";
}

TEST_F(ShapePathEditingTest, RubberBandIncludesTheMinimumEdgeOnly)
{
    const auto subpath = openSubpath({{0, 0}, {10, 0}, {20, 0}});
    const auto item = addPath(PathGeometry {{subpath}});
    // The band spans x from 0 to 10. The node at x = 0 lies on the minimum edge and is taken,
    // while the one at x = 10 lies on the maximum edge and is left out, so two bands side by side
    // do not both take a node on their common edge.
    EXPECT_EQ(item->elements(Rect::make(0, -1, 10, 2)), std::vector<UUID> {subpath.nodes[0].id});
    EXPECT_EQ(item->selectable(subpath.nodes[1].id)->selectionID(),
        KQCanvasCore::SelectionID::makeElement(item->id(), subpath.nodes[1].id));
    // One lookup serves both kinds of element: a node id gives an AnchorSelectable, a subpath id a
    // SubpathSelectable, and an unknown id gives null.
    EXPECT_TRUE(std::dynamic_pointer_cast<AnchorSelectable>(item->selectable(subpath.nodes[1].id)));
    EXPECT_TRUE(std::dynamic_pointer_cast<SubpathSelectable>(item->selectable(subpath.id)));
    EXPECT_FALSE(item->selectable(UUID::random()));
}

TEST_F(ShapePathEditingTest, PenContinuesOnlyAnOpenSingleSubpathOfTwoOrMoreNodes)
{
    const auto open = openSubpath({{0, 0}, {10, 0}});
    EXPECT_TRUE(addPath(PathGeometry {{open}})->penExtensionEndpoints());
    EXPECT_FALSE(addPath(PathGeometry {{openSubpath({{0, 0}})}})->penExtensionEndpoints());
    // A copy with the same nodes and ids, so being closed is the one difference from the path that
    // was accepted above.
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
    // Taken before the first move, because revertMove needs the starting place handed back to it.
    const auto origin = movable.moveOrigin();
    // Moves are deltas that add up: x is 10 + 3 + 1 = 14 and y is 0 + 4 + 1 = 5.
    movable.applyMove({3, 4});
    movable.applyMove({1, 1});
    EXPECT_EQ(item->localPoint(subpath.nodes[1].id), (platform::Point {14, 5}));
    movable.revertMove(origin, *engine);
    EXPECT_EQ(item->localPoint(subpath.nodes[1].id), (platform::Point {10, 0}));
    // Neither the live moves nor the revert reach the delegate; a commit is reported by commitMove
    // alone.
    EXPECT_EQ(delegate->commits, 0);
    EXPECT_TRUE(movable.commitMove(*engine));
    EXPECT_EQ(delegate->commits, 1);
}

TEST_F(ShapePathEditingTest, ANodeSnapsAsAnAnchorItOwns)
{
    const auto subpath = openSubpath({{0, 0}, {10, 4}});
    const auto item = addPath(PathGeometry {{subpath}});
    const auto anchor = std::dynamic_pointer_cast<AnchorSelectable>(item->selectable(subpath.nodes[1].id));
    ASSERT_TRUE(anchor);
    // The feature carries the node's own selection id as its owner, which ties the snap point to
    // the element it came from.
    const auto features = anchor->snapFeatures(*engine);
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(*features[0].geometry.point(), (platform::Point {10, 4}));
    EXPECT_EQ(features[0].owner, KQCanvasCore::SelectionID::makeElement(item->id(), subpath.nodes[1].id));
    // The replacement has new random ids, so the anchor held from before no longer finds its node.
    // It must answer with no features instead of its old position.
    item->replacePathGeometry(PathGeometry {{openSubpath({{0, 0}, {1, 1}})}});
    EXPECT_TRUE(anchor->snapFeatures(*engine).empty()) << "the node is gone";
}

TEST_F(ShapePathEditingTest, ScopeReachesEightScreenPointsAroundTheOutlineAndInsideAShownFill)
{
    const auto square = *ShapeGeometry::rectangle(Rect::make(0, 0, 100, 100))
                             .asEditablePath(OrvaneCore::CornerStyle::circular);
    const auto hollow = addPath(*square.as<PathGeometry>());
    // The eight points are measured on screen: at scale 4 they are 8 / 4 = 2 units, and the probe
    // lies 7.5 / 4 = 1.875 units from the left edge. The tolerance passed is 0, so the reach comes
    // from the view scale alone.
    for (const double scale : {1.0, 4.0}) {
        engine->setViewScale(scale);
        EXPECT_TRUE(hollow->scopeContains({-7.5 / scale, 50}, 0, *engine));
        EXPECT_TRUE(hollow->scopeContains({7.5 / scale, 50}, 0, *engine));
        EXPECT_FALSE(hollow->scopeContains({50, 50}, 0, *engine));
    }
    // The same outline with a shown fill accepts its middle, 50 units from the nearest edge, where
    // the hollow one refused it.
    const auto filled = addPath(*square.as<PathGeometry>(), OrvaneCore::Paint::defaultPaint());
    EXPECT_TRUE(filled->scopeContains({50, 50}, 0, *engine));
}

TEST_F(ShapePathEditingTest, AbsorbsOnlyTheFirstSubpathOfADrawingWithTwoNodes)
{
    const auto host = addPath(PathGeometry {{openSubpath({{0, 0}, {10, 0}})}});
    // A drawing of one node is refused, and the later count of one mutation shows that the refusal
    // never switched the delegate to mutating.
    const auto single = addPath(PathGeometry {{openSubpath({{5, 5}})}});
    EXPECT_FALSE(host->absorbDrawing(*single, *engine));

    // Three subpaths are offered and one is taken, so the host goes from 1 to 2 and not to 4.
    const auto drawn = addPath(PathGeometry {{openSubpath({{0, 20}, {10, 20}}),
        openSubpath({{0, 30}, {10, 30}}), openSubpath({{0, 40}, {10, 40}})}});
    EXPECT_TRUE(host->absorbDrawing(*drawn, *engine));
    EXPECT_EQ(host->editablePathGeometry()->subpaths.size(), 2u);
    // The item's editable path and the model's geometry are read separately, since a change to
    // just one of them would leave the two out of step.
    EXPECT_EQ(host->model()->geometry().as<PathGeometry>()->subpaths.size(), 2u) << "the model takes it too";
    EXPECT_EQ(delegate->mutations, 1);
    EXPECT_FALSE(delegate->mutating);
}

TEST_F(ShapePathEditingTest, DeletingNodesAndSubpathsCommitsOnce)
{
    const auto first = openSubpath({{0, 0}, {10, 0}, {20, 0}});
    const auto second = openSubpath({{0, 10}, {10, 10}});
    const auto item = addPath(PathGeometry {{first, second}});
    // One call mixes a node id and a subpath id: the first subpath drops from 3 nodes to 2, the
    // second goes entirely, and both changes share a single commit.
    item->deleteElements({first.nodes[1].id, second.id}, *engine);
    const auto path = *item->editablePathGeometry();
    ASSERT_EQ(path.subpaths.size(), 1u);
    EXPECT_EQ(path.subpaths[0].nodes.size(), 2u);
    EXPECT_EQ(delegate->commits, 1);
}

TEST_F(ShapePathEditingTest, DeletionsThatLeaveFewerThanTwoNodesAreRefusedAsAWhole)
{
    const auto line = openSubpath({{0, 0}, {10, 0}});
    const auto open3 = openSubpath({{0, 0}, {10, 0}, {20, 0}});
    const auto a = openSubpath({{0, 0}, {10, 0}});
    const auto b = openSubpath({{0, 10}, {10, 10}});
    auto triangle = openSubpath({{0, 20}, {10, 20}, {5, 30}});
    triangle.isClosed = true;
    const auto three = openSubpath({{0, 40}, {10, 40}, {20, 40}});
    struct Case {
        const char* name;
        std::vector<PathSubpath> subpaths;
        std::vector<UUID> doomed;
        // Node counts per remaining subpath; empty when refused.
        std::vector<std::size_t> left;
    };
    // The limit of two nodes is on the whole path, not on a subpath: the triangle may shrink to
    // one node because 1 + 3 = 4 remain, while removing a and one node of b leaves 1 and is
    // refused. Ids that overlap count once, so the same node given twice takes 3 to 2, not to 1.
    // An unknown id removes nothing, yet the call still commits.
    const Case cases[] = {
        {"two-node line, one node", {line}, {line.nodes[0].id}, {}},
        {"three-node path, one node", {open3}, {open3.nodes[1].id}, {2}},
        {"one of two subpaths", {a, b}, {a.id}, {2}},
        {"a subpath and a node of the other", {a, b}, {a.id, b.nodes[0].id}, {}},
        {"triangle down to one node", {triangle, three}, {triangle.nodes[0].id, triangle.nodes[1].id},
            {1, 3}},
        {"the same node twice", {open3}, {open3.nodes[0].id, open3.nodes[0].id}, {2}},
        {"a subpath and its own nodes", {a, b}, {a.id, a.nodes[0].id, a.nodes[1].id}, {2}},
        {"an id of nothing", {open3}, {UUID::random()}, {3}},
    };
    for (const auto& test : cases) {
        const PathGeometry original {test.subpaths};
        const auto item = addPath(original);
        // The delegate is shared by the items of all cases, so the count is compared with its
        // value just before this deletion.
        const int commitsBefore = delegate->commits;
        item->deleteElements(test.doomed, *engine);
        const auto path = *item->editablePathGeometry();
        // A refusal is all or nothing: the path equals the original, ids included, and no commit
        // is reported.
        if (test.left.empty()) {
            EXPECT_EQ(path, original) << test.name;
            EXPECT_EQ(delegate->commits, commitsBefore) << test.name;
            continue;
        }
        // Stops the test on a wrong count, as the loop below would otherwise index past the
        // remaining subpaths.
        ASSERT_EQ(path.subpaths.size(), test.left.size()) << test.name;
        for (std::size_t index = 0; index < test.left.size(); ++index)
            EXPECT_EQ(path.subpaths[index].nodes.size(), test.left[index]) << test.name;
        EXPECT_EQ(delegate->commits, commitsBefore + 1) << test.name;
    }
    const auto item = addPath(PathGeometry {{triangle, three}});
    item->deleteElements({triangle.nodes[0].id, triangle.nodes[1].id}, *engine);
    EXPECT_TRUE(item->editablePathGeometry()->subpaths[0].isClosed) << "a closed subpath stays closed";
    EXPECT_EQ(item->editablePathGeometry()->subpaths[0].id, triangle.id);
}

TEST_F(ShapePathEditingTest, ElementTransformBoundsCoverSelectedSubpathsOnly)
{
    const auto a = openSubpath({{0, 0}, {10, 0}});
    const auto dot = openSubpath({{30, 40}});
    const auto single = addPath(PathGeometry {{a}});
    EXPECT_FALSE(single->elementTransformBounds({a.id}, *engine)) << "one subpath: no element box";

    const auto item = addPath(PathGeometry {{a, dot}});
    EXPECT_FALSE(item->elementTransformBounds({a.nodes[0].id, a.nodes[1].id}, *engine)) << "nodes only";
    // A subpath of one node has a box of zero size at that node, and this still counts as a box.
    // Joined with the line from (0, 0) to (10, 0) it gives 30 by 40.
    EXPECT_EQ(item->elementTransformBounds({dot.id}, *engine), Rect::make(30, 40, 0, 0));
    EXPECT_EQ(item->elementTransformBounds({a.id, dot.id}, *engine), Rect::make(0, 0, 30, 40));

    // With a node id alone the transform does begin, but its list of subpaths is empty, so
    // applying it leaves the geometry as it was.
    item->beginElementTransform({a.nodes[0].id}, *engine);
    ASSERT_TRUE(item->subpathTransform());
    EXPECT_TRUE(item->subpathTransform()->subpathIDs.empty());
    item->applyElementTransform(platform::AffineTransform::translation(5, 5), *engine);
    EXPECT_EQ(*item->editablePathGeometry(), (PathGeometry {{a, dot}})) << "nodes are not moved here";
    item->endElementTransform(false, *engine);
}

TEST_F(ShapePathEditingTest, ElementTransformStepsStartFromTheSnapshotAndCommitOnce)
{
    const auto a = openSubpath({{0, 0}, {10, 0}});
    const auto b = openSubpath({{0, 10}, {10, 10}});
    const PathGeometry original {{a, b}};
    const auto item = addPath(original);

    item->beginElementTransform({a.id}, *engine);
    item->applyElementTransform(platform::AffineTransform::translation(5, 0), *engine);
    // Each step is applied to the geometry saved at the beginning: the node lands at 0 + 7 = 7,
    // not at 5 + 7 = 12. A caller passes the total transform so far, not the change since the last
    // step.
    item->applyElementTransform(platform::AffineTransform::translation(7, 0), *engine);
    EXPECT_EQ(item->localPoint(a.nodes[0].id), (platform::Point {7, 0})) << "steps do not accumulate";
    EXPECT_EQ(item->localPoint(b.nodes[0].id), (platform::Point {0, 10}));
    item->endElementTransform(false, *engine);
    EXPECT_EQ(*item->editablePathGeometry(), original) << "cancelling restores the snapshot";
    EXPECT_FALSE(item->subpathTransform());

    item->beginElementTransform({a.id}, *engine);
    item->applyElementTransform(platform::AffineTransform::translation(5, 0), *engine);
    // The last transform decides. Ending on identity puts the geometry back and reports nothing,
    // even with commit set to true and a real step in between.
    item->applyElementTransform(platform::AffineTransform::identity(), *engine);
    item->endElementTransform(true, *engine);
    EXPECT_TRUE(delegate->transforms.empty()) << "back at the start: nothing to commit";

    item->beginElementTransform({a.id}, *engine);
    item->applyElementTransform(platform::AffineTransform::translation(3, 4), *engine);
    item->endElementTransform(true, *engine);
    ASSERT_EQ(delegate->transforms.size(), 1u);
    // The delegate receives the subpath ids and the final transform, not the resulting points. The
    // second node ends at 10 + 3 = 13 and 0 + 4 = 4.
    EXPECT_EQ(delegate->transforms[0].first, std::vector<UUID> {a.id});
    EXPECT_EQ(delegate->transforms[0].second, platform::AffineTransform::translation(3, 4));
    EXPECT_EQ(item->localPoint(a.nodes[1].id), (platform::Point {13, 4}));
}

TEST_F(ShapePathEditingTest, ElementTransformsOfATurnedItemFollowTheCanvasAxes)
{
    const auto a = openSubpath({{0, 0}, {10, 0}});
    const auto b = openSubpath({{0, 10}, {10, 10}});
    const auto item = addPath(PathGeometry {{a, b}});
    item->setRotation(std::numbers::pi / 2);
    // Reads the item's transform and the node's live local point anew on each call, so the two
    // results can be compared as canvas positions.
    const auto canvasPoint
        = [&] { return engine->effectiveTransform(*item).apply(*item->localPoint(a.nodes[0].id)); };
    const platform::Point before = canvasPoint();
    item->beginElementTransform({a.id}, *engine);
    // The translation is given along the canvas axes. Applied straight to the local points of an
    // item turned by a quarter, it would show as a vertical shift; the item has to turn it into
    // local terms first. The tolerance allows for rounding in the rotation.
    item->applyElementTransform(platform::AffineTransform::translation(10, 0), *engine);
    const platform::Point after = canvasPoint();
    EXPECT_NEAR(after.x - before.x, 10, 1e-9);
    EXPECT_NEAR(after.y - before.y, 0, 1e-9);
}

} // namespace
} // namespace OrvaneAppKit
