#include "PenTestSupport.h"

#include "KQCanvasPaths/PathHandleDragContexts.h"
#include "KQCanvasPaths/PathJoinPlanner.h"
#include "KQCanvasPaths/PathScopeRouting.h"
#include "KQCanvasPaths/PathScreenHitTesting.h"
#include "KQCanvasPaths/PenFeedback.h"

#include <gtest/gtest.h>

namespace KQCanvasPaths {
namespace {

using namespace pentest;
using platform::Rect;

constexpr EventModifiers none {};

PathGeometry line(Point a, Point b)
{
    return geometry({openSubpath({sharp(a.x, a.y), sharp(b.x, b.y)})});
}

TEST(PathHandleDrags, RetractRadiusFollowsTheZoom)
{
    BaseLayoutEngine engine;
    engine.setViewScale(2);
    PathGeometry start = geometry({openSubpath({curved({0, 0}, std::nullopt, Point {20, 0}), sharp(50, 0)})});
    auto host = addPath(engine, start);
    const UUID node = start.subpaths[0].nodes[0].id;
    ControlHandleDragContext near(host, node, ControlSide::out, defaultHandleRetractRadius);
    near.mouseDown({20, 0}, none, 1, engine);
    near.mouseDragged({2.9, 0}, none, engine);
    EXPECT_FALSE(host->geometry->subpaths[0].nodes[0].controlOut);
    near.mouseDragged({3.1, 0}, none, engine);
    EXPECT_EQ(host->geometry->subpaths[0].nodes[0].controlOut, (Point {3.1, 0}));
    near.cancel(engine);
    EXPECT_EQ(*host->geometry, start);
    EXPECT_EQ(host->commits, 0);
}

TEST(PathHandleDrags, OptionBreaksSymmetryAndOptionClickRetracts)
{
    BaseLayoutEngine engine;
    PathGeometry start = geometry({openSubpath({sharp(-50, 0),
        curved({0, 0}, Point {-20, 0}, Point {20, 0}, PathHandleMode::symmetric), sharp(50, 0)})});
    auto host = addPath(engine, start);
    const UUID node = start.subpaths[0].nodes[1].id;
    ControlHandleDragContext mirrored(host, node, ControlSide::out, 6);
    mirrored.mouseDown({20, 0}, none, 1, engine);
    mirrored.mouseDragged({0, 30}, none, engine);
    EXPECT_EQ(host->geometry->subpaths[0].nodes[1].controlIn, (Point {0, -30}));
    mirrored.mouseDragged({0, 30}, EventModifiers::option, engine);
    EXPECT_EQ(host->geometry->subpaths[0].nodes[1].handleMode, PathHandleMode::corner);
    mirrored.mouseUp({0, 30}, none, engine);
    EXPECT_EQ(host->commits, 1);
    ControlHandleDragContext click(host, node, ControlSide::out, 6);
    click.mouseDown({0, 30}, EventModifiers::option, 1, engine);
    click.mouseUp({0, 30}, none, engine);
    EXPECT_FALSE(host->geometry->subpaths[0].nodes[1].controlOut);
    EXPECT_EQ(host->commits, 2);
}

TEST(PathHandleDrags, ExtrudePullsMirroredHandlesAndRetracts)
{
    BaseLayoutEngine engine;
    PathGeometry start = geometry({openSubpath({sharp(0, 0), sharp(50, 0), sharp(100, 0)})});
    auto host = addPath(engine, start);
    AnchorExtrudeDragContext extrude(host, start.subpaths[0].nodes[1].id, 6);
    extrude.mouseDragged({50, 40}, none, engine);
    const PathNode& node = host->geometry->subpaths[0].nodes[1];
    EXPECT_EQ(node.controlOut, (Point {50, 40}));
    EXPECT_EQ(node.controlIn, (Point {50, -40}));
    EXPECT_EQ(node.handleMode, PathHandleMode::symmetric);
    extrude.mouseDragged({52, 2}, none, engine);
    EXPECT_TRUE(host->geometry->subpaths[0].nodes[1].isSharpCorner());
    extrude.cancel(engine);
    EXPECT_EQ(*host->geometry, start);
}

TEST(PathScreenHits, ReachInScreenPoints)
{
    BaseLayoutEngine engine;
    const PathGeometry path = line({0, 0}, {100, 0});
    auto host = addPath(engine, path);
    engine.setViewScale(2);
    EXPECT_TRUE(pathHit(engine, path, *host, {50, 4}, 8));
    EXPECT_FALSE(pathHit(engine, path, *host, {50, 4.1}, 8));
    EXPECT_FALSE(pathHit(engine, geometry({openSubpath({sharp(0, 0)})}), *host, {0, 0}, 8));
    const PathGeometry twins
        = geometry({openSubpath({sharp(0, 0), sharp(4, 0)}), openSubpath({sharp(4, 0)})});
    EXPECT_EQ(nodeHit(engine, twins, *host, {4, 1}, 8), (PathGeometry::NodeIndex {0, 1}));
    const PathGeometry curvedNode = geometry({openSubpath({curved({0, 0}, std::nullopt, Point {50, 50})})});
    EXPECT_FALSE(nodeHit(engine, curvedNode, *host, {50, 50}, 8)) << "control points are never hit";
}

TEST(PathScopeRoutes, OptionPressOnASegmentInsertsOrLeavesThePress)
{
    BaseLayoutEngine engine;
    auto host = addPath(engine, line({0, 0}, {100, 0}));
    using Kind = PathScopeRoutingResult::Kind;
    EXPECT_EQ(PathScopeRouting::route({50, 3}, 1, EventModifiers::option, host, engine, 8, nullptr).kind,
        Kind::unhandled);
    const auto nothing = [](const PathHit&) { return std::optional<KQCanvasCore::SelectionID>(); };
    EXPECT_EQ(PathScopeRouting::route({50, 3}, 1, EventModifiers::option, host, engine, 8, nothing).kind,
        Kind::unhandled);
    std::optional<PathHit> inserted;
    const UUID newNode = UUID::random();
    const auto insert = [&](const PathHit& hit) {
        inserted = hit;
        return std::optional(KQCanvasCore::SelectionID::makeElement(host->id(), newNode));
    };
    EXPECT_EQ(PathScopeRouting::route({50, 9}, 1, EventModifiers::option, host, engine, 8, insert).kind,
        Kind::unhandled);
    const PathScopeRoutingResult result
        = PathScopeRouting::route({50, 8}, 1, EventModifiers::option, host, engine, 8, insert);
    EXPECT_EQ(result.kind, Kind::context) << "a press exactly at the reach inserts";
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->point, (Point {50, 0}));
    EXPECT_TRUE(engine.selection().isSelected(KQCanvasCore::SelectionID::makeElement(host->id(), newNode)));
}

// Where the window manager takes Alt with the button, Ctrl+Alt (command and option) is how the
// press reaches the canvas: command must change nothing in what option does, and alone it is a
// plain press.
TEST(PathScopeRoutes, CommandWithOptionDoesWhatOptionDoes)
{
    using Kind = PathScopeRoutingResult::Kind;
    const EventModifiers command = EventModifiers::command;
    const EventModifiers option = EventModifiers::option;
    const EventModifiers shift = EventModifiers::shift;
    struct Case {
        EventModifiers modifiers;
        bool inserts;
    };
    for (const auto& [modifiers, inserts] : {Case {option, true}, Case {{command, option}, true},
             Case {{command, option, shift}, true}, Case {command, false}, Case {none, false}}) {
        SCOPED_TRACE(modifiers.rawValue);
        BaseLayoutEngine engine;
        const PathGeometry start = line({0, 0}, {100, 0});
        auto host = addPath(engine, start);
        const UUID newNode = UUID::random();
        int insertions = 0;
        const auto insert = [&](const PathHit&) {
            ++insertions;
            return std::optional(KQCanvasCore::SelectionID::makeElement(host->id(), newNode));
        };
        const PathScopeRoutingResult onSegment
            = PathScopeRouting::route({50, 3}, 1, modifiers, host, engine, 8, insert);
        EXPECT_EQ(insertions, inserts ? 1 : 0);
        EXPECT_EQ(onSegment.kind, inserts ? Kind::context : Kind::unhandled);
    }
}

TEST(PathJoinPlans, ItemStage)
{
    BaseLayoutEngine engine;
    auto a = addPath(engine, line({0, 0}, {100, 0}));
    auto b = addPath(engine, line({500, 0}, {130, 0}));
    engine.selection().select(KQCanvasCore::LayoutItems {a, b}, false);
    const std::optional<PathJoinPlan> merge = PathJoinPlanner::joinPlan(engine);
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->kind, PathJoinPlan::Kind::mergeItems);
    EXPECT_EQ(merge->first, a->geometry->subpaths[0].nodes[1].id);
    EXPECT_EQ(merge->second, b->geometry->subpaths[0].nodes[1].id);

    auto closedOnly = addPath(engine, geometry({closedSubpath({sharp(0, 0), sharp(1, 0), sharp(1, 1)})}));
    auto twoOpen = addPath(
        engine, geometry({openSubpath({sharp(0, 0), sharp(1, 0)}), openSubpath({sharp(5, 5), sharp(6, 6)})}));
    engine.selection().select(KQCanvasCore::LayoutItems {a}, false);
    EXPECT_EQ(PathJoinPlanner::joinPlan(engine)->kind, PathJoinPlan::Kind::closeSubpath);
    engine.selection().select(KQCanvasCore::LayoutItems {twoOpen}, false);
    EXPECT_FALSE(PathJoinPlanner::joinPlan(engine));
    engine.selection().select(KQCanvasCore::LayoutItems {a, closedOnly}, false);
    EXPECT_FALSE(PathJoinPlanner::joinPlan(engine)) << "no ends on the closed item";
    auto plain
        = std::make_shared<LayoutItem>(UUID::random(), Rect::make(0, 0, 5, 5), engine.defaultLayer()->id());
    engine.add({plain});
    engine.selection().select(KQCanvasCore::LayoutItems {a, plain}, false);
    EXPECT_FALSE(PathJoinPlanner::joinPlan(engine));

    engine.selection().select(KQCanvasCore::LayoutItems {a, twoOpen, closedOnly, plain}, false);
    const std::vector<CloseTarget> targets = PathJoinPlanner::closeTargets(engine);
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].host, a);
    EXPECT_EQ(targets[2].subpathID, twoOpen->geometry->subpaths[1].id);
}

TEST(PenFeedbacks, ShapesKeepTheirScreenSize)
{
    const platform::AffineTransform identity;
    const PathNode withHandle = curved({0, 0}, std::nullopt, Point {10, 0});
    const auto band = PenFeedback::rubberBand(withHandle, {20, 20}, identity);
    ASSERT_EQ(band.elements().size(), 2u);
    EXPECT_EQ(band.elements()[1].points[1], (Point {20, 20})) << "the second control sits on the pointer";
    const PathGeometry six = geometry({openSubpath({sharp(0, 0), sharp(1, 0), sharp(2, 0)}),
        openSubpath({sharp(0, 5), sharp(1, 5), sharp(2, 5)})});
    const auto dots = PenFeedback::anchorDots(six, identity, 2);
    EXPECT_EQ(dots.pathBoundingBox(), Rect::make(-1.25, -1.25, 4.5, 7.5));
    EXPECT_EQ(PenFeedback::anchorDots(geometry({openSubpath({sharp(0, 0)})}), identity, 0)
                  .pathBoundingBox()
                  .width(),
        50000);
    const auto knobs = PenFeedback::controlHandles(withHandle, identity, 1);
    EXPECT_EQ(knobs.pathBoundingBox(), Rect::make(0, -2, 12, 4));
    EXPECT_EQ(PenFeedback::endpointRing({0, 0}, 1).pathBoundingBox(), Rect::make(-5, -5, 10, 10));
    EXPECT_EQ(PenFeedback::insertCrosshair({0, 0}, 2).pathBoundingBox(), Rect::make(-2, -2, 4, 4));
}

} // namespace
} // namespace KQCanvasPaths
