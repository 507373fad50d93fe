/*
 * Feeds hand-made Qt events to the translation and checks the toolkit-neutral events that come
 * out, along with the mapping of modifiers and key equivalents back to Qt. Key events go through
 * one helper, while the mouse, wheel and tablet tests build theirs on the spot. Clicks are counted
 * by a ClickCounter that the caller owns and passes in, so the order and timestamps of the mouse
 * events decide the counts.
 */
#include "TestApplication.h"

#include "platform/ui-qt/QtEventTranslation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Makes a press without text unless told otherwise; a case that leaves the text empty tests what
// the translation derives from the key and modifiers alone.
InputEvent key(int qtKey, Qt::KeyboardModifiers modifiers = {}, const QString& text = {},
    QEvent::Type type = QEvent::KeyPress, bool repeat = false)
{
    // Without an application, Qt makes a stand-in keyboard device for the event and never frees it.
    testing::testApplication();
    QKeyEvent event(type, qtKey, modifiers, text, repeat);
    return inputEventFromQt(event);
}

TEST(QtEventTranslation, KeysBecomeTheirLayoutIndependentCodes)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        KeyCode::Value code;
        const char* charactersIgnoringModifiers;
    };
    // Shift still shapes the character: Z with Shift gives "Z", and Backtab shares code 48 with
    // Tab but gives another character. The keypad has codes of its own, 87 for its 5. Keys that
    // type nothing, such as the arrows, get a character from the Unicode private use area, and a
    // key without a code gives unknown and an empty string.
    const std::vector<Case> cases {
        {Qt::Key_Space, {}, 49, " "},
        {Qt::Key_Backspace, {}, 51, "\x7F"},
        {Qt::Key_Escape, {}, 53, "\x1B"},
        {Qt::Key_Delete, {}, 117, "\uF728"},
        {Qt::Key_Left, {}, 123, "\uF702"},
        {Qt::Key_Right, {}, 124, "\uF703"},
        {Qt::Key_Down, {}, 125, "\uF701"},
        {Qt::Key_Up, {}, 126, "\uF700"},
        {Qt::Key_Return, {}, 36, "\r"},
        {Qt::Key_Enter, Qt::KeypadModifier, 76, "\x03"},
        {Qt::Key_Tab, {}, 48, "\t"},
        {Qt::Key_Backtab, Qt::ShiftModifier, 48, "\x19"},
        {Qt::Key_A, {}, 0, "a"},
        {Qt::Key_Z, Qt::ShiftModifier, 6, "Z"},
        {Qt::Key_R, {}, 15, "r"},
        {Qt::Key_6, {}, 22, "6"},
        {Qt::Key_Plus, Qt::ShiftModifier, 24, "+"},
        {Qt::Key_Minus, {}, 27, "-"},
        {Qt::Key_BracketLeft, {}, 33, "["},
        {Qt::Key_Period, {}, 47, "."},
        {Qt::Key_5, Qt::KeypadModifier, 87, "5"},
        {Qt::Key_F1, {}, 122, "\uF704"},
        {Qt::Key_Launch0, {}, KeyCode::unknown, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.qtKey);
        const InputEvent event = key(test.qtKey, test.modifiers);
        EXPECT_EQ(event.type, InputEvent::Type::keyDown);
        EXPECT_EQ(event.keyCode, test.code);
        EXPECT_EQ(event.charactersIgnoringModifiers, test.charactersIgnoringModifiers);
    }
}

TEST(QtEventTranslation, EveryModifierMapsBothWays)
{
    // Qt's Control stands for command and its Meta for control, so the names do not line up; a
    // mix-up in only one direction fails one of the two checks below.
    const std::vector<std::pair<Qt::KeyboardModifier, ModifierFlags>> cases {
        {Qt::ControlModifier, ModifierFlags::command},
        {Qt::AltModifier, ModifierFlags::option},
        {Qt::MetaModifier, ModifierFlags::control},
        {Qt::ShiftModifier, ModifierFlags::shift},
        {Qt::KeypadModifier, ModifierFlags::numericPad},
    };
    // Gathers the flags so that they are also tried together, which fails if one mapping
    // overwrites another instead of adding to it.
    Qt::KeyboardModifiers all;
    ModifierFlags allFlags = ModifierFlags::none;
    for (const auto& [qt, flag] : cases) {
        EXPECT_EQ(modifierFlagsFromQt(qt), flag);
        EXPECT_EQ(qtModifiers(flag), Qt::KeyboardModifiers(qt));
        all |= qt;
        allFlags |= flag;
    }
    EXPECT_EQ(modifierFlagsFromQt(all), allFlags);
    EXPECT_EQ(qtModifiers(allFlags), all);
    EXPECT_EQ(key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier).modifierFlags,
        ModifierFlags::command | ModifierFlags::shift);
}

TEST(QtEventTranslation, CharactersRepeatsReleasesAndModifierKeys)
{
    // Qt reports Ctrl+Z as a control character; the event says which key it was.
    const InputEvent commandZ = key(Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1A)));
    EXPECT_EQ(commandZ.characters, "z");
    EXPECT_EQ(commandZ.charactersIgnoringModifiers, "z");

    // The key is E but the text is an accented letter, so characters must come from the text here
    // and not from the key.
    const InputEvent typed = key(Qt::Key_E, {}, QString::fromUtf8("\u00E9"), QEvent::KeyPress, true);
    EXPECT_EQ(typed.characters, "\u00E9");
    EXPECT_TRUE(typed.isARepeat);

    const InputEvent released = key(Qt::Key_Space, {}, " ", QEvent::KeyRelease);
    EXPECT_EQ(released.type, InputEvent::Type::keyUp);
    EXPECT_EQ(released.keyCode, KeyCode::space);

    // A modifier key pressed by itself reports a change of flags, not a key down.
    const InputEvent shiftDown = key(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(shiftDown.type, InputEvent::Type::flagsChanged);
    EXPECT_EQ(shiftDown.keyCode, KeyCode::shift);
}

TEST(QtEventTranslation, KeyEquivalentsBecomeQtShortcutsAndMatchKeyEvents)
{
    struct Case {
        KeyEquivalent equivalent;
        const char* shortcut;
    };
    // An upper-case letter implies Shift, so "Z" with command and "z" with command and shift give
    // the same shortcut.
    const std::vector<Case> cases {
        {{"z", ModifierFlags::command}, "Ctrl+Z"},
        {{"Z", ModifierFlags::command}, "Ctrl+Shift+Z"},
        {{"z", ModifierFlags::command | ModifierFlags::shift}, "Ctrl+Shift+Z"},
        {{"g", ModifierFlags::command | ModifierFlags::option}, "Ctrl+Alt+G"},
        {{"t", ModifierFlags::control | ModifierFlags::command}, "Meta+Ctrl+T"},
        {{FunctionKey::backspace, ModifierFlags::command}, "Ctrl+Backspace"},
        {{FunctionKey::leftArrow, ModifierFlags::option}, "Alt+Left"},
        {{"=", ModifierFlags::command}, "Ctrl+="},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.shortcut);
        EXPECT_EQ(
            keySequence(test.equivalent).toString(QKeySequence::PortableText).toStdString(), test.shortcut);
    }
    const KeyEquivalent redo {"Z", ModifierFlags::command};
    EXPECT_TRUE(redo.matches(key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)));
    // A missing Shift, an added Alt, or a release instead of a press must each prevent the match.
    EXPECT_FALSE(redo.matches(key(Qt::Key_Z, Qt::ControlModifier)));
    EXPECT_FALSE(redo.matches(key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)));
    EXPECT_FALSE(
        redo.matches(key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {}, QEvent::KeyRelease)));
    // With no modifiers given the equivalent still matches Ctrl+Z, so command is its default, and
    // the keypad flag does not stand in the way.
    EXPECT_TRUE((KeyEquivalent {"z"}).matches(key(Qt::Key_Z, Qt::ControlModifier | Qt::KeypadModifier)));
}

TEST(QtEventTranslation, MouseButtonsDragsAndClickCounts)
{
    testing::testApplication();
    // One counter serves the whole sequence, so each count depends on the presses before it.
    // Presses 200 ms and at most a point or so apart count 1, 2, 3; one 29 to the right starts
    // again at 1, and so does one at that same place 600 ms later, past the limit of 0.5 s.
    ClickCounter clicks(0.5, 4);
    auto mouse
        = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF at, quint64 ms) {
              QMouseEvent event(type, at, at, at, button, buttons, Qt::AltModifier);
              // The constructor takes no timestamp; without this line the presses would seem
              // simultaneous and none would come too late. Milliseconds go in and seconds come
              // out: 1000 gives 1.0.
              event.setTimestamp(ms);
              return inputEventFromQt(event, clicks);
          };
    const InputEvent first = mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {10, 20}, 1000);
    EXPECT_EQ(first.type, InputEvent::Type::leftMouseDown);
    EXPECT_EQ(first.clickCount, 1);
    EXPECT_EQ(first.location, (Point {10, 20}));
    EXPECT_EQ(first.modifierFlags, ModifierFlags::option);
    EXPECT_DOUBLE_EQ(first.timestamp, 1.0);
    // A move names no button of its own, so the drag shows only in the buttons held; the later
    // move with none held is a plain mouseMoved.
    EXPECT_EQ(mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {12, 20}, 1050).type,
        InputEvent::Type::leftMouseDragged);
    EXPECT_EQ(mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {12, 20}, 1100).type,
        InputEvent::Type::leftMouseUp);
    EXPECT_EQ(
        mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, {11, 21}, 1200).clickCount, 2);
    // This is an ordinary press to Qt, so the 3 comes from the counter and not from the event
    // type.
    EXPECT_EQ(mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {11, 21}, 1400).clickCount, 3);
    EXPECT_EQ(mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {40, 21}, 1500).clickCount, 1)
        << "too far away";
    EXPECT_EQ(mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {40, 21}, 2100).clickCount, 1)
        << "too late";
    const InputEvent right
        = mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {40, 21}, 2200);
    EXPECT_EQ(right.type, InputEvent::Type::rightMouseDown);
    EXPECT_EQ(right.clickCount, 1) << "another button";
    EXPECT_EQ(mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {1, 1}, 2300).type,
        InputEvent::Type::mouseMoved);
    EXPECT_EQ(mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {1, 1}, 2400).type,
        InputEvent::Type::otherMouseDown);
}

TEST(QtEventTranslation, WheelDeltasAndPhases)
{
    testing::testApplication();
    auto wheel = [](QPoint pixels, QPoint angle, Qt::ScrollPhase phase) {
        QWheelEvent event({5, 5}, {5, 5}, pixels, angle, Qt::NoButton, Qt::NoModifier, phase, false);
        return inputEventFromQt(event);
    };
    // A wheel without pixel deltas is measured by its angle, 120 to a notch: 240 gives 2.
    const InputEvent mouseWheel = wheel({}, {0, 240}, Qt::NoScrollPhase);
    EXPECT_EQ(mouseWheel.type, InputEvent::Type::scrollWheel);
    EXPECT_FALSE(mouseWheel.hasPreciseScrollingDeltas);
    EXPECT_DOUBLE_EQ(mouseWheel.scrollingDeltaY, 2);
    EXPECT_DOUBLE_EQ(mouseWheel.deltaY, 2);

    // Pixel deltas win where there are some: -3 and 7 come through, not the angles -24 and 56.
    const InputEvent touchpad = wheel({-3, 7}, {-24, 56}, Qt::ScrollUpdate);
    EXPECT_TRUE(touchpad.hasPreciseScrollingDeltas);
    EXPECT_DOUBLE_EQ(touchpad.scrollingDeltaX, -3);
    EXPECT_DOUBLE_EQ(touchpad.scrollingDeltaY, 7);
    EXPECT_EQ(touchpad.phase, EventPhase::changed);
    EXPECT_EQ(wheel({0, 1}, {0, 8}, Qt::ScrollBegin).phase, EventPhase::began);
    EXPECT_EQ(wheel({0, 1}, {0, 8}, Qt::ScrollEnd).phase, EventPhase::ended);
    // Momentum is reported in its own field, so phase stays none while momentumPhase is changed.
    const InputEvent momentum = wheel({0, 4}, {0, 32}, Qt::ScrollMomentum);
    EXPECT_EQ(momentum.phase, EventPhase::none);
    EXPECT_EQ(momentum.momentumPhase, EventPhase::changed);
}

TEST(QtEventTranslation, TabletPressureAndTilt)
{
    testing::testApplication();
    ClickCounter clicks(0.5, 4);
    // The tilts go in as degrees, 30 and -90, and are expected as 0.5 and -1; the pressure passes
    // through as it is.
    QTabletEvent press(QEvent::TabletPress, QPointingDevice::primaryPointingDevice(), QPointF(3, 4),
        QPointF(3, 4), 0.25, 30, -90, 0, 0, 0, Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
    const InputEvent event = inputEventFromQt(press, clicks);
    EXPECT_EQ(event.type, InputEvent::Type::leftMouseDown);
    EXPECT_EQ(event.subtype, InputEvent::Subtype::tablet);
    EXPECT_DOUBLE_EQ(event.pressure, 0.25);
    EXPECT_EQ(event.tilt, (Point {0.5, -1}));
    EXPECT_EQ(event.clickCount, 1);
}

} // namespace
} // namespace platform
