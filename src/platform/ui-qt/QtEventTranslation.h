#pragma once

// Turns Qt's input events into InputEvent values: Ctrl is Command, Alt is Option, Meta is Control;
// Qt's keys become the layout-independent key codes; wheel, tablet and mouse details carry over.
// Also the way back for key equivalents, for menus and shortcuts (Command-Z becomes Ctrl+Z).

#include "platform/ui/ClickCounter.h"
#include "platform/ui/InputEvent.h"
#include "platform/ui/KeyEquivalent.h"

#include <QKeySequence>
#include <Qt>

class QKeyEvent;
class QMouseEvent;
class QTabletEvent;
class QWheelEvent;

namespace platform {

ModifierFlags modifierFlagsFromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiers(ModifierFlags flags);

// The key code for a Qt key; keypad keys count only with the keypad modifier.
KeyCode::Value keyCodeFromQt(int key, Qt::KeyboardModifiers modifiers);

InputEvent inputEventFromQt(const QKeyEvent& event);
// Presses count their clicks with the counter (one per view).
InputEvent inputEventFromQt(const QMouseEvent& event, ClickCounter& clicks);
InputEvent inputEventFromQt(const QWheelEvent& event);
InputEvent inputEventFromQt(const QTabletEvent& event, ClickCounter& clicks);

QKeySequence keySequence(const KeyEquivalent& equivalent);

} // namespace platform
