// The engine's modifier set from the platform's modifier flags: shift, command, option and control
// carry over, caps lock, the keypad and the function key are dropped.
#pragma once

#include "KQCanvasCore/Geometry/EventModifiers.h"
#include "platform/ui/ModifierFlags.h"

namespace KQCanvasAppKit {

KQCanvasCore::EventModifiers eventModifiers(platform::ModifierFlags flags);

} // namespace KQCanvasAppKit
