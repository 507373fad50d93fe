/*
 * Covers resizing and rotating an item by a handle, from the rectangle arithmetic up to whole
 * gestures on an engine. A press opens a snap session and fixes the starting state, drags
 * recompute the item from that state, and a release commits or restores it. Modifiers change how a
 * drag is read, so the same pointer position can give different results. Small fixtures provide
 * the items, and state snapshots show whether an abandoned gesture left a trace.
 */
#include "InteractionTestSupport.h"

#include "KQCanvasCore/Interaction/ResizeContext.h"
#include "KQCanvasCore/Interaction/RotateContext.h"

#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using namespace InteractionTestSupport;

TEST(ResizeRules, FreeAndAspectRules)
{
    // The 2 to 1 frame makes the aspect cases easy to follow. The corner drag {0, 25} projected on
    // the diagonal {100, 50} gives 1250 / 12500, a growth of a tenth, hence 110 by 55. The top
    // edge drag makes the height 60, a factor of 1.2, so the width becomes 120, with 10 added on
    // each side and the bottom edge left in place.
    const Rect frame = rect(0, 0, 100, 50);
    struct Case {
        const char* name;
        ResizeHandle handle;
        Point d;
        bool aspect;
        bool centred;
        Rect expected;
    } cases[] {
        {"right edge", ResizeHandle::right, {20, 0}, false, false, rect(0, 0, 120, 50)},
        {"right edge centred", ResizeHandle::right, {20, 0}, false, true, rect(-20, 0, 140, 50)},
        {"left edge past the right one", ResizeHandle::left, {150, 0}, false, false, rect(100, 0, 50, 50)},
        {"corner keeps the aspect", ResizeHandle::bottomRight, {0, 25}, true, false, rect(0, 0, 110, 55)},
        {"top edge keeps the aspect", ResizeHandle::top, {0, -10}, true, false, rect(-10, -10, 120, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect result = c.aspect ? ResizeContext::aspectRect(frame, c.handle, c.d, c.centred)
                                     : ResizeContext::freeRect(frame, c.handle, c.d, c.centred);
        expectNear(result.origin, c.expected.origin);
        expectNear({result.width(), result.height()}, {c.expected.width(), c.expected.height()});
    }
    // A zero width has no ratio to keep, so the width just takes the 5 units dragged and the
    // height stays at 50.
    EXPECT_EQ(
        ResizeContext::aspectRect(rect(0, 0, 0, 50), ResizeHandle::right, {5, 0}, false), rect(0, 0, 5, 50));
}

struct ResizeFixture : Fixture {
    std::shared_ptr<TestItem> item = addItem(engine, rect(0, 0, 100, 50));
    // Its left edge at x 200 is the snap target for the right handle of the first item.
    std::shared_ptr<TestItem> other = addItem(engine, rect(200, 0, 50, 50));
};

TEST(Resize, DragsTheHandleAndSnapsIt)
{
    ResizeFixture f;
    ResizeContext context(f.item, ResizeHandle::right);
    context.mouseDown({100, 25}, none, 1, f.engine);
    EXPECT_TRUE(f.engine.snapping().snapSession());
    // The handle is 4 units short of the edge at 200 and is pulled onto it. Holding control at the
    // same position gives the plain width of 196.
    context.mouseDragged({196, 25}, none, f.engine);
    EXPECT_EQ(f.item->frame(), rect(0, 0, 200, 50)) << "the handle snaps onto the other item's edge";
    EXPECT_FALSE(context.statusLabels(f.engine).empty());
    context.mouseDragged({196, 25}, EventModifiers::control, f.engine);
    EXPECT_EQ(f.item->frame(), rect(0, 0, 196, 50));
    EXPECT_EQ(context.lastSnapResult(), SnapResult::none());
    // No mouse event follows the key change, so the context must apply the last pointer position
    // again. Option mirrors the 96 units dragged to the left side, and 100 + 2 * 96 makes 292.
    context.flagsChanged(EventModifiers {EventModifiers::control, EventModifiers::option}, f.engine);
    EXPECT_EQ(f.item->frame(), rect(-96, 0, 292, 50));
    context.mouseUp({196, 25}, none, f.engine);
    EXPECT_EQ(f.recorder->finished, (std::vector<LayoutItems> {{f.item}}));
    EXPECT_FALSE(f.engine.snapping().snapSession());
}

TEST(Resize, ReachFollowsTheViewScaleAndTheGridPolicy)
{
    struct Case {
        // The reach shrinks as the view is enlarged, so a pointer 5 units from the edge snaps at
        // scale 1 but not at scale 2. A scale of 0 must still give a usable reach.
        double viewScale;
        std::optional<GridSnap::OverridePolicy> policy;
        double expectedWidth;
    } cases[] {
        {2, std::nullopt, 195}, // 5 points away at scale 2 is beyond the reach of 4
        {0, std::nullopt, 200},
        {1, GridSnap::OverridePolicy::hardQuantize, 192},
        {1, GridSnap::OverridePolicy::objectSnapsMayBeat, 200},
    };
    for (const Case& c : cases) {
        ResizeFixture f;
        f.engine.setViewScale(c.viewScale);
        if (c.policy) {
            f.engine.snapping().setSnapsToGrid(true);
            // On a 32 unit grid, 195 rounds to 192. Hard quantizing keeps that value, while the
            // other policy lets the item's edge at 200 win.
            f.engine.snapping().setGrid(GridSnap(32, {0, 0}, *c.policy));
        }
        ResizeContext context(f.item, ResizeHandle::right);
        context.mouseDown({100, 25}, none, 1, f.engine);
        context.mouseDragged({195, 25}, none, f.engine);
        EXPECT_EQ(f.item->frame().size.width, c.expectedWidth) << c.viewScale;
    }
}

TEST(Resize, RefusedCommitAndCancelRestoreTheFrame)
{
    ResizeFixture f;
    f.item->acceptsCommit = false;
    // The snapshot includes placement, bounds, selection and snap session, so a refused commit
    // must undo the geometry and also close the session.
    const EngineState before = capture(f.engine);
    ResizeContext refused(f.item, ResizeHandle::bottomRight);
    refused.mouseDown({100, 50}, none, 1, f.engine);
    refused.mouseDragged({130, 90}, none, f.engine);
    refused.mouseUp({130, 90}, none, f.engine);
    EXPECT_EQ(capture(f.engine), before);
    EXPECT_TRUE(f.recorder->finished.empty());
    // The top left handle moves the origin as well as the size, so the cancel has to restore both.
    ResizeContext cancelled(f.item, ResizeHandle::topLeft);
    cancelled.mouseDown({0, 0}, none, 1, f.engine);
    cancelled.mouseDragged({-30, -10}, EventModifiers::shift, f.engine);
    cancelled.cancel(f.engine);
    EXPECT_EQ(capture(f.engine), before);
}

TEST(Resize, RotatedItemKeepsItsFixedEdge)
{
    Fixture f;
    auto item = addItem(f.engine, rect(0, 0, 100, 50));
    item->setRotation(std::numbers::pi / 2);
    f.engine.snapping().setSnappingEnabled(false);
    const platform::AffineTransform before = f.engine.renderTransform(*item);
    // The left handle is dragged, so the middle of the right edge must stay at this canvas point.
    const Point fixedBefore = before.apply(Point {100, 25});
    ResizeContext context(item, ResizeHandle::left);
    // Events use canvas coordinates, so the handle's local position is mapped through the item's
    // transform first.
    const Point grip = before.apply(Point {0, 25});
    context.mouseDown(grip, none, 1, f.engine);
    // Along the item's own x axis, which points down on the canvas after the quarter turn.
    context.mouseDragged(grip + Point {0, 30}, none, f.engine);
    // The left edge moves 30 units inward, leaving a width of 70. Local x starts again at the new
    // left edge, so the fixed point is now {70, 25} and has to land where {100, 25} did.
    EXPECT_NEAR(item->frame().size.width, 70, 1e-9);
    expectNear(f.engine.renderTransform(*item).apply(Point {70, 25}), fixedBefore, 1e-9);
}

struct RotateFixture : Fixture {
    std::shared_ptr<TestItem> item = addItem(engine, rect(0, 0, 100, 100));
    // Declared after the item because its initializer uses it; members are built in declaration
    // order.
    std::unique_ptr<RotateContext> context = std::make_unique<RotateContext>(item, ResizeHandle::topRight);

    // Puts the pointer on a circle of radius 100 around the item's centre. With the press at {150,
    // 50}, which is angle 0, the angle passed in equals the rotation asked for.
    void dragTo(double angle, EventModifiers modifiers = none)
    {
        context->mouseDragged({50 + 100 * std::cos(angle), 50 + 100 * std::sin(angle)}, modifiers, engine);
    }
};

TEST(Rotate, ShiftStepsAndPlainDragsSnapToIncrementsWithinReach)
{
    struct Case {
        double raw;
        EventModifiers modifiers;
        double expected;
    } cases[] {
        {0.40, EventModifiers::shift, std::numbers::pi / 4},
        {0.39, EventModifiers::shift, 0},
        {-0.40, EventModifiers::shift, -std::numbers::pi / 4},
        {std::numbers::pi / 4 + 0.07, none, std::numbers::pi / 4},
        {std::numbers::pi / 4 + 0.08, none, std::numbers::pi / 4 + 0.08},
        {std::numbers::pi / 4 + 0.07, EventModifiers::control, std::numbers::pi / 4 + 0.07},
    };
    for (const Case& c : cases) {
        RotateFixture f;
        f.context->mouseDown({150, 50}, none, 1, f.engine);
        f.dragTo(c.raw, c.modifiers);
        EXPECT_NEAR(f.item->rotation(), c.expected, 1e-9) << c.raw;
        // The visual bounds must stay centred on {50, 50}, which shows that the item turns about
        // its middle.
        const Rect bounds = f.engine.canvasVisualBounds(*f.item);
        EXPECT_NEAR(bounds.midX(), 50, 1e-9);
        EXPECT_NEAR(bounds.midY(), 50, 1e-9);
    }
}

TEST(Rotate, ParallelGuideSnapsAndDrawsTwoLines)
{
    RotateFixture f;
    class Guide : public SnapTargetProvider {
    public:
        std::vector<SnapFeature> snapTargets(const BaseLayoutEngine&) override
        {
            // The guide's direction is 0.3 and the drag goes to 0.33, far from both 0 and a
            // quarter of pi, so the fixed increments cannot explain the result.
            const double angle = 0.3;
            return {{SnapLine {{50, 120}, {std::cos(angle), std::sin(angle)}}, SnapFeatureKind::Case::guide,
                std::nullopt, std::nullopt}};
        }
    };
    f.engine.snapping().registerSnapTargetProvider(std::make_shared<Guide>());
    f.context->mouseDown({150, 50}, none, 1, f.engine);
    f.dragTo(0.33);
    EXPECT_NEAR(f.item->rotation(), 0.3, 1e-12);
    EXPECT_EQ(f.context->feedbackLines().size(), 2u);
    EXPECT_TRUE(f.context->toolFeedback(f.engine));
}

TEST(Rotate, LabelRecordAndBackToUpright)
{
    RotateFixture f;
    f.context->mouseDown({150, 50}, none, 1, f.engine);
    EXPECT_TRUE(f.context->statusLabels(f.engine).empty());
    f.dragTo(-std::numbers::pi / 2);
    EXPECT_EQ(f.context->statusLabels(f.engine)[0].text, "-90°");
    f.dragTo(std::numbers::pi);
    EXPECT_EQ(f.context->statusLabels(f.engine)[0].text, "180°");
    // Returning to 0 must restore the rotation and the frame exactly, without a tolerance, so no
    // rounding may build up over the drags.
    f.dragTo(0);
    EXPECT_EQ(f.item->rotation(), 0);
    EXPECT_EQ(f.item->frame(), rect(0, 0, 100, 100));
    f.dragTo(1.0, EventModifiers::control);
    // The release point is far from the last drag, yet the recorded angle stays 1.0, so the
    // release keeps the dragged angle and does not compute a new one.
    f.context->mouseUp({0, 0}, none, f.engine);
    ASSERT_TRUE(f.engine.lastRecordedTransform());
    EXPECT_DOUBLE_EQ(f.engine.lastRecordedTransform()->angle, 1.0);
    EXPECT_EQ(f.engine.lastRecordedTransform()->pivot, TransformPivot::canvasPoint({50, 50}));
    EXPECT_FALSE(f.engine.snapping().snapSession());
}

TEST(Rotate, RefusedCommitAndCancelRestoreThePlacement)
{
    RotateFixture f;
    f.item->acceptsCommit = false;
    const EngineState before = capture(f.engine);
    f.context->mouseDown({150, 50}, none, 1, f.engine);
    f.dragTo(1.0);
    f.context->mouseUp({0, 0}, none, f.engine);
    EXPECT_EQ(capture(f.engine), before);
    // A refused rotation must also record no transform, otherwise a later repeat would apply a
    // turn that never took effect.
    EXPECT_FALSE(f.engine.lastRecordedTransform());
    RotateContext cancelled(f.item, ResizeHandle::topRight);
    cancelled.mouseDown({150, 50}, none, 1, f.engine);
    cancelled.mouseDragged({50, 150}, none, f.engine);
    cancelled.cancel(f.engine);
    EXPECT_EQ(capture(f.engine), before);
}

} // namespace
} // namespace KQCanvasCore
