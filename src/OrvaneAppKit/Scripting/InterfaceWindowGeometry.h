#pragma once

// A window's place as scripts read and set it: its position {x, y} (the top-left corner) and its
// bounds {left, top, right, bottom}, whole points rounded half away from zero, in screen points
// from the primary screen's top-left corner. New bounds are kept within the window's size limits,
// the top-left corner staying put.

#include "KQFileScripting/ScriptValue.h"
#include "OrvaneAppKit/Scripting/ScriptingInterfaceHost.h"

#include <optional>

namespace OrvaneAppKit::InterfaceWindowGeometry {

KQFileScripting::ScriptValue positionList(const platform::Rect& frame);
KQFileScripting::ScriptValue boundsList(const platform::Rect& frame);

// The frame the list asks for; none, with -1700 reported, for a list of the wrong length or with
// an item that is no finite number.
std::optional<platform::Rect> framePlacedAt(
    const KQFileScripting::ScriptValue& position, const InterfaceWindowFrame& window);
std::optional<platform::Rect> frameWithBounds(
    const KQFileScripting::ScriptValue& bounds, const InterfaceWindowFrame& window);

} // namespace OrvaneAppKit::InterfaceWindowGeometry
