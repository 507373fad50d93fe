#include "platform/ui-qt/QtEventTranslation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QWheelEvent>
#include <array>
#include <utility>

namespace platform {

namespace {

struct KeyEntry {
    int qtKey;
    KeyCode::Value code;
    const char* characters;
};

// Keys with the same key code whatever Shift does to them; the shifted symbols of the ANSI layout
// map to the key that types them.
constexpr auto mainKeys = std::to_array<KeyEntry>({
    {Qt::Key_Return, KeyCode::returnKey, "\r"},
    {Qt::Key_Tab, KeyCode::tab, "\t"},
    {Qt::Key_Backtab, KeyCode::tab, "\x19"},
    {Qt::Key_Space, KeyCode::space, " "},
    {Qt::Key_Backspace, KeyCode::deleteKey, FunctionKey::backspace},
    {Qt::Key_Escape, KeyCode::escape, "\x1B"},
    {Qt::Key_Delete, KeyCode::forwardDelete, FunctionKey::forwardDelete},
    {Qt::Key_Home, KeyCode::home, FunctionKey::home},
    {Qt::Key_End, KeyCode::end, FunctionKey::end},
    {Qt::Key_PageUp, KeyCode::pageUp, FunctionKey::pageUp},
    {Qt::Key_PageDown, KeyCode::pageDown, FunctionKey::pageDown},
    {Qt::Key_Left, KeyCode::leftArrow, FunctionKey::leftArrow},
    {Qt::Key_Right, KeyCode::rightArrow, FunctionKey::rightArrow},
    {Qt::Key_Down, KeyCode::downArrow, FunctionKey::downArrow},
    {Qt::Key_Up, KeyCode::upArrow, FunctionKey::upArrow},
    {Qt::Key_Control, KeyCode::command, ""},
    {Qt::Key_Shift, KeyCode::shift, ""},
    {Qt::Key_CapsLock, KeyCode::capsLock, ""},
    {Qt::Key_Alt, KeyCode::option, ""},
    {Qt::Key_Meta, KeyCode::control, ""},
    {Qt::Key_F1, KeyCode::f1, "\uF704"},
    {Qt::Key_F2, KeyCode::f2, "\uF705"},
    {Qt::Key_F3, KeyCode::f3, "\uF706"},
    {Qt::Key_F4, KeyCode::f4, "\uF707"},
    {Qt::Key_F5, KeyCode::f5, "\uF708"},
    {Qt::Key_F6, KeyCode::f6, "\uF709"},
    {Qt::Key_F7, KeyCode::f7, "\uF70A"},
    {Qt::Key_F8, KeyCode::f8, "\uF70B"},
    {Qt::Key_F9, KeyCode::f9, "\uF70C"},
    {Qt::Key_F10, KeyCode::f10, "\uF70D"},
    {Qt::Key_F11, KeyCode::f11, "\uF70E"},
    {Qt::Key_F12, KeyCode::f12, "\uF70F"},
    {Qt::Key_1, KeyCode::digit1, "1"},
    {Qt::Key_2, KeyCode::digit2, "2"},
    {Qt::Key_3, KeyCode::digit3, "3"},
    {Qt::Key_4, KeyCode::digit4, "4"},
    {Qt::Key_5, KeyCode::digit5, "5"},
    {Qt::Key_6, KeyCode::digit6, "6"},
    {Qt::Key_7, KeyCode::digit7, "7"},
    {Qt::Key_8, KeyCode::digit8, "8"},
    {Qt::Key_9, KeyCode::digit9, "9"},
    {Qt::Key_0, KeyCode::digit0, "0"},
    {Qt::Key_Exclam, KeyCode::digit1, "!"},
    {Qt::Key_At, KeyCode::digit2, "@"},
    {Qt::Key_NumberSign, KeyCode::digit3, "#"},
    {Qt::Key_Dollar, KeyCode::digit4, "$"},
    {Qt::Key_Percent, KeyCode::digit5, "%"},
    {Qt::Key_AsciiCircum, KeyCode::digit6, "^"},
    {Qt::Key_Ampersand, KeyCode::digit7, "&"},
    {Qt::Key_Asterisk, KeyCode::digit8, "*"},
    {Qt::Key_ParenLeft, KeyCode::digit9, "("},
    {Qt::Key_ParenRight, KeyCode::digit0, ")"},
    {Qt::Key_Equal, KeyCode::equal, "="},
    {Qt::Key_Plus, KeyCode::equal, "+"},
    {Qt::Key_Minus, KeyCode::minus, "-"},
    {Qt::Key_Underscore, KeyCode::minus, "_"},
    {Qt::Key_BracketLeft, KeyCode::leftBracket, "["},
    {Qt::Key_BraceLeft, KeyCode::leftBracket, "{"},
    {Qt::Key_BracketRight, KeyCode::rightBracket, "]"},
    {Qt::Key_BraceRight, KeyCode::rightBracket, "}"},
    {Qt::Key_Apostrophe, KeyCode::quote, "'"},
    {Qt::Key_QuoteDbl, KeyCode::quote, "\""},
    {Qt::Key_Semicolon, KeyCode::semicolon, ";"},
    {Qt::Key_Colon, KeyCode::semicolon, ":"},
    {Qt::Key_Backslash, KeyCode::backslash, "\\"},
    {Qt::Key_Bar, KeyCode::backslash, "|"},
    {Qt::Key_Comma, KeyCode::comma, ","},
    {Qt::Key_Less, KeyCode::comma, "<"},
    {Qt::Key_Period, KeyCode::period, "."},
    {Qt::Key_Greater, KeyCode::period, ">"},
    {Qt::Key_Slash, KeyCode::slash, "/"},
    {Qt::Key_Question, KeyCode::slash, "?"},
    {Qt::Key_QuoteLeft, KeyCode::grave, "`"},
    {Qt::Key_AsciiTilde, KeyCode::grave, "~"},
});

constexpr auto keypadKeys = std::to_array<KeyEntry>({
    {Qt::Key_Enter, KeyCode::keypadEnter, "\x03"},
    {Qt::Key_0, 82, "0"},
    {Qt::Key_1, 83, "1"},
    {Qt::Key_2, 84, "2"},
    {Qt::Key_3, 85, "3"},
    {Qt::Key_4, 86, "4"},
    {Qt::Key_5, 87, "5"},
    {Qt::Key_6, 88, "6"},
    {Qt::Key_7, 89, "7"},
    {Qt::Key_8, 91, "8"},
    {Qt::Key_9, 92, "9"},
    {Qt::Key_Period, 65, "."},
    {Qt::Key_Asterisk, 67, "*"},
    {Qt::Key_Plus, 69, "+"},
    {Qt::Key_Slash, 75, "/"},
    {Qt::Key_Minus, 78, "-"},
    {Qt::Key_Equal, 81, "="},
});

constexpr std::array<KeyCode::Value, 26> letterCodes {KeyCode::a, KeyCode::b, KeyCode::c, KeyCode::d,
    KeyCode::e, KeyCode::f, KeyCode::g, KeyCode::h, KeyCode::i, KeyCode::j, KeyCode::k, KeyCode::l,
    KeyCode::m, KeyCode::n, KeyCode::o, KeyCode::p, KeyCode::q, KeyCode::r, KeyCode::s, KeyCode::t,
    KeyCode::u, KeyCode::v, KeyCode::w, KeyCode::x, KeyCode::y, KeyCode::z};

const KeyEntry* findKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        for (const KeyEntry& entry : keypadKeys) {
            if (entry.qtKey == key)
                return &entry;
        }
    }
    for (const KeyEntry& entry : mainKeys) {
        if (entry.qtKey == key)
            return &entry;
    }
    return nullptr;
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_CapsLock;
}

bool isPrintable(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar character : text) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7F)
            return false;
    }
    return true;
}

double seconds(quint64 milliseconds)
{
    return static_cast<double>(milliseconds) / 1000.0;
}

EventPhase phaseFromQt(Qt::ScrollPhase phase)
{
    switch (phase) {
    case Qt::ScrollBegin:
        return EventPhase::began;
    case Qt::ScrollUpdate:
        return EventPhase::changed;
    case Qt::ScrollEnd:
        return EventPhase::ended;
    case Qt::NoScrollPhase:
    case Qt::ScrollMomentum:
        break;
    }
    return EventPhase::none;
}

int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 0;
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    default:
        break;
    }
    int number = 3;
    for (auto bit = static_cast<unsigned>(button) >> 3; bit > 1; bit >>= 1)
        ++number;
    return number;
}

// The button a drag reports when several are held: the left one first, as presses go.
int heldButton(Qt::MouseButtons buttons)
{
    if (buttons & Qt::LeftButton)
        return 0;
    if (buttons & Qt::RightButton)
        return 1;
    return buttons ? 2 : -1;
}

InputEvent::Type mouseType(int button, int phase)
{
    using Type = InputEvent::Type;
    static constexpr Type types[3][3] = {
        {Type::leftMouseDown, Type::leftMouseUp, Type::leftMouseDragged},
        {Type::rightMouseDown, Type::rightMouseUp, Type::rightMouseDragged},
        {Type::otherMouseDown, Type::otherMouseUp, Type::otherMouseDragged},
    };
    return types[std::min(button, 2)][phase];
}

} // namespace

ModifierFlags modifierFlagsFromQt(Qt::KeyboardModifiers modifiers)
{
    ModifierFlags flags = ModifierFlags::none;
    if (modifiers & Qt::ShiftModifier)
        flags |= ModifierFlags::shift;
    if (modifiers & Qt::ControlModifier)
        flags |= ModifierFlags::command;
    if (modifiers & Qt::AltModifier)
        flags |= ModifierFlags::option;
    if (modifiers & Qt::MetaModifier)
        flags |= ModifierFlags::control;
    if (modifiers & Qt::KeypadModifier)
        flags |= ModifierFlags::numericPad;
    return flags;
}

Qt::KeyboardModifiers qtModifiers(ModifierFlags flags)
{
    Qt::KeyboardModifiers modifiers;
    if (contains(flags, ModifierFlags::shift))
        modifiers |= Qt::ShiftModifier;
    if (contains(flags, ModifierFlags::command))
        modifiers |= Qt::ControlModifier;
    if (contains(flags, ModifierFlags::option))
        modifiers |= Qt::AltModifier;
    if (contains(flags, ModifierFlags::control))
        modifiers |= Qt::MetaModifier;
    if (contains(flags, ModifierFlags::numericPad))
        modifiers |= Qt::KeypadModifier;
    return modifiers;
}

KeyCode::Value keyCodeFromQt(int key, Qt::KeyboardModifiers modifiers)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z && !(modifiers & Qt::KeypadModifier))
        return letterCodes[static_cast<std::size_t>(key - Qt::Key_A)];
    if (const KeyEntry* entry = findKey(key, modifiers))
        return entry->code;
    return KeyCode::unknown;
}

InputEvent inputEventFromQt(const QKeyEvent& event)
{
    InputEvent result;
    result.timestamp = seconds(event.timestamp());
    result.modifierFlags = modifierFlagsFromQt(event.modifiers());
    const int key = event.key();
    result.keyCode = keyCodeFromQt(key, event.modifiers());
    result.isARepeat = event.isAutoRepeat();
    if (isModifierKey(key)) {
        result.type = InputEvent::Type::flagsChanged;
        return result;
    }
    result.type = event.type() == QEvent::KeyRelease ? InputEvent::Type::keyUp : InputEvent::Type::keyDown;

    const bool shifted = event.modifiers() & Qt::ShiftModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        result.charactersIgnoringModifiers
            = std::string(1, static_cast<char>((shifted ? 'A' : 'a') + key - Qt::Key_A));
    else if (const KeyEntry* entry = findKey(key, event.modifiers()))
        result.charactersIgnoringModifiers = entry->characters;
    else if (isPrintable(event.text()))
        result.charactersIgnoringModifiers = event.text().toStdString();
    // With Command or Control held Qt reports control characters; the key's own text stands in.
    result.characters
        = isPrintable(event.text()) ? event.text().toStdString() : result.charactersIgnoringModifiers;
    return result;
}

InputEvent inputEventFromQt(const QMouseEvent& event, ClickCounter& clicks)
{
    InputEvent result;
    result.timestamp = seconds(event.timestamp());
    result.location = {event.position().x(), event.position().y()};
    result.modifierFlags = modifierFlagsFromQt(event.modifiers());
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        result.buttonNumber = buttonNumber(event.button());
        result.type = mouseType(result.buttonNumber, 0);
        result.clickCount = clicks.press(result.buttonNumber, result.timestamp, result.location);
        result.pressure = 1;
        break;
    case QEvent::MouseButtonRelease:
        result.buttonNumber = buttonNumber(event.button());
        result.type = mouseType(result.buttonNumber, 1);
        break;
    default: {
        const int held = heldButton(event.buttons());
        if (held < 0) {
            result.type = InputEvent::Type::mouseMoved;
            break;
        }
        result.buttonNumber = held;
        result.type = mouseType(held, 2);
        result.pressure = 1;
        break;
    }
    }
    return result;
}

InputEvent inputEventFromQt(const QWheelEvent& event)
{
    InputEvent result;
    result.type = InputEvent::Type::scrollWheel;
    result.timestamp = seconds(event.timestamp());
    result.location = {event.position().x(), event.position().y()};
    result.modifierFlags = modifierFlagsFromQt(event.modifiers());
    // Qt's angle delta counts eighths of a degree; a wheel step of 15 degrees is one line.
    result.deltaX = event.angleDelta().x() / 120.0;
    result.deltaY = event.angleDelta().y() / 120.0;
    result.hasPreciseScrollingDeltas = !event.pixelDelta().isNull();
    result.scrollingDeltaX = result.hasPreciseScrollingDeltas ? event.pixelDelta().x() : result.deltaX;
    result.scrollingDeltaY = result.hasPreciseScrollingDeltas ? event.pixelDelta().y() : result.deltaY;
    if (event.phase() == Qt::ScrollMomentum)
        result.momentumPhase = EventPhase::changed;
    else
        result.phase = phaseFromQt(event.phase());
    return result;
}

InputEvent inputEventFromQt(const QTabletEvent& event, ClickCounter& clicks)
{
    InputEvent result;
    result.subtype = InputEvent::Subtype::tablet;
    result.timestamp = seconds(event.timestamp());
    result.location = {event.position().x(), event.position().y()};
    result.modifierFlags = modifierFlagsFromQt(event.modifiers());
    result.pressure = event.pressure();
    // Qt gives tilt in degrees up to 60 either way.
    result.tilt = {std::clamp(event.xTilt() / 60.0, -1.0, 1.0), std::clamp(event.yTilt() / 60.0, -1.0, 1.0)};
    switch (event.type()) {
    case QEvent::TabletPress:
        result.buttonNumber = buttonNumber(event.button());
        result.type = mouseType(result.buttonNumber, 0);
        result.clickCount = clicks.press(result.buttonNumber, result.timestamp, result.location);
        break;
    case QEvent::TabletRelease:
        result.buttonNumber = buttonNumber(event.button());
        result.type = mouseType(result.buttonNumber, 1);
        result.pressure = 0;
        break;
    default: {
        const int held = heldButton(event.buttons());
        result.buttonNumber = std::max(held, 0);
        result.type = held < 0 ? InputEvent::Type::mouseMoved : mouseType(held, 2);
        break;
    }
    }
    return result;
}

QKeySequence keySequence(const KeyEquivalent& equivalent)
{
    if (equivalent.isEmpty())
        return {};
    const std::string key = equivalent.baseKey();
    int qtKey = 0;
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
        qtKey = Qt::Key_A + (key[0] - 'a');
    else {
        for (const KeyEntry& entry : mainKeys) {
            if (key == entry.characters) {
                qtKey = entry.qtKey;
                break;
            }
        }
    }
    if (qtKey == 0)
        return {};
    return QKeySequence(
        QKeyCombination(qtModifiers(equivalent.effectiveModifiers()), static_cast<Qt::Key>(qtKey)));
}

} // namespace platform
