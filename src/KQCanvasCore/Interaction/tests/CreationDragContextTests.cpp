/*
 * Checks how a creation drag turns pointer positions into a new box or line, and the snapping and
 * handle helpers it can be read alongside. Rectangle fitting, the snapper and the handle target
 * are called directly, while the drag context runs through callbacks that record the shapes it
 * asks for. On the press the context obtains a provisional item and adds it to the engine; drags
 * reshape it, and the release either finishes it or takes it out again.
 */
#include "InteractionTestSupport.h"

#include "KQCanvasCore/Interaction/CreationDragContext.h"
#include "KQCanvasCore/Interaction/HandleDragTarget.h"
#include "KQCanvasCore/Snapping/CreationSnapper.h"

#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using namespace InteractionTestSupport;
using Shape = CreationDragContext::Provisional::Shape;

// Offers one anchor at {100, 97}, deliberately off the multiples of 10, so a result shows whether
// the anchor or a 10 unit grid won.
class AnchorTargets : public SnapTargetProvider {
public:
    std::vector<SnapFeature> snapTargets(const BaseLayoutEngine&) override
    {
        return {{Point {100, 97}, SnapFeatureKind::Case::anchor, std::nullopt, std::nullopt}};
    }
};

TEST(FittedRects, AspectAndFreeRules)
{
    // The extent that needs the larger rectangle wins: a width of 30 calls for a height of 15,
    // which covers the 10 dragged. The rectangle still grows towards the pointer, here to the left
    // and down. Centring uses 30 by 15 as half the size, giving 60 by 30.
    EXPECT_EQ(CreationDragContext::fittedRect({0, 0}, {-30, 10}, {2, 1}, false), rect(-30, 0, 30, 15));
    EXPECT_EQ(CreationDragContext::fittedRect({0, 0}, {-30, 10}, {2, 1}, true), rect(-30, -15, 60, 30));
    // A zero width cannot give a ratio, so the rectangle simply spans the two points.
    EXPECT_EQ(CreationDragContext::fittedRect({10, 10}, {4, 16}, {0, 5}, false), rect(4, 10, 6, 6));
}

TEST(CreationSnappers, GridFallbackLosesToAnObjectSnap)
{
    Fixture f;
    f.engine.snapping().setSnapsToGrid(true);
    // For the pointer {98, 100} the grid point is {100, 100} and the anchor is about 3.6 units
    // away. This policy lets the object snap win, so the expected result is {100, 97}.
    f.engine.snapping().setGrid(GridSnap(10, {0, 0}, GridSnap::OverridePolicy::objectSnapsMayBeat));
    f.engine.snapping().registerSnapTargetProvider(std::make_shared<AnchorTargets>());
    auto item = addItem(f.engine, rect(0, 0, 1, 1));
    CreationSnapper snapper(8);
    EXPECT_EQ(snapper.snap({98, 100}, none, f.engine.snapping()), (Point {98, 100}))
        << "no session before begin";
    // Snapping needs a session, which begin opens and end closes. Without one the point comes back
    // unchanged.
    snapper.begin(*item, f.engine.snapping());
    // A view scale of zero must still leave a usable reach, so the anchor is found all the same.
    f.engine.setViewScale(0);
    EXPECT_EQ(snapper.snap({98, 100}, none, f.engine.snapping()), (Point {100, 97}));
    EXPECT_EQ(snapper.snap({98, 100}, EventModifiers::control, f.engine.snapping()), (Point {98, 100}));
    snapper.end(f.engine.snapping());
    EXPECT_FALSE(f.engine.snapping().snapSession());
}

TEST(CreationSnappers, HoverPreviewRestoresTheSessionItReplaced)
{
    Fixture f;
    f.engine.snapping().registerSnapTargetProvider(std::make_shared<AnchorTargets>());
    // The preview must hand back the very session that was running before it, because a hover may
    // not disturb a gesture in progress.
    const auto running = f.engine.snapping().beginSnapSession({});
    const auto [point, result] = CreationSnapper::hoverPreview({98, 100}, f.engine.snapping(), 8, false);
    EXPECT_EQ(point, (Point {100, 97}));
    EXPECT_TRUE(result.snapped());
    EXPECT_EQ(f.engine.snapping().snapSession(), running);
    // With the last argument true the preview leaves the point alone and reports no snap, even
    // though the anchor is near.
    const auto [still, none] = CreationSnapper::hoverPreview({98, 100}, f.engine.snapping(), 8, true);
    EXPECT_EQ(still, (Point {98, 100}));
    EXPECT_EQ(none, SnapResult::none());
}

// A box or line tool that records the shapes the context gives it.
struct CreationFixture : Fixture {
    // Replaced by the factory on each press, so it refers to the item of the latest tool pressed.
    std::shared_ptr<TestItem> made;
    Rect lastRect;
    std::pair<Point, Point> lastLine;
    int adjusted = 0;

    // The callbacks capture this fixture, so it has to outlive the returned context. Tools made
    // from one fixture share the recorded rectangle, line and item, and each new press overwrites
    // the item.
    std::unique_ptr<CreationDragContext> tool(Shape shape)
    {
        return std::make_unique<CreationDragContext>(
            3,
            [this](std::uint16_t code, EventModifiers, LayoutItem&) {
                // Code 126 stands for a key the tool consumes; other codes return false and leave
                // the count alone.
                adjusted += code == 126;
                return code == 126;
            },
            [this, shape](Point, BaseLayoutEngine& engine) {
                // The item is created without being added to the engine or marked provisional,
                // which leaves both steps to the context.
                made = std::make_shared<TestItem>(rect(0, 0, 0, 0), engine.defaultLayer()->id());
                CreationDragContext::Provisional provisional;
                provisional.shape = shape;
                provisional.item = made;
                provisional.setRect = [this](const Rect& r) {
                    lastRect = r;
                    made->setFrame(r);
                };
                // Box drags do not use this 2 to 1 ratio: with shift held they give squares.
                provisional.aspect = [] { return platform::Size {2, 1}; };
                provisional.setEndpoints = [this](Point a, Point b) { lastLine = {a, b}; };
                return provisional;
            });
    }
};

TEST(CreationDrag, ShiftSquaresAndOptionCentres)
{
    CreationFixture f;
    f.engine.snapping().setSnappingEnabled(false);
    auto box = f.tool(Shape::box);
    box->mouseDown({10, 10}, none, 1, f.engine);
    ASSERT_TRUE(f.made);
    EXPECT_TRUE(f.made->isProvisional());
    EXPECT_EQ(f.engine.findItem(f.made->id()), f.made);
    // The drag spans 15 by 30 and shift takes the longer side, giving a 30 unit square from the
    // press point. Option instead keeps 15 by 30 as half extents around {10, 10}.
    box->mouseDragged({25, 40}, EventModifiers::shift, f.engine);
    EXPECT_EQ(f.lastRect, rect(10, 10, 30, 30));
    box->mouseDragged({25, 40}, EventModifiers::option, f.engine);
    EXPECT_EQ(f.lastRect, rect(-5, -20, 30, 60));
    box->mouseUp({25, 40}, none, f.engine);
    EXPECT_EQ(f.recorder->finished.back(), (LayoutItems {f.made}));

    auto line = f.tool(Shape::line);
    line->mouseDown({0, 0}, none, 1, f.engine);
    // The direction to {10, 3} is nearest to horizontal, and the end becomes {10, 0}, the
    // projection of the pointer and not a point at its full distance. Option mirrors that end
    // through the press point for the other one.
    line->mouseDragged({10, 3}, EventModifiers {EventModifiers::shift, EventModifiers::option}, f.engine);
    expectNear(f.lastLine.first, {-10, 0});
    expectNear(f.lastLine.second, {10, 0});
}

TEST(CreationDrag, ShiftRoundsToTheGridUnlessControlIsHeld)
{
    CreationFixture f;
    f.engine.snapping().setSnapsToGrid(true);
    f.engine.snapping().setGrid(GridSnap(10, {0, 0}, GridSnap::OverridePolicy::hardQuantize));
    auto box = f.tool(Shape::box);
    box->mouseDown({0, 0}, none, 1, f.engine);
    // The longer side of 17 becomes 20 on the 10 unit grid. This rounding is not reported as a
    // snap, so the last result stays empty. Adding control skips the rounding and leaves a 17 unit
    // square.
    box->mouseDragged({13, 17}, EventModifiers::shift, f.engine);
    EXPECT_EQ(f.lastRect, rect(0, 0, 20, 20));
    EXPECT_EQ(box->snapper().lastResult(), SnapResult::none());
    box->mouseDragged({13, 17}, EventModifiers {EventModifiers::shift, EventModifiers::control}, f.engine);
    EXPECT_EQ(f.lastRect, rect(0, 0, 17, 17));
}

TEST(CreationDrag, SmallReleasesAndCancelRemoveTheItem)
{
    CreationFixture f;
    // The snapshot also holds the selection and whether a snap session is open, so a discarded
    // click must leave none of these behind.
    const EngineState before = capture(f.engine);
    auto click = f.tool(Shape::box);
    click->mouseDown({10, 10}, none, 1, f.engine);
    click->mouseUp({10, 10}, none, f.engine);
    EXPECT_EQ(capture(f.engine), before);

    auto thin = f.tool(Shape::box);
    thin->mouseDown({10, 10}, none, 1, f.engine);
    // The box is 10 wide but 1 high and is kept, so a single large extent is sufficient.
    thin->mouseDragged({20, 11}, none, f.engine);
    thin->mouseUp({20, 11}, none, f.engine);
    EXPECT_TRUE(f.engine.findItem(f.made->id())) << "one extent above the minimum is enough";

    // Taken again because the thin box stays in the engine and belongs to the state that later
    // gestures must restore.
    const EngineState withThin = capture(f.engine);
    auto cancelled = f.tool(Shape::line);
    cancelled->mouseDown({50, 50}, none, 1, f.engine);
    cancelled->mouseDragged({90, 50}, none, f.engine);
    cancelled->cancel(f.engine);
    EXPECT_EQ(capture(f.engine), withThin);

    auto shortLine = f.tool(Shape::line);
    shortLine->mouseDown({50, 50}, none, 1, f.engine);
    // A line of length 2 is too short to keep and is removed on release, just as if it had been
    // cancelled.
    shortLine->mouseDragged({52, 50}, none, f.engine);
    shortLine->mouseUp({52, 50}, none, f.engine);
    EXPECT_EQ(capture(f.engine), withThin);
}

TEST(CreationDrag, ConsumedKeysReapplyTheLastDrag)
{
    CreationFixture f;
    f.engine.snapping().setSnappingEnabled(false);
    auto box = f.tool(Shape::box);
    box->mouseDown({0, 0}, none, 1, f.engine);
    // Clears what the press posted, so the single notification counted next comes from the
    // consumed key.
    f.recorder->clear();
    EXPECT_TRUE(box->interactionKeyDown(126, none, false, f.engine));
    EXPECT_EQ(f.recorder->posted.size(), 1u);
    EXPECT_FALSE(box->interactionKeyDown(36, none, false, f.engine));
    box->mouseDragged({20, 30}, EventModifiers::shift, f.engine);
    // Emptying the record proves that the key itself applies the shape again. The key arrives
    // without modifiers, yet the result is a 30 unit square and not 20 by 30, so the shift state
    // of the last drag is kept.
    f.lastRect = {};
    EXPECT_TRUE(box->interactionKeyDown(126, none, false, f.engine));
    EXPECT_EQ(f.lastRect, rect(0, 0, 30, 30));
}

TEST(HandleDragTargets, AngleStepsAndReachInLayoutUnits)
{
    Fixture f;
    auto item = addItem(f.engine, rect(0, 0, 100, 100));
    const double thirty = std::numbers::pi / 6;
    // The pointer is 10 units out at 30 degrees, nearer to 45 than to 0 with steps of 45. The
    // target turns to 45 degrees and keeps its distance of 10.
    const Point pointer {10 * std::cos(thirty), 10 * std::sin(thirty)};
    const HandleDragTarget snapped
        = handleDragTarget(f.engine, pointer, *item, {0, 0}, std::numbers::pi / 4, 10);
    expectNear(snapped.local, {10 * std::cos(std::numbers::pi / 4), 10 * std::sin(std::numbers::pi / 4)});
    EXPECT_EQ(handleDragTarget(f.engine, pointer, *item, {0, 0}, std::nullopt, 10).local, pointer);

    auto group = makeGroup(f.layerID());
    f.engine.add({group});
    Placement scaled = group->placement();
    // The reach is converted into the child's own units: 10 divided by the group scale of 4 and
    // the view scale of 2 is 1.25.
    scaled.scale = {4, 4};
    group->setPlacement(scaled);
    auto child = std::make_shared<TestItem>(rect(0, 0, 10, 10), group->id());
    f.engine.add({child});
    f.engine.setViewScale(2);
    EXPECT_NEAR(handleDragTarget(f.engine, {20, 0}, *child, {0, 0}, std::nullopt, 10).reach, 1.25, 1e-12);
}

} // namespace
} // namespace KQCanvasCore
