/*
 * Tests the state kept for windows: frames saved in the defaults and fitted to the screens, the
 * activation order of open windows, and the light or dark appearance. The frame tests go through a
 * defaults file or call the fitting directly. The other two subscribe to changes, run a fixed
 * series of calls and then check the state reached together with the notifications heard.
 */
#include "support/TemporaryDirectory.h"

#include "platform/ui/Appearance.h"
#include "platform/ui/WindowFrameAutosave.h"
#include "platform/ui/WindowRegistry.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WindowFrameAutosave, FramesSurviveARestartAndStayOnAVisibleScreen)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    // The screens lie side by side, so the inspector at x 2000 is on the second, which starts at
    // 1920. Once only the first is left, its right edge has to fit: 1920 - 300 puts it at 1620,
    // with y unchanged.
    const std::vector<Rect> screens {Rect::make(0, 0, 1920, 1080), Rect::make(1920, 0, 1280, 1024)};
    {
        // This scope ends before the same file is opened again, so the frames read below can't
        // come from the first object's memory.
        UserDefaults defaults(folder / "defaults.json");
        WindowFrameAutosave::save(defaults, "Document Window", Rect::make(100, 80, 800, 600));
        WindowFrameAutosave::save(defaults, "Inspector", Rect::make(2000, 50, 300, 700));
    }
    UserDefaults defaults(folder / "defaults.json");
    EXPECT_EQ(
        WindowFrameAutosave::restore(defaults, "Document Window", screens), Rect::make(100, 80, 800, 600));
    EXPECT_EQ(WindowFrameAutosave::restore(defaults, "Inspector", screens), Rect::make(2000, 50, 300, 700));
    EXPECT_FALSE(WindowFrameAutosave::restore(defaults, "Never Saved", screens));

    // The second screen is unplugged: the inspector comes back onto the first.
    EXPECT_EQ(
        WindowFrameAutosave::restore(defaults, "Inspector", {screens[0]}), Rect::make(1620, 50, 300, 700));

    // A stored value that is no frame counts as nothing saved, not as an error.
    defaults.set(WindowFrameAutosave::key("Broken"), DefaultsValue("x"));
    EXPECT_FALSE(WindowFrameAutosave::restore(defaults, "Broken", screens));
}

TEST(WindowFrameAutosave, ConstrainingMovesLostWindowsAndShrinksHugeOnes)
{
    const std::vector<Rect> screens {Rect::make(0, 0, 1000, 800)};
    struct Case {
        Rect frame;
        Rect expected;
    };
    // Sizes are cut down to the screen, and a frame that sticks out is moved just far enough to
    // fit. A window 400 wide at x 900 would end at 1300 on a screen of 1000, so it moves to 600.
    const std::vector<Case> cases {
        {Rect::make(10, 10, 300, 200), Rect::make(10, 10, 300, 200)},
        // The title bar above the screen's top cannot be grabbed.
        {Rect::make(100, -50, 300, 200), Rect::make(100, 0, 300, 200)},
        // Mostly off to the right.
        {Rect::make(900, 100, 400, 300), Rect::make(600, 100, 400, 300)},
        // Far away on a screen that is gone.
        {Rect::make(5000, 5000, 400, 300), Rect::make(600, 500, 400, 300)},
        {Rect::make(-10, 0, 3000, 2000), Rect::make(0, 0, 1000, 800)},
        // Its title bar within reach, but its right part and its bottom off the screen.
        {Rect::make(700, 100, 400, 300), Rect::make(600, 100, 400, 300)},
        {Rect::make(100, 650, 300, 200), Rect::make(100, 600, 300, 200)},
        // A document window saved on a 1600 x 1000 screen comes back on this smaller one whole.
        {Rect::make(100, 60, 1400, 900), Rect::make(0, 0, 1000, 800)},
        {Rect::make(900, 40, 400, 700), Rect::make(600, 40, 400, 700)},
        // Exactly filling the screen is inside it.
        {Rect::make(0, 0, 1000, 800), Rect::make(0, 0, 1000, 800)},
    };
    for (const Case& test : cases)
        EXPECT_EQ(WindowFrameAutosave::constrained(test.frame, screens), test.expected);
}

TEST(WindowRegistry, KeepsWindowsInActivationOrder)
{
    WindowRegistry registry;
    int changes = 0;
    auto subscription = registry.changes().subscribe([&] { ++changes; });
    // Windows are told apart by address, so plain integers can take their place here.
    int a = 0, b = 0, c = 0;
    registry.add(&a, "A");
    registry.add(&b, "B");
    registry.add(&c, "C");
    registry.activate(&a);
    auto order = [&] {
        std::vector<std::string> titles;
        for (const auto& entry : registry.windows())
            titles.push_back(entry.title);
        return titles;
    };
    // Later additions come first, and activating A moves it ahead of C and B.
    EXPECT_EQ(order(), (std::vector<std::string> {"A", "C", "B"}));
    EXPECT_EQ(registry.keyWindow(), &a);
    registry.remove(&a);
    // Removing the key window passes that role to the next in the order.
    EXPECT_EQ(registry.keyWindow(), &c);
    registry.setTitle(&b, "B \u2014 Edited");
    EXPECT_EQ(order(), (std::vector<std::string> {"C", "B \u2014 Edited"}));
    // Three additions, one activation, one removal and one new title.
    EXPECT_EQ(changes, 6);
}

TEST(AppearanceProvider, FollowsTheBackgroundAndSaysWhenItChanges)
{
    AppearanceProvider appearance;
    std::vector<AppearanceName> heard;
    auto subscription = appearance.changes().subscribe([&](AppearanceName name) { heard.push_back(name); });
    appearance.update(AppearanceProvider::fromBackground(0.94, 0.94, 0.94));
    appearance.update(AppearanceProvider::fromBackground(0.18, 0.18, 0.2));
    appearance.update(AppearanceName::dark);
    EXPECT_TRUE(appearance.isDark());
    // Only the second update is heard: the light background changes nothing at the start, and the
    // last call repeats the dark already set.
    EXPECT_EQ(heard, (std::vector<AppearanceName> {AppearanceName::dark}));
}

} // namespace
} // namespace platform
