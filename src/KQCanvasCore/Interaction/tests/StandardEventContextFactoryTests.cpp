#include "InteractionTestSupport.h"

#include "KQCanvasCore/Interaction/NudgeKeyContext.h"
#include "KQCanvasCore/Interaction/ResizeContext.h"
#include "KQCanvasCore/Interaction/RubberBandSelectContext.h"
#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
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
    f.engine.selection().select(LayoutItems {f.item}, false);
    EXPECT_TRUE(is<SelectAndMoveContext>(f.press({50, 50})));
    EXPECT_TRUE(is<SelectAndMoveContext>(f.press({50, 50}, 2)));
    f.factory->entersScopes = true;
    EXPECT_FALSE(f.press({50, 50}, 2)) << "the hook entered a scope";
}

TEST(StandardFactory, HandlesComeFirstUnderEveryToolUnlessAGestureRuns)
{
    FactoryFixture f;
    f.engine.selection().select(LayoutItems {f.item}, false);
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
    f.engine.selection().select(LayoutItems {f.item, second}, false);
    const auto context = StandardEventContextFactory::selectionHandleContext(f.engine, {300, 100}, false);
    ASSERT_TRUE(is<SelectionResizeContext>(context));
    EXPECT_EQ(static_cast<const SelectionResizeContext&>(*context).anchor(), (Point {0, 0}));
    EXPECT_FALSE(StandardEventContextFactory::selectionHandleContext(f.engine, {150, 50}, false))
        << "away from every handle";
}

// A thick stroke: the ink reaches past the frame by a band on every side.
class StrokedItem : public HandledItem {
public:
    StrokedItem(const Rect& frame, const UUID& parent, double band)
        : HandledItem(frame, parent)
        , m_band(band)
    {
    }
    bool contains(Point point, const BaseLayoutEngine&) const override
    {
        return frame().insetBy(-m_band, -m_band).contains(point);
    }

private:
    double m_band;
};

TEST(StandardFactory, RotationZonesYieldToTheInkOfASelectedItem)
{
    FactoryFixture f;
    f.engine.selection().select(LayoutItems {f.item}, false);
    // A point beyond the top-right corner that rotates a plain selected item.
    std::optional<Point> zone;
    for (double d = 1; d < 40 && !zone; d += 0.5) {
        const Point candidate {100 + d, -d};
        const bool rotates
            = f.engine.selectionBoxRotationHandleHit(candidate) || f.engine.rotationHandleHit(candidate);
        if (rotates && !f.engine.selectionBoxHandleHit(candidate) && !f.engine.handleHit(candidate))
            zone = candidate;
    }
    ASSERT_TRUE(zone) << "no rotation zone found beyond the corner";
    EXPECT_FALSE(is<SelectAndMoveContext>(f.press(*zone))) << "outside the ink the zone rotates";
    EXPECT_EQ(f.engine.selectToolCursor(*zone, false).kind, CursorType::Kind::rotate);

    // The same place on the stroke band of a selected shape moves it, and says so by its cursor.
    auto stroked = std::make_shared<StrokedItem>(rect(200, 200, 100, 100), f.layerID(), 40);
    f.engine.add({stroked});
    f.engine.selection().select(LayoutItems {stroked}, false);
    const Point onBand {zone->x + 200, zone->y + 200};
    ASSERT_TRUE(stroked->contains(onBand, f.engine));
    EXPECT_FALSE(f.engine.selectionBoxRotationHandleHit(onBand));
    EXPECT_FALSE(f.engine.rotationHandleHit(onBand));
    EXPECT_TRUE(is<SelectAndMoveContext>(f.press(onBand)));
    EXPECT_NE(f.engine.selectToolCursor(onBand, false).kind, CursorType::Kind::rotate);

    // The ink of an item that is not selected does not take the zone away from the selection.
    f.engine.selection().select(LayoutItems {f.item}, false);
    auto neighbour = std::make_shared<StrokedItem>(rect(100, -60, 60, 60), f.layerID(), 0);
    f.engine.add({neighbour});
    ASSERT_EQ(f.engine.item(*zone), neighbour);
    EXPECT_FALSE(is<SelectAndMoveContext>(f.press(*zone)));
}

TEST(StandardFactory, EscapeCancelsThenDeselectsThenLeavesAScope)
{
    FactoryFixture f;
    auto group = makeGroup(f.layerID());
    f.engine.add({group});
    f.engine.scopes().enterEditingScope(group);
    f.engine.mouseDown({50, 50}, none, 1);
    f.engine.mouseDragged({80, 50}, none);
    ASSERT_TRUE(f.engine.hasActiveInteraction());
    f.engine.keyDown(StandardEventContextFactory::escapeKeyCode, none, false);
    EXPECT_FALSE(f.engine.hasActiveInteraction());
    EXPECT_EQ(f.item->frame().origin, (Point {0, 0})) << "the drag was cancelled";
    f.engine.selection().select(LayoutItems {f.item}, false);
    f.engine.keyDown(StandardEventContextFactory::escapeKeyCode, none, false);
    EXPECT_TRUE(f.engine.selection().selectedSelectionIDs().empty());
    EXPECT_EQ(f.engine.scopes().entered().size(), 1u);
    f.engine.keyDown(StandardEventContextFactory::escapeKeyCode, none, true);
    EXPECT_TRUE(f.engine.scopes().entered().empty());
    f.engine.keyDown(StandardEventContextFactory::escapeKeyCode, none, true);
    EXPECT_TRUE(f.engine.scopes().entered().empty());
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
