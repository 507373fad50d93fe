#include "InteractionTestSupport.h"

#include "KQCanvasCore/Interaction/NudgeKeyContext.h"
#include "KQCanvasCore/Interaction/ResizeContext.h"
#include "KQCanvasCore/Interaction/RubberBandSelectContext.h"
#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "KQCanvasCore/Interaction/SelectionHandleDispatch.h"
#include "KQCanvasCore/Interaction/SelectionResizeContext.h"
#include "KQCanvasCore/Interaction/ShearContext.h"
#include "KQCanvasCore/Interaction/StandardEventContextFactory.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace InteractionTestSupport;

class HandledItem : public TestItem, public HandleProvider {
public:
    using TestItem::TestItem;
};

// The base factory with switchable hooks.
class ToolFactory : public StandardEventContextFactory {
public:
    bool selectTool = true;
    bool gesture = false;
    bool entersScopes = false;
    bool toolPressed = false;

protected:
    bool isSelectToolActive() const override { return selectTool; }
    bool toolGestureInProgress() const override { return gesture; }
    std::unique_ptr<MouseEventContext> toolMouseContext(
        Point, const LayoutItemRef&, EventModifiers, int, BaseLayoutEngine&) override
    {
        toolPressed = true;
        return nullptr;
    }
    bool enterScopeOnDoubleClick(const LayoutItemRef&, Point, BaseLayoutEngine&) override
    {
        return entersScopes;
    }
};

struct FactoryFixture : Fixture {
    std::shared_ptr<ToolFactory> factory = std::make_shared<ToolFactory>();
    std::shared_ptr<HandledItem> item = std::make_shared<HandledItem>(rect(0, 0, 100, 100), layerID());

    FactoryFixture()
    {
        engine.add({item});
        engine.setEventContextFactory(factory);
    }
    std::unique_ptr<MouseEventContext> press(Point at, int clickCount = 1)
    {
        return factory->createMouseContext(at, engine.item(at), none, clickCount, engine);
    }
};

template<typename T> bool is(const std::unique_ptr<MouseEventContext>& context)
{
    return dynamic_cast<const T*>(context.get()) != nullptr;
}

TEST(StandardFactory, PressesGiveMarqueeOrMoveContexts)
{
    FactoryFixture f;
    EXPECT_TRUE(is<RubberBandSelectContext>(f.press({500, 500})));
    EXPECT_TRUE(is<SelectAndMoveContext>(f.press({50, 50})));
    f.engine.select(LayoutItems {f.item}, false);
    EXPECT_TRUE(is<SelectAndMoveContext>(f.press({50, 50})));
    EXPECT_TRUE(is<SelectAndMoveContext>(f.press({50, 50}, 2)));
    f.factory->entersScopes = true;
    EXPECT_FALSE(f.press({50, 50}, 2)) << "the hook entered a scope";
}

TEST(StandardFactory, HandlesComeFirstUnderEveryToolUnlessAGestureRuns)
{
    FactoryFixture f;
    f.engine.select(LayoutItems {f.item}, false);
    EXPECT_TRUE(is<ResizeContext>(f.press({100, 100})));
    f.factory->shearMode = true;
    EXPECT_TRUE(is<ShearContext>(f.press({100, 100})));
    f.factory->shearMode = false;
    f.factory->selectTool = false;
    EXPECT_TRUE(is<ResizeContext>(f.press({100, 100})));
    EXPECT_FALSE(f.factory->toolPressed);
    f.factory->gesture = true;
    EXPECT_FALSE(f.press({100, 100}));
    EXPECT_TRUE(f.factory->toolPressed);
}

TEST(StandardFactory, SelectionBoxHandlesBeatItemHandles)
{
    FactoryFixture f;
    auto second = std::make_shared<HandledItem>(rect(200, 0, 100, 100), f.layerID());
    f.engine.add({second});
    f.engine.select(LayoutItems {f.item, second}, false);
    const auto context = selectionHandleContext(f.engine, {300, 100}, false);
    ASSERT_TRUE(is<SelectionResizeContext>(context));
    EXPECT_EQ(static_cast<const SelectionResizeContext&>(*context).anchor(), (Point {0, 0}));
    EXPECT_FALSE(selectionHandleContext(f.engine, {150, 50}, false)) << "away from every handle";
}

TEST(StandardFactory, EscapeCancelsThenDeselectsThenLeavesAScope)
{
    FactoryFixture f;
    auto group = makeGroup(f.layerID());
    f.engine.add({group});
    f.engine.enterEditingScope(group);
    f.engine.mouseDown({50, 50}, none, 1);
    f.engine.mouseDragged({80, 50}, none);
    ASSERT_TRUE(f.engine.hasActiveInteraction());
    f.engine.keyDown(StandardEventContextFactory::escapeKeyCode, none, false);
    EXPECT_FALSE(f.engine.hasActiveInteraction());
    EXPECT_EQ(f.item->frame().origin, (Point {0, 0})) << "the drag was cancelled";
    f.engine.select(LayoutItems {f.item}, false);
    f.engine.keyDown(StandardEventContextFactory::escapeKeyCode, none, false);
    EXPECT_TRUE(f.engine.selection().orderedIDs.empty());
    EXPECT_EQ(f.engine.scopeStack().size(), 1u);
    f.engine.keyDown(StandardEventContextFactory::escapeKeyCode, none, true);
    EXPECT_TRUE(f.engine.scopeStack().empty());
    f.engine.keyDown(StandardEventContextFactory::escapeKeyCode, none, true);
    EXPECT_TRUE(f.engine.scopeStack().empty());
}

TEST(StandardFactory, ArrowsNudgeWithTheFactorySteps)
{
    struct Case {
        double step;
        double shiftStep;
        double multiplier;
    } cases[] {{1, 10, 10}, {2, 10, 5}, {0, 10, 1}};
    for (const Case& c : cases) {
        Fixture f;
        StandardEventContextFactory factory;
        factory.nudgeStep = c.step;
        factory.nudgeShiftStep = c.shiftStep;
        const auto context = factory.createKeyContext(NudgeKeyContext::leftArrowKeyCode, none, f.engine);
        const auto* nudge = dynamic_cast<const NudgeKeyContext*>(context.get());
        ASSERT_NE(nudge, nullptr);
        EXPECT_EQ(nudge->step(), c.step);
        EXPECT_EQ(nudge->shiftMultiplier(), c.multiplier);
        EXPECT_FALSE(factory.createKeyContext(36, none, f.engine));
        EXPECT_FALSE(factory.createKeyContext(StandardEventContextFactory::deleteKeyCode, none, f.engine));
    }
}

TEST(StandardFactory, CursorOverEmptyCanvasIsTheArrow)
{
    FactoryFixture f;
    EXPECT_EQ(f.factory->cursor({500, 500}, f.engine), CursorType::make(CursorType::Kind::arrow));
}

} // namespace
} // namespace KQCanvasCore
