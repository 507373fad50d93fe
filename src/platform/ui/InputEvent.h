#pragma once

// One user input event, whatever the device: mouse buttons, movement, scrolling, keys and tablet
// pens. Views and tools see only this value, never the toolkit's events. Locations are in the
// receiving view's coordinates (origin top left, y down); times are seconds since an arbitrary
// start, for comparing events with each other.

#include "platform/graphics/Point.h"
#include "platform/ui/KeyCode.h"
#include "platform/ui/ModifierFlags.h"

#include <cstdint>
#include <string>

namespace platform {

// Where a scroll gesture is: its own phase while the fingers move, its momentum phase after.
enum class EventPhase { none, mayBegin, began, stationary, changed, ended, cancelled };

struct InputEvent {
    enum class Type {
        leftMouseDown,
        leftMouseUp,
        leftMouseDragged,
        rightMouseDown,
        rightMouseUp,
        rightMouseDragged,
        otherMouseDown,
        otherMouseUp,
        otherMouseDragged,
        mouseMoved,
        scrollWheel,
        keyDown,
        keyUp,
        flagsChanged,
    };
    // Mouse events made by a tablet pen carry its pressure and tilt.
    enum class Subtype { mouse, tablet };

    Type type = Type::mouseMoved;
    Subtype subtype = Subtype::mouse;
    double timestamp = 0;
    Point location;
    ModifierFlags modifierFlags = ModifierFlags::none;

    // Mouse: 0 left, 1 right, 2 and up the others; the count of quick clicks in a row.
    int buttonNumber = 0;
    int clickCount = 0;

    // Keys: the layout-independent code; the text the key typed with the modifiers applied, and
    // the text it types with no modifier but Shift.
    KeyCode::Value keyCode = KeyCode::unknown;
    std::string characters;
    std::string charactersIgnoringModifiers;
    bool isARepeat = false;

    // Scrolling: points for precise devices (touchpads) and lines otherwise, positive up and left;
    // deltaX/Y are always in lines.
    double scrollingDeltaX = 0;
    double scrollingDeltaY = 0;
    bool hasPreciseScrollingDeltas = false;
    double deltaX = 0;
    double deltaY = 0;
    EventPhase phase = EventPhase::none;
    EventPhase momentumPhase = EventPhase::none;

    // Tablet: pressure 0 to 1 (1 for a mouse button held), tilt -1 to 1 on each axis.
    double pressure = 0;
    Point tilt;

    bool isMouseDown() const;
    bool isMouseUp() const;
    bool isMouseDragged() const;
    bool isKey() const { return type == Type::keyDown || type == Type::keyUp; }

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

} // namespace platform

template<> struct std::hash<platform::InputEvent> {
    std::size_t operator()(const platform::InputEvent& event) const noexcept;
};
