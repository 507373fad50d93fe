/*
 * Tests the four flags one at a time and inserts the engine's counterpart, so a flag without a
 * test here never gets through: shift with caps lock gives a set holding shift alone.
 */
#include "KQCanvasAppKit/CanvasEventModifiers.h"

namespace KQCanvasAppKit {

using KQCanvasCore::EventModifiers;
using platform::ModifierFlags;

EventModifiers eventModifiers(ModifierFlags flags)
{
    EventModifiers modifiers;
    if (platform::contains(flags, ModifierFlags::shift))
        modifiers.insert(EventModifiers::shift);
    if (platform::contains(flags, ModifierFlags::command))
        modifiers.insert(EventModifiers::command);
    if (platform::contains(flags, ModifierFlags::option))
        modifiers.insert(EventModifiers::option);
    if (platform::contains(flags, ModifierFlags::control))
        modifiers.insert(EventModifiers::control);
    return modifiers;
}

} // namespace KQCanvasAppKit
