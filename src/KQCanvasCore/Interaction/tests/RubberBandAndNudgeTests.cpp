/*
 * Feeds mouse and key events to the rubber band and nudge contexts and checks what they leave in a
 * layout engine. The engine is passed into every event, so a context's effects are read back from
 * it as the selection, the marquee rectangle, the entered scopes or the last recorded transform. A
 * band runs from press through drag to release, or ends in a cancel. A nudge moves items at each
 * key-down and commits them at key-up, where a refusal undoes the moves.
 */
#include "InteractionTestSupport.h"

#include "KQCanvasCore/Interaction/NudgeKeyContext.h"
#include "KQCanvasCore/Interaction/RubberBandSelectContext.h"

#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using namespace InteractionTestSupport;

// Modifiers go to the press alone; the drag and the release get none. An extending band therefore
// has to take its mode from the press. Equal from and to points make a click.
void band(BaseLayoutEngine& engine, Point from, Point to, EventModifiers modifiers = none)
{
    RubberBandSelectContext context;
    context.mouseDown(from, modifiers, 1, engine);
    context.mouseDragged(to, none, engine);
    context.mouseUp(to, none, engine);
}

TEST(RubberBand, SmallDragsAreClicksAndOneLongSideIsABand)
{
    // The limit applies to each side in screen points, not to the diagonal: {3, 3} is about 4.2
    // long yet stays a click, while {3.5, 1} is a band. At scale 4, 0.7 gives 2.8 screen points
    // and 0.8 gives 3.2.
    struct Case {
        double viewScale;
        Point to;
        bool selects;
    } cases[] {{1, {3, 3}, false}, {1, {3.5, 1}, true}, {4, {0.7, 0.7}, false}, {4, {0.8, 0}, true}};
    for (const Case& c : cases) {
        Fixture f;
        f.engine.setViewScale(c.viewScale);
        // The item's corner lies on the press point, so even the smallest band touches it and an
        // empty selection means a click.
        auto item = addItem(f.engine, rect(0, 0, 10, 10));
        band(f.engine, {0, 0}, c.to);
        EXPECT_EQ(f.engine.selection().selectedItems().size(), c.selects ? 1u : 0u) << c.to;
        EXPECT_FALSE(f.engine.selectionRect());
    }
}

TEST(RubberBand, TouchingSelectsAndRotatedItemsUseTheirOutline)
{
    Fixture f;
    auto touched = addItem(f.engine, rect(20, 20, 10, 10));
    auto turned = addItem(f.engine, rect(100, 0, 20, 20));
    turned->setRotation(std::numbers::pi / 4);
    // The hidden and locked items lie wholly inside the first band, so only their state can keep
    // them out of the selection.
    auto hidden = addItem(f.engine, rect(0, 0, 5, 5));
    hidden->setHidden(true);
    auto locked = addItem(f.engine, rect(0, 0, 5, 5));
    locked->setLocked(true);
    // Right to left; the band only reaches the corner of the first item and the box corner of the
    // turned one, which its turned outline does not reach.
    band(f.engine, {20, 20}, {-5, -5});
    EXPECT_EQ(f.engine.selection().selectedItems(), (LayoutItems {touched}));
    // Turned by 45 degrees about its centre (110, 10), the square reaches 14.1 along each axis.
    // The band's nearest corner is 8.5 + 8.5 = 17 away by that measure, so it misses.
    band(f.engine, {99, -1}, {101.5, 1.5});
    EXPECT_TRUE(f.engine.selection().selectedItems().empty());
}

TEST(RubberBand, ShiftAtThePressExtends)
{
    Fixture f;
    auto a = addItem(f.engine, rect(0, 0, 10, 10));
    auto b = addItem(f.engine, rect(50, 0, 10, 10));
    f.engine.selection().select(LayoutItems {a}, false);
    band(f.engine, {45, -5}, {70, 20}, EventModifiers::shift);
    EXPECT_EQ(f.engine.selection().selectedItems(), (LayoutItems {a, b}));
    band(f.engine, {45, -5}, {70, 20});
    EXPECT_EQ(f.engine.selection().selectedItems(), (LayoutItems {b}));
}

TEST(RubberBand, ClickOutsideTheScopeLeavesOneScope)
{
    Fixture f;
    auto outer = makeGroup(f.layerID());
    auto inner = makeGroup(outer->id());
    f.engine.add({outer, inner, std::make_shared<TestItem>(rect(0, 0, 10, 10), inner->id())});
    outer->establishGeometry(rect(0, 0, 100, 100));
    inner->establishGeometry(rect(0, 0, 10, 10));
    f.engine.scopes().enterEditingScope(outer);
    f.engine.scopes().enterEditingScope(inner);
    ASSERT_EQ(f.engine.scopes().entered().size(), 2u);
    band(f.engine, {5, 5}, {5, 5});
    EXPECT_EQ(f.engine.scopes().entered().size(), 2u) << "a click inside keeps the scope";
    // The point is outside both groups, yet one click leaves only the innermost scope.
    band(f.engine, {500, 500}, {500, 500});
    EXPECT_EQ(f.engine.scopes().entered().size(), 1u);
}

TEST(RubberBand, CancelClearsTheRectangle)
{
    Fixture f;
    RubberBandSelectContext context;
    context.mouseDown({0, 0}, none, 1, f.engine);
    context.mouseDragged({40, 40}, none, f.engine);
    ASSERT_TRUE(f.engine.selectionRect());
    context.cancel(f.engine);
    EXPECT_FALSE(f.engine.selectionRect()) << "no stale marquee stays drawn";
}

TEST(Nudge, RepeatsMoveAndKeyUpCommitsOnce)
{
    Fixture f;
    auto item = addItem(f.engine, rect(0, 0, 10, 10));
    f.engine.selection().select(LayoutItems {item}, false);
    NudgeKeyContext context(1, 10);
    for (bool repeat : {false, true, true})
        context.keyDown(NudgeKeyContext::rightArrowKeyCode, none, repeat, f.engine);
    // Three key-downs of step 1 add up to 3, and nothing is reported as finished until the key-up.
    EXPECT_EQ(item->frame().origin, (Point {3, 0}));
    EXPECT_TRUE(f.recorder->finished.empty());
    context.keyUp(NudgeKeyContext::rightArrowKeyCode, none, f.engine);
    EXPECT_EQ(f.recorder->finished, (std::vector<LayoutItems> {{item}}));
    EXPECT_EQ(f.engine.lastRecordedTransform(), RecordedTransform::translate({3, 0}, false));

    NudgeKeyContext shifted(1, 10);
    shifted.keyDown(NudgeKeyContext::upArrowKeyCode, EventModifiers::shift, false, f.engine);
    // The second step size, 10, applies with shift, and up is negative y.
    EXPECT_EQ(item->frame().origin, (Point {3, -10}));
    EXPECT_FALSE(NudgeKeyContext::delta(36));
}

TEST(Nudge, RefusedCommitSendsEverythingBack)
{
    Fixture f;
    auto a = addItem(f.engine, rect(0, 0, 10, 10));
    auto b = addItem(f.engine, rect(50, 0, 10, 10));
    // One refusing item is enough to send back both steps of the accepting one too.
    b->acceptsCommit = false;
    f.engine.selection().select(LayoutItems {a, b}, false);
    const EngineState before = capture(f.engine);
    NudgeKeyContext context(1, 10);
    context.keyDown(NudgeKeyContext::downArrowKeyCode, none, false, f.engine);
    context.keyDown(NudgeKeyContext::downArrowKeyCode, none, true, f.engine);
    context.keyUp(NudgeKeyContext::downArrowKeyCode, none, f.engine);
    EXPECT_EQ(capture(f.engine), before);
    EXPECT_FALSE(f.engine.lastRecordedTransform());
}

TEST(Nudge, ItemsInATurnedGroupMoveAlongTheCanvas)
{
    Fixture f;
    auto group = makeGroup(f.layerID());
    f.engine.add({group});
    auto child = std::make_shared<TestItem>(rect(0, 0, 10, 10), group->id());
    f.engine.add({child});
    group->setRotation(std::numbers::pi / 2);
    f.engine.selection().select(LayoutItems {child}, false);
    // Measured on the canvas because the child's frame is in the turned group's space, where a
    // step to the right runs along the y axis.
    const Point before = f.engine.canvasVisualBounds(*child).origin;
    NudgeKeyContext context(1, 10);
    context.keyDown(NudgeKeyContext::rightArrowKeyCode, none, false, f.engine);
    expectNear(f.engine.canvasVisualBounds(*child).origin - before, {1, 0});
}

} // namespace
} // namespace KQCanvasCore
