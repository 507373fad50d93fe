#include "LayoutTestSupport.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

struct Log {
    std::vector<std::string> entries;
    void add(std::string entry) { entries.push_back(std::move(entry)); }
};

class RecordingMouse : public MouseEventContext {
public:
    RecordingMouse(Log& log, std::string name, bool consumesKeys)
        : m_log(log)
        , m_name(std::move(name))
        , m_consumesKeys(consumesKeys)
    {
    }
    ~RecordingMouse() override { m_log.add(m_name + ".destroyed"); }
    void mouseDown(Point, EventModifiers, int clickCount, BaseLayoutEngine&) override
    {
        m_log.add(m_name + ".down" + std::to_string(clickCount));
    }
    void mouseDragged(Point, EventModifiers, BaseLayoutEngine& engine) override
    {
        m_log.add(m_name + ".drag" + (engine.hasActiveDrag() ? "+" : "-"));
    }
    void mouseUp(Point, EventModifiers, BaseLayoutEngine& engine) override
    {
        m_log.add(m_name + ".up");
        // A context that ends the interaction itself must not pull the ground from under it.
        engine.clearInteractionContext();
        m_log.add(m_name + ".still here");
    }
    void cancel(BaseLayoutEngine&) override { m_log.add(m_name + ".cancel"); }
    void flagsChanged(EventModifiers, BaseLayoutEngine&) override { m_log.add(m_name + ".flags"); }
    void spaceKeyChanged(bool down, BaseLayoutEngine&) override
    {
        m_log.add(m_name + (down ? ".space" : ".nospace"));
    }
    bool interactionKeyDown(std::uint16_t, EventModifiers, bool, BaseLayoutEngine&) override
    {
        return m_consumesKeys;
    }

private:
    Log& m_log;
    std::string m_name;
    bool m_consumesKeys;
};

class RecordingKey : public KeyEventContext {
public:
    RecordingKey(Log& log, std::uint16_t code)
        : m_log(log)
        , m_code(std::to_string(code))
    {
    }
    void keyDown(std::uint16_t, EventModifiers, bool isRepeat, BaseLayoutEngine&) override
    {
        m_log.add("key" + m_code + (isRepeat ? ".repeat" : ".down"));
    }
    void keyUp(std::uint16_t, EventModifiers modifiers, BaseLayoutEngine&) override
    {
        m_log.add("key" + m_code + ".up" + (modifiers.isEmpty() ? "" : "+mods"));
    }

private:
    Log& m_log;
    std::string m_code;
};

class RecordingHover : public HoverEventContext {
public:
    explicit RecordingHover(Log& log)
        : m_log(log)
    {
    }
    void mouseMoved(Point, EventModifiers, BaseLayoutEngine&) override { m_log.add("hover.move"); }
    void flagsChanged(EventModifiers, BaseLayoutEngine&) override { m_log.add("hover.flags"); }

private:
    Log& m_log;
};

class RecordingFactory : public EventContextFactory {
public:
    explicit RecordingFactory(Log& log)
        : m_log(log)
    {
    }
    std::unique_ptr<MouseEventContext> createMouseContext(
        Point, const LayoutItemRef& item, EventModifiers, int, BaseLayoutEngine&) override
    {
        lastItem = item;
        return std::make_unique<RecordingMouse>(m_log, "mouse" + std::to_string(++m_mice), consumeKeys);
    }
    std::unique_ptr<KeyEventContext> createKeyContext(
        std::uint16_t code, EventModifiers, BaseLayoutEngine&) override
    {
        m_log.add("create key" + std::to_string(code));
        if (code == 99)
            return nullptr;
        return std::make_unique<RecordingKey>(m_log, code);
    }
    std::unique_ptr<HoverEventContext> createHoverContext(BaseLayoutEngine&) override
    {
        m_log.add("create hover");
        return std::make_unique<RecordingHover>(m_log);
    }

    LayoutItemRef lastItem;
    bool consumeKeys = false;

private:
    Log& m_log;
    int m_mice = 0;
};

// The log outlives the engine, whose contexts write to it when they are destroyed.
struct LogHolder {
    Log log;
};

struct EventFixture : LogHolder, Fixture {
    std::shared_ptr<RecordingFactory> factory = std::make_shared<RecordingFactory>(log);
    EventFixture() { engine.setEventContextFactory(factory); }
};

TEST(EventRouting, MouseGestureLifecycle)
{
    EventFixture f;
    auto locked = makeItem(rect(0, 0, 10, 10), f.layerID(), 1);
    locked->setLocked(true);
    auto under = makeItem(rect(0, 0, 10, 10), f.layerID(), 0);
    f.engine.add({locked, under});
    f.recorder->clear();

    f.engine.mouseDown({5, 5}, {}, 2);
    EXPECT_EQ(f.factory->lastItem, under) << "locked items are passed over";
    EXPECT_TRUE(f.engine.hasActiveInteraction());
    f.engine.mouseDragged({6, 6}, {});
    f.engine.mouseDragged({7, 7}, {});
    f.engine.mouseUp({7, 7}, {});
    EXPECT_FALSE(f.engine.hasActiveInteraction());
    EXPECT_FALSE(f.engine.hasActiveDrag());
    EXPECT_EQ(f.log.entries,
        (std::vector<std::string> {"mouse1.down2", "mouse1.drag+", "mouse1.drag+", "mouse1.up",
            "mouse1.still here", "mouse1.destroyed", "create hover", "hover.move"}));
    ASSERT_EQ(f.recorder->posted.size(), 2u);
    EXPECT_EQ(f.recorder->posted[0], flags({&LayoutContext::dragStateChanged}));
    EXPECT_EQ(f.recorder->posted[1], flags({&LayoutContext::dragStateChanged}));
    EXPECT_EQ(f.engine.lastHoverPoint(), (Point {7, 7}));

    f.log.entries.clear();
    f.engine.mouseMoved({1, 1}, {});
    EXPECT_EQ(f.log.entries, std::vector<std::string> {"hover.move"}) << "the hover context is kept";
}

// A press whose gesture never saw its release would otherwise leave what that gesture changed half
// done: the live gesture is cancelled (and its drag state ended) before the new one starts.
TEST(EventRouting, SecondPressCancelsTheLiveGesture)
{
    EventFixture f;
    f.engine.mouseDown({0, 0}, {}, 1);
    f.engine.mouseDragged({1, 1}, {});
    f.recorder->clear();
    f.engine.mouseDown({0, 0}, {}, 1);
    EXPECT_EQ(f.log.entries,
        (std::vector<std::string> {
            "mouse1.down1", "mouse1.drag+", "mouse1.cancel", "mouse1.destroyed", "mouse2.down1"}));
    EXPECT_EQ(f.recorder->posted, std::vector {flags({&LayoutContext::dragStateChanged})});
    EXPECT_FALSE(f.engine.hasActiveDrag());
    f.log.entries.clear();
    f.engine.mouseDragged({1, 1}, {});
    f.engine.flagsChanged(EventModifiers::shift);
    f.engine.spaceKeyChanged(true);
    f.recorder->clear();
    EXPECT_TRUE(f.engine.cancelCurrentInteraction());
    EXPECT_FALSE(f.engine.cancelCurrentInteraction());
    f.engine.mouseUp({1, 1}, {});
    EXPECT_EQ(f.log.entries,
        (std::vector<std::string> {"mouse2.drag+", "mouse2.flags", "mouse2.space", "mouse2.cancel",
            "mouse2.destroyed", "create hover", "hover.move"}))
        << "the cancelled context gets no release";
    EXPECT_FALSE(f.engine.hasActiveDrag());
    EXPECT_EQ(f.recorder->posted.size(), 1u);
}

// A picture of the selection drawn before a move stays good for the move's first step only if the
// drag's start is the one change between them that counts for the drawing; the steps of a rigid move
// count for neither figure, and everything else counts for both.
TEST(EventRouting, TheStartAndEndOfADragLeaveTheDrawingChangeCount)
{
    EventFixture f;
    auto item = makeItem(rect(0, 0, 10, 10), f.layerID(), 0);
    f.engine.add({item});
    struct Case {
        const char* change;
        std::function<void()> make;
        bool counts;
        bool countsForDrawing;
    };
    const Case cases[] {
        {"a drag begins",
            [&] {
                f.engine.mouseDown({5, 5}, {}, 1);
                f.engine.mouseDragged({6, 6}, {});
            },
            true, false},
        {"a rigid step",
            [&] {
                const BaseLayoutEngine::RigidMoveStep step(f.engine);
                f.engine.itemsDidChange();
            },
            false, false},
        {"the drag ends",
            [&] {
                f.engine.mouseUp({6, 6}, {});
            },
            true, false},
        {"the selection", [&] { f.engine.selection().select(LayoutItems {item}, false); }, true, true},
        {"an edit", [&] { f.engine.itemsDidChange(); }, true, true},
        {"a drag that begins with an edit in the same batch",
            [&] {
                f.engine.mouseDown({5, 5}, {}, 1);
                f.engine.performBatchUpdates(std::nullopt, [&] {
                    f.engine.mouseDragged({6, 6}, {});
                    f.engine.itemsDidChange();
                });
            },
            true, true},
        {"a cancelled drag", [&] { f.engine.cancelCurrentInteraction(); }, true, false},
    };
    for (const Case& each : cases) {
        const std::uint64_t changes = f.engine.changeCount();
        const std::uint64_t drawing = f.engine.drawingChangeCount();
        f.recorder->clear();
        each.make();
        EXPECT_FALSE(f.recorder->posted.empty()) << each.change << " is delivered";
        EXPECT_EQ(f.engine.changeCount() != changes, each.counts) << each.change;
        EXPECT_EQ(f.engine.drawingChangeCount() != drawing, each.countsForDrawing) << each.change;
    }
}

// Each press ends once, whether released with or without a drag, cancelled, or cancelled by the
// next press; the notice comes once its context is gone. A release with no press ends nothing.
TEST(EventRouting, EachPressEndsOnce)
{
    EventFixture f;
    int ended = 0;
    bool contextGone = true;
    const platform::Cancellable watching = f.engine.pressDidEnd().connect([&] {
        ++ended;
        contextGone = contextGone && f.engine.currentMouseContext() == nullptr && !f.engine.hasActiveDrag();
    });
    struct Case {
        const char* gesture;
        std::function<void()> make;
        int ends;
    };
    const Case cases[] {
        {"a click",
            [&] {
                f.engine.mouseDown({0, 0}, {}, 1);
                f.engine.mouseUp({0, 0}, {});
            },
            1},
        {"a drag",
            [&] {
                f.engine.mouseDown({0, 0}, {}, 1);
                f.engine.mouseDragged({3, 3}, {});
                f.engine.mouseUp({3, 3}, {});
            },
            1},
        {"a cancelled press",
            [&] {
                f.engine.mouseDown({0, 0}, {}, 1);
                f.engine.cancelCurrentInteraction();
            },
            1},
        {"a release with no press", [&] { f.engine.mouseUp({0, 0}, {}); }, 0},
        {"a press whose release was lost, then a click",
            [&] {
                f.engine.mouseDown({0, 0}, {}, 1);
                f.engine.mouseDragged({1, 1}, {});
                f.engine.mouseDown({0, 0}, {}, 1);
                f.engine.mouseUp({0, 0}, {});
            },
            2},
    };
    for (const Case& each : cases) {
        ended = 0;
        each.make();
        EXPECT_EQ(ended, each.ends) << each.gesture;
    }
    EXPECT_TRUE(contextGone);
}

TEST(EventRouting, PointerExitAndCursorInvalidation)
{
    EventFixture f;
    f.engine.pointerExited();
    EXPECT_TRUE(f.recorder->posted.empty());
    f.engine.setHoverHighlightedItemID(UUID::random());
    f.engine.pointerExited();
    EXPECT_FALSE(f.engine.hoverHighlightedItemID());
    EXPECT_EQ(f.recorder->posted, std::vector {LayoutContext::empty});
    f.recorder->clear();
    f.engine.invalidateCursor();
    EXPECT_EQ(f.recorder->posted, std::vector {flags({&LayoutContext::cursorInvalidated})});
}

TEST(EventRouting, KeyContextsPerCode)
{
    EventFixture f;
    f.engine.keyDown(123, {}, false);
    f.engine.keyDown(123, {}, true);
    f.engine.keyUp(123, {});
    f.engine.keyDown(99, {}, false);
    f.engine.keyDown(7, {}, false);
    f.engine.keyDown(8, {}, false);
    f.engine.endKeyInteractions();
    f.engine.keyUp(7, {});
    std::vector<std::string> expected {"create key123", "key123.down", "key123.repeat", "key123.up",
        "create key99", "create key7", "key7.down", "create key8", "key8.down"};
    ASSERT_EQ(f.log.entries.size(), expected.size() + 2);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), f.log.entries.begin()));
    std::vector<std::string> ups(f.log.entries.end() - 2, f.log.entries.end());
    std::sort(ups.begin(), ups.end());
    EXPECT_EQ(ups, (std::vector<std::string> {"key7.up", "key8.up"}));
}

TEST(EventRouting, ConsumedKeysReachNoKeyContext)
{
    EventFixture f;
    f.factory->consumeKeys = true;
    f.engine.mouseDown({0, 0}, {}, 1);
    f.log.entries.clear();
    f.engine.keyDown(53, {}, false);
    EXPECT_TRUE(f.log.entries.empty());
}

TEST(EventRouting, NoFactoryNoContexts)
{
    Fixture f;
    f.engine.mouseDown({0, 0}, {}, 1);
    f.engine.mouseDragged({1, 1}, {});
    f.engine.mouseUp({1, 1}, {});
    f.engine.keyDown(1, {}, false);
    EXPECT_FALSE(f.engine.hasActiveInteraction());
    EXPECT_TRUE(f.engine.showsSelectionHandles());
    EXPECT_FALSE(f.engine.usesControlAtPressTime());
    EXPECT_TRUE(f.recorder->posted.empty());
}

} // namespace
} // namespace KQCanvasCore
